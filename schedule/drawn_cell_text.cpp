/*
 * Decides from each character's direction class, and from the row's direction, whether a cell's
 * text needs isolating.
 */
#include "schedule/drawn_cell_text.h"

#include <algorithm>
#include <utility>

#include "calc/messages.h"

namespace veltrane::ui {

bool ReadsTheSameUnisolated(const QString& text) {
  return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
    switch (c.direction()) {
      case QChar::DirL:
      case QChar::DirEN:
      case QChar::DirES:
      case QChar::DirET:
      case QChar::DirCS:
      case QChar::DirWS:
      case QChar::DirON:
      case QChar::DirNSM: return true;
      // Right-to-left letters, Arabic digits and direction controls end here; an empty text has
      // none and passes.
      default: return false;
    }
  });
}

QString DrawnCellText(QString text, Qt::LayoutDirection direction) {
  if (direction == Qt::RightToLeft || !ReadsTheSameUnisolated(text))
    return QString::fromStdString(Isolated(text.toStdString()));
  return text;
}

}  // namespace veltrane::ui
