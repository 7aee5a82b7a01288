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

#include <algorithm>

#include <QFont>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QStyle>
#include <QWidget>

namespace veltrane::ui {

// Positions and sizes in twips, 1/1440 inch, as the window's layout is drawn.
// At the designed font a pixel is 15 twips, as at 96 dots per inch; for a
// larger font LayoutScale turns them into more pixels, and Qt's own scaling
// takes the device-independent pixels from there to the screen.
inline constexpr int kTwipsPerPixel = 15;

struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};

class LayoutScale {
 public:
  // The em the layout was drawn for, in pixels at the font DPI.
  static constexpr qreal kDesignedEmPixels = 12.0;

  // The scale for a window whose default font is `font`, on a screen that
  // draws fonts at `font_dpi` dots per inch.
  static LayoutScale ForFont(const QFont& font, qreal font_dpi);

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

// Where a control that may grow to fit its text stands: at least its designed
// size and at most the room it is given, centred where it was designed and
// then moved back inside the room; its top stays where it was designed.
inline QRect GrownPlace(QRect designed, QRect room, QSize wanted) {
  const int width = std::clamp(wanted.width(), designed.width(), room.width());
  const int height = std::clamp(wanted.height(), designed.height(), room.height());
  int left = designed.x() + (designed.width() - width) / 2;
  left = std::clamp(left, room.x(), room.x() + room.width() - width);
  return {left, designed.y(), width, height};
}

// Where `logical`, a place in the left-to-right layout of `control`'s parent,
// stands in the control's direction: mirrored about the parent's middle where
// the language reads right to left, so that the design is mirrored, not
// rearranged.
inline QRect InLayoutDirection(const QWidget& control, QRect logical) {
  if (control.layoutDirection() != Qt::RightToLeft || control.parentWidget() == nullptr) return logical;
  return QStyle::visualRect(Qt::RightToLeft, control.parentWidget()->rect(), logical);
}

// The font of the three entries and of the result, as the layout gives it:
// "MS Sans Serif", 9.75 pt, regular; where the face is missing the desktop's
// nearest sans-serif face stands in.
QFont EntryFont();

// The families the entry font asks for, of the families `installed`: the
// designed face first where it is installed; else the stand-in alone, by the
// name Qt gives the desktop's sans-serif face ("Sans Serif", which fontconfig
// also stands in for the designed face). Asked for first, a missing face
// makes Qt search fontconfig's fallbacks for it at each start.
QStringList EntryFontFamilies(const QStringList& installed);

}  // namespace veltrane::ui
