// What the desktop learns about the program: its name, version, icon and the
// desktop entry that belongs to its windows.
#pragma once

#include <QIcon>

namespace veltrane::ui {

// Call once, after the QApplication is made.
void DescribeApplication();

// The application's icon, 32x32 and 16x16 pictures of a house with a coin:
// all three images, 32x32 and 16x16 in 16 colours, and 32x32 in 2 colours.
QIcon ApplicationIcon();

}  // namespace veltrane::ui
