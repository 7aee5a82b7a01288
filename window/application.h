// What the desktop learns about the program: its name, version, icon and the
// desktop entry that belongs to its windows.
#pragma once

namespace veltrane::ui {

// Call once, after the QApplication is made.
void DescribeApplication();

}  // namespace veltrane::ui
