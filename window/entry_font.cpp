/*
 * Builds the entries' font on the application's default, setting family, size, weight and
 * decorations explicitly so that those defaults don't carry over.
 */
#include "window/entry_font.h"

#include <QStringList>

namespace veltrane::ui {

QFont EntryFont() {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("sans-serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(9.75);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

}  // namespace veltrane::ui
