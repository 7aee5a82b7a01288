#include "window/layout_scale.h"

#include <algorithm>

#include <QFontDatabase>
#include <QStringList>

namespace veltrane::ui {
namespace {

// Points are 1/72 inch; the layout's pixels are 1/96 inch at its font DPI.
constexpr qreal kPointsPerInch = 72.0;
constexpr qreal kDesignedDpi = 96.0;

}  // namespace

LayoutScale LayoutScale::ForFont(const QFont& font, qreal font_dpi) {
  if (font_dpi <= 0) font_dpi = kDesignedDpi;
  // A font is sized either in points or in pixels; Qt gives -1 for the other.
  const qreal em_pixels =
      font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * font_dpi / kPointsPerInch;
  return LayoutScale(std::max(1.0, em_pixels / kDesignedEmPixels), font_dpi);
}

int LayoutScale::ToPixels(int twips) const { return qRound(twips * factor_ / kTwipsPerPixel); }

QRect LayoutScale::ToPixels(const TwipsRect& place) const {
  const int left = ToPixels(place.left);
  const int top = ToPixels(place.top);
  return {left, top, ToPixels(place.left + place.width) - left, ToPixels(place.top + place.height) - top};
}

QFont LayoutScale::Grown(const QFont& designed) const {
  // The designed size in pixels at 96 DPI, grown, then back to points at the
  // screen's font DPI, where Qt turns it into pixels again.
  QFont grown = designed;
  grown.setPointSizeF(designed.pointSizeF() * factor_ * kDesignedDpi / font_dpi_);
  return grown;
}

QStringList EntryFontFamilies(const QStringList& installed) {
  const QString designed = QStringLiteral("MS Sans Serif");
  const QString stand_in = QStringLiteral("Sans Serif");
  if (installed.contains(designed, Qt::CaseInsensitive) || !installed.contains(stand_in, Qt::CaseInsensitive))
    return {designed, QStringLiteral("sans-serif")};
  return {stand_in};
}

QFont EntryFont() {
  QFont font;
  font.setFamilies(EntryFontFamilies(QFontDatabase::families()));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(9.75);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

}  // namespace veltrane::ui
