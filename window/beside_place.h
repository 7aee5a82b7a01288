// Where a second window opens so that it hides as little of the first as it
// can: beside it, to its right, else its left, below or above, the first of
// these that the screen's available area holds whole; where none does, the
// one of the four, moved back inside the area, that covers the least of the
// first window. Rectangles are frames, decorations included.
//
//   first 0,0 439x147, second 1040x640, area 1600x1000  ->  439,0 (to its right)
//   the same on an area of 1280x800                     ->  0,147 (below it)
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace veltrane::ui {

// The top-left corner of the second window's frame.
QPoint BesidePlace(const QRect& first, const QSize& second, const QRect& available);

}  // namespace veltrane::ui
