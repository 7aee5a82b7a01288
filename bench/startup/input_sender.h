// Mouse and keyboard input as a person gives it, sent through the X server's
// XTEST extension on a connection of its own, so that the program receives
// it as it would from real devices.
#pragma once

#include <string_view>

#include "clock.h"

// Xlib's type, kept out of this header.
struct _XDisplay;

namespace startup {

struct Point {
  int x = 0;
  int y = 0;
};

class InputSender {
 public:
  // Connects to $DISPLAY; throws std::runtime_error when there is no display
  // or no XTEST extension.
  InputSender();
  InputSender(const InputSender&) = delete;
  InputSender& operator=(const InputSender&) = delete;
  ~InputSender();

  // Where the window's top-left corner is on the screen.
  Point WindowOrigin(unsigned long window) const;

  // Moves the pointer to `at` (screen coordinates), presses the first button
  // and releases it. Returns the time right before the press was sent.
  Nanoseconds Click(Point at);
  // Types the text: digits, '.', ',', and '\t' for Tab.
  void Type(std::string_view text);
  // Ctrl+A, which selects all of an entry's text.
  void SelectAll();

 private:
  void Key(unsigned long keysym, bool press);

  _XDisplay* display_;
};

}  // namespace startup
