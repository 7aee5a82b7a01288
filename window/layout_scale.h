// How much larger than designed the window is drawn, so that it follows the
// user's font. The layout was drawn for a small dialog font, 9 pt at 96 dots
// per inch: an em of 12 pixels. Where the window's default font is larger, in
// points or through a higher font DPI, every measure of the layout grows in
// the proportion of the ems, and so does the entries' and the result's font;
// the window keeps its designed proportions and stays of fixed size. Where the
// default font is the same or smaller, the window keeps its designed size and
// the entries their designed font: nothing shrinks below what its text needs.
//
//   default font   font DPI   factor   client area   entries' font
//   9 pt           96         1        439 x 147     9.75 pt (13 px)
//   7 pt           96         1        439 x 147     9.75 pt
//   14 pt          96         1.556    683 x 229     15.17 pt
//   9 pt           192        2        878 x 294     9.75 pt (26 px)
//   14 pt          192        3.111    1366 x 457    15.17 pt
#pragma once

#include <QFont>
#include <QRect>

#include "window/twips.h"

namespace veltrane::ui {

class LayoutScale {
 public:
  // The em the layout was drawn for, in pixels at the font DPI.
  static constexpr qreal kDesignedEmPixels = 12.0;

  // The scale for a window whose default font is `font`, on a screen that
  // draws fonts at `font_dpi` dots per inch.
  static LayoutScale ForFont(const QFont& font, qreal font_dpi);

  qreal factor() const { return factor_; }

  // A measure of the layout in device-independent pixels, rounded to the
  // nearest; a box's edges are rounded, so that neighbours keep their gaps.
  int ToPixels(int twips) const;
  QRect ToPixels(const TwipsRect& place) const;

  // `designed`, a font the layout gives in points, grown by the factor.
  QFont Grown(const QFont& designed) const;

 private:
  LayoutScale(qreal factor, qreal font_dpi) : factor_(factor), font_dpi_(font_dpi) {}

  qreal factor_;
  qreal font_dpi_;
};

}  // namespace veltrane::ui
