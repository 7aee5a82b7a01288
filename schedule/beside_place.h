// Where the schedule's window opens so that it hides as little of the main
// window as it can: beside it, to its right, else its left, below or above,
// on the first side where the screen's available area has room for its least
// size, as large there as it would be and the room allows; where no side
// has room, at the size it would be, the place of the four, moved back
// inside the area, that covers the least of the main window. Rectangles are
// frames, decorations included.
//
//   main 0,0 439x147, least 882x389, wanted 1036x644, area 1600x1000  ->  439,0 1036x644
//   the same on an area of 1280x800                                  ->  0,147 1036x644
//   main 0,0 878x294, least 1473x603, wanted 1511x900, 1600x1000     ->  0,294 1511x706
#pragma once

#include <QRect>
#include <QSize>

namespace veltrane::ui {

QRect BesidePlace(const QRect& main, const QSize& least, const QSize& wanted, const QRect& available);

// Whether a side of the main window has room for `least`, as BesidePlace
// looks for one: main 0,0 439x147 on 1280x800 has room for 1036x653 below it.
bool HasRoomBeside(const QRect& main, const QSize& least, const QRect& available);

}  // namespace veltrane::ui
