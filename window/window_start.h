// The door of the window between the program's start, which links no Qt, and
// the window's start, a library of its own that brings Qt with it: the start
// loads that library (window-start.so in the program's library folder) only
// when the window is wanted, and calls its one function, which loads the
// window's Qt plugin (window/window_room.h), opens Form1 and returns the
// program's exit status once it is closed.
#pragma once

#include <string>

#include "calc/locale.h"
#include "packaging/build_mark.h"

namespace veltrane::ui {

struct WindowStart {
  // The process's arguments, whole: the window's application object takes
  // Qt's own options (-platform, -style, -reverse, ...) out of them.
  int* argc;
  char** argv;
  std::string program_folder;  // where the program's file is: its libraries are found from there
  LocaleNames locale;          // the locales Form1 computes in
  // Said, with status 1, should Qt find no platform that starts after all
  // (window/platform_guard.h); empty where Qt is left to say it.
  std::string unreachable_line;
};

// The library's function, by the name kOpenWindow, with C linkage so that
// its name is that alone. The name ends in the build's mark: another build's
// library, whose WindowStart may be laid out otherwise, has none of that
// name, and is refused as lacking it.
using OpenWindowFunction = int (*)(const WindowStart& start);
#define VELTRANE_OPEN_WINDOW VELTRANE_MARKED(veltrane_open_window_)
inline constexpr char kOpenWindow[] = "veltrane_open_window_" VELTRANE_BUILD_MARK;
// The library's name, as LibraryPath and the program's library folder name it.
inline constexpr char kWindowStartLibrary[] = "window-start";

}  // namespace veltrane::ui
