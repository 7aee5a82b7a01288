// How a text computed for entries other than those shown is marked (the main
// window's payment, the schedule's heading, an offer's figures): struck
// through, so that colour is not the only sign, and in the window's text
// colour faded towards its background only as far as keeps a contrast of
// 4.5:1, the least that body text needs, so that it reads as set aside and
// stays readable in light and dark palettes alike. (Italics would be a sign
// too, but the DejaVu fonts have no slanted Arabic letters: an Egyptian pound
// amount would show as empty boxes.)
//
//   Fusion's light palette: black on #EFEFEF   ->  #6C6C6C, 4.57:1
//   a dark palette: #FFFFFF on #353535         ->  #9D9D9D, 4.52:1
#pragma once

#include <QColor>

class QPalette;

namespace veltrane::ui {

// The colour of a marked text on `palette`'s window; the text colour itself
// where even that has less contrast than a marked text needs.
QColor StaleMarkColour(const QPalette& palette);

}  // namespace veltrane::ui
