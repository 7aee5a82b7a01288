// The window's start where a display is named but cannot be opened (a stale
// DISPLAY, a compositor that has gone): Qt then ends the program with an
// abort. While a PlatformGuard lives, that abort becomes one line saying so
// and exit status 1, and what Qt says on the way (its warnings about the
// display) is held back: passed on only if the start goes on after all.
#pragma once

#include <QString>

namespace veltrane::ui {

class PlatformGuard {
 public:
  PlatformGuard();   // from here on, Qt's messages go through the guard
  ~PlatformGuard();  // the messages held back are passed on, and Qt's handler is back
  PlatformGuard(const PlatformGuard&) = delete;
  PlatformGuard& operator=(const PlatformGuard&) = delete;
};

// The one line said when a display is named but no platform could open it.
QString DisplayUnreachableMessage(const QString& qt_says);

}  // namespace veltrane::ui
