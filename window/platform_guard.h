// The window's start where a display is named but cannot be opened (a stale
// DISPLAY, a compositor that has gone): Qt then ends the program with an
// abort. While a PlatformGuard lives, that abort becomes the one line it was
// given and exit status 1, and what Qt says on the way (its warnings about
// the display, which echo what the environment holds) is held back: passed on
// only if the start goes on after all.
#pragma once

#include <string>

namespace veltrane::ui {

class PlatformGuard {
 public:
  // From here on, Qt's messages go through the guard; `unreachable_line`
  // (DisplayUnreachableMessage()) is what it says should Qt give up.
  explicit PlatformGuard(std::string unreachable_line);
  ~PlatformGuard();  // the messages held back are passed on, and Qt's handler is back
  PlatformGuard(const PlatformGuard&) = delete;
  PlatformGuard& operator=(const PlatformGuard&) = delete;
};

}  // namespace veltrane::ui
