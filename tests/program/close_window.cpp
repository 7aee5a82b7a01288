// Asks an X window to close, as a window manager's close button does: sends it
// WM_PROTOCOLS / WM_DELETE_WINDOW. Under Xvfb there is no window manager, so
// this is how a test ends the program the way a user would.
//
//   close_window WINDOW_ID        (decimal, or hexadecimal with 0x)
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: close_window WINDOW_ID\n");
    return 2;
  }
  char* end = nullptr;
  errno = 0;
  const unsigned long window = std::strtoul(argv[1], &end, 0);  // a window id, not user text
  if (errno != 0 || end == argv[1] || *end != '\0' || window == 0) {
    std::fprintf(stderr, "close_window: \"%s\" is not a window id\n", argv[1]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "close_window: cannot open the display\n");
    return 1;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
  if (sent == 0) {
    std::fprintf(stderr, "close_window: the event could not be sent to %s\n", argv[1]);
    return 1;
  }
  return 0;
}
