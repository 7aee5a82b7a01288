// The font of the three entries and of the result.
#pragma once

#include <QFont>

namespace veltrane::ui {

// "MS Sans Serif", 9.75 pt, regular; where the face is missing the desktop's
// nearest sans-serif face stands in.
QFont EntryFont();

}  // namespace veltrane::ui
