/*
 * Sends pointer and key events to the X server through XTEST, over a display connection that the
 * object opens and closes itself. Xlib buffers requests, so Click ends with a flush, while Type
 * and SelectAll wait until the server has handled theirs. WindowOrigin gives the offset that turns
 * a position in a window into the screen coordinates Click takes.
 */
#include "input_sender.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdexcept>
#include <string>

namespace startup {

InputSender::InputSender() : display_(XOpenDisplay(nullptr)) {
  if (display_ == nullptr) {
    throw std::runtime_error("cannot open the X display (is DISPLAY set and the server running?)");
  }
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
    // The destructor does not run when the constructor throws, so the connection is closed here.
    XCloseDisplay(display_);
    throw std::runtime_error("the X server has no XTEST extension");
  }
}

InputSender::~InputSender() { XCloseDisplay(display_); }

Point InputSender::WindowOrigin(unsigned long window) const {
  Point origin;
  Window child = None;
  if (!XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &origin.x, &origin.y,
                             &child)) {
    throw std::runtime_error("the program's window is not on the probe's screen");
  }
  return origin;
}

Nanoseconds InputSender::Click(Point at) {
  XTestFakeMotionEvent(display_, -1, at.x, at.y, CurrentTime);
  // Waits until the server has handled the move, so that its cost stays out of the time taken
  // next.
  XSync(display_, False);
  const Nanoseconds pressed = Now();
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  // Sends the press and release at once without waiting for a reply, as XSync would.
  XFlush(display_);
  return pressed;
}

void InputSender::Type(std::string_view text) {
  for (const char c : text) {
    KeySym keysym = NoSymbol;
    if (c >= '0' && c <= '9') {
      // The digits' keysyms are consecutive: '6' gives XK_0 + 6, which is XK_6.
      keysym = XK_0 + static_cast<KeySym>(c - '0');
    } else if (c == '.') {
      keysym = XK_period;
    } else if (c == ',') {
      keysym = XK_comma;
    } else if (c == '\t') {
      keysym = XK_Tab;
    } else {
      throw std::invalid_argument(std::string("cannot type \"") + c + "\"");
    }
    Key(keysym, true);
    Key(keysym, false);
  }
  XSync(display_, False);
}

void InputSender::SelectAll() {
  Key(XK_Control_L, true);
  Key(XK_a, true);
  Key(XK_a, false);
  Key(XK_Control_L, false);
  XSync(display_, False);
}

void InputSender::Key(unsigned long keysym, bool press) {
  const KeyCode code = XKeysymToKeycode(display_, keysym);
  if (code == 0) throw std::runtime_error("the X server's keyboard has no key for a character typed");
  XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
}

}  // namespace startup
