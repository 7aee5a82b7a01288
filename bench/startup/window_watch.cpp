/*
 * Turns the queue of X events into the times at which one program's window was mapped, first fully
 * drawn, and first drawn on within a chosen area. HandleEvents drives it: it stamps each event and
 * passes it to OnCreated, which registers top-level windows, to OnMapped, which settles on the
 * first match as target_, or to OnDamaged, which gathers drawn rectangles until they cover the
 * target. They share top_levels_ and the target fields, so a window counts only if its creation
 * was seen before its map.
 */
#include "window_watch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <cstdio>
#include <stdexcept>

namespace startup {
namespace {

// A window can vanish between its CreateNotify and the requests the watch
// makes about it, and an input-only window has nothing to draw (BadMatch on
// its DAMAGE object); those errors are expected. Anything else is shown, not fatal.
int ReportXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable || error->error_code == BadMatch) {
    return 0;
  }
  char text[256];
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "probe: X error %s (request %d.%d)\n", text, error->request_code, error->minor_code);
  return 0;
}

}  // namespace

WindowWatch::WindowWatch(bool verbose) : display_(XOpenDisplay(nullptr)), verbose_(verbose) {
  if (display_ == nullptr) {
    throw std::runtime_error("cannot open the X display (is DISPLAY set and the server running?)");
  }
  // Xlib's default handler ends the process on a protocol error, which a vanished window would
  // trigger. The handler set here applies to the whole process, not just this connection.
  XSetErrorHandler(ReportXError);
  int damage_error_base = 0;
  int major = 1;
  int minor = 1;
  if (!XDamageQueryExtension(display_, &damage_event_base_, &damage_error_base) ||
      !XDamageQueryVersion(display_, &major, &minor)) {
    // The destructor does not run when the constructor throws, so the connection is closed here.
    XCloseDisplay(display_);
    throw std::runtime_error("the X server has no DAMAGE extension");
  }
  root_ = DefaultRootWindow(display_);
  pid_atom_ = XInternAtom(display_, "_NET_WM_PID", False);
  drawn_ = XCreateRegion();
  XSelectInput(display_, root_, SubstructureNotifyMask);
  // The selection must be in force before the program starts.
  XSync(display_, False);
}

WindowWatch::~WindowWatch() {
  XDestroyRegion(drawn_);
  XCloseDisplay(display_);
}

int WindowWatch::fd() const { return ConnectionNumber(display_); }

void WindowWatch::HandleEvents(pid_t program, Nanoseconds since) {
  since_ = since;
  // With its queue empty, XPending flushes the output buffer, so OnCreated's DAMAGE requests go
  // out before the caller polls. The queue must be drained: events Xlib has already read no longer
  // make the descriptor readable.
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    const Nanoseconds now = Now();
    switch (event.type) {
      case CreateNotify:
        if (event.xcreatewindow.parent == root_) {
          OnCreated(event.xcreatewindow.window, event.xcreatewindow.width, event.xcreatewindow.height,
                    event.xcreatewindow.override_redirect);
        }
        break;
      case ConfigureNotify:
        // OnDamaged compares against the current size, so a resize before the window is painted
        // changes what must be covered, while the rectangles gathered so far stay.
        if (auto found = top_levels_.find(event.xconfigure.window); found != top_levels_.end()) {
          found->second.width = event.xconfigure.width;
          found->second.height = event.xconfigure.height;
          if (event.xconfigure.window == target_) {
            target_width_ = event.xconfigure.width;
            target_height_ = event.xconfigure.height;
          }
        }
        break;
      case DestroyNotify:
        // The server frees the window's DAMAGE object with it.
        top_levels_.erase(event.xdestroywindow.window);
        break;
      case MapNotify:
        if (event.xmap.event == root_) {
          OnMapped(event.xmap.window, event.xmap.override_redirect, program, now);
        }
        break;
      default:
        // The server assigns extension event numbers at run time, so this cannot be a case label.
        if (event.type == damage_event_base_ + XDamageNotify) {
          const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
          OnDamaged(damage.drawable, damage.area.x, damage.area.y, damage.area.width, damage.area.height,
                    now);
        }
        break;
    }
  }
}

void WindowWatch::OnCreated(unsigned long window, int width, int height, bool override_redirect) {
  // Pop-ups (override-redirect) are never the program's main window.
  if (override_redirect) return;
  // Raw rectangles: one event per drawing request, so none is merged away.
  const Damage damage = XDamageCreate(display_, window, XDamageReportRawRectangles);
  // MapNotify carries no size, so the size at creation is kept, and ConfigureNotify updates it
  // until OnMapped copies it.
  top_levels_[window] = TopLevel{damage, width, height};
  if (verbose_) std::fprintf(stderr, "created 0x%lx %dx%d\n", window, width, height);
}

void WindowWatch::OnMapped(unsigned long window, bool override_redirect, pid_t program, Nanoseconds now) {
  if (mapped_at_ || override_redirect) return;
  const auto found = top_levels_.find(window);
  if (found == top_levels_.end()) return;
  const std::optional<long> owner = WindowPid(window);
  if (owner && *owner != program) return;
  target_ = window;
  target_width_ = found->second.width;
  target_height_ = found->second.height;
  mapped_at_ = now;
  if (verbose_) {
    std::fprintf(stderr, "%9.3f ms  mapped 0x%lx %dx%d\n", ToMilliseconds(now - since_), window,
                 target_width_, target_height_);
  }
}

void WindowWatch::OnDamaged(unsigned long window, int x, int y, int width, int height, Nanoseconds now) {
  if (verbose_) {
    std::fprintf(stderr, "%9.3f ms  drawn 0x%lx %dx%d+%d+%d\n", ToMilliseconds(now - since_), window, width,
                 height, x, y);
  }
  // Touching edges do not count as overlap: an area at x 10 of width 5 misses a drawing that
  // starts at 15 but meets one at 14. This comes before the return below, so it still works once
  // the window is painted.
  if (window == target_ && watching_area_ && !area_drawn_at_ && x < area_x_ + area_width_ &&
      area_x_ < x + width && y < area_y_ + area_height_ && area_y_ < y + height) {
    area_drawn_at_ = now;
  }
  if (window != target_ || !mapped_at_ || painted_at_) return;
  XRectangle drawn{static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(width),
                   static_cast<unsigned short>(height)};
  XUnionRectWithRegion(&drawn, drawn_, drawn_);
  // Partial cover is not enough: in an 800x600 window, 800x300+0+0 alone leaves it unpainted, and
  // a further 800x300+0+300 completes it.
  if (XRectInRegion(drawn_, 0, 0, static_cast<unsigned>(target_width_),
                    static_cast<unsigned>(target_height_)) == RectangleIn) {
    painted_at_ = now;
  }
}

void WindowWatch::WatchArea(int x, int y, int width, int height) {
  watching_area_ = true;
  area_x_ = x;
  area_y_ = y;
  area_width_ = width;
  area_height_ = height;
  area_drawn_at_.reset();
}

std::optional<long> WindowWatch::WindowPid(unsigned long window) const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display_, window, pid_atom_, 0, 1, False, XA_CARDINAL, &type, &format,
                                        &count, &remaining, &data);
  std::optional<long> pid;
  // A missing property also returns Success, but with type None, so the type is checked before
  // data is read.
  if (status == Success && type == XA_CARDINAL && format == 32 && count == 1) {
    // Xlib hands 32-bit properties back as longs.
    pid = *reinterpret_cast<long*>(data);
  }
  if (data != nullptr) XFree(data);
  return pid;
}

}  // namespace startup
