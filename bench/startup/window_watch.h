// Watches the X display for one program's top-level window: when the server
// maps it, and when the program's drawing first covers all of it.
//
// The watch listens on the root window (SubstructureNotify), so it sees each
// top-level window created and mapped; it puts a DAMAGE object on every new
// top-level, so each drawing request the server carries out on the window is
// reported with its rectangle. "Painted" is the moment the rectangles drawn
// since the map cover the whole window. Times are taken as the events are
// read, which a blocking poll() makes well under a millisecond late.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>

#include "clock.h"

// Xlib's types, kept out of this header.
struct _XDisplay;
struct _XRegion;

namespace startup {

class WindowWatch {
 public:
  // Connects to $DISPLAY and starts listening; throws std::runtime_error when
  // there is no display or no DAMAGE extension. `verbose` logs each event of
  // interest to stderr.
  explicit WindowWatch(bool verbose);
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;
  ~WindowWatch();

  // The X connection's descriptor, to poll on.
  int fd() const;

  // Handles every event that has arrived. Only windows whose _NET_WM_PID is
  // `program` (or that carry none) are taken for the program's window.
  void HandleEvents(pid_t program, Nanoseconds since);

  std::optional<Nanoseconds> mapped_at() const { return mapped_at_; }
  std::optional<Nanoseconds> painted_at() const { return painted_at_; }
  int width() const { return target_width_; }
  int height() const { return target_height_; }
  // The program's window once mapped, else 0.
  unsigned long window() const { return target_; }

  // From now on, notes the first drawing on the program's window that meets
  // the rectangle, in window coordinates; area_drawn_at() is when it was seen.
  void WatchArea(int x, int y, int width, int height);
  std::optional<Nanoseconds> area_drawn_at() const { return area_drawn_at_; }

 private:
  struct TopLevel {
    unsigned long damage;
    int width;
    int height;
  };

  void OnCreated(unsigned long window, int width, int height, bool override_redirect);
  void OnMapped(unsigned long window, bool override_redirect, pid_t program, Nanoseconds now);
  void OnDamaged(unsigned long window, int x, int y, int width, int height, Nanoseconds now);
  std::optional<long> WindowPid(unsigned long window) const;

  _XDisplay* display_;
  unsigned long root_;
  unsigned long pid_atom_;
  int damage_event_base_ = 0;
  bool verbose_;
  Nanoseconds since_ = 0;

  std::map<unsigned long, TopLevel> top_levels_;
  unsigned long target_ = 0;
  int target_width_ = 0;
  int target_height_ = 0;
  _XRegion* drawn_;
  std::optional<Nanoseconds> mapped_at_;
  std::optional<Nanoseconds> painted_at_;
  bool watching_area_ = false;
  int area_x_ = 0;
  int area_y_ = 0;
  int area_width_ = 0;
  int area_height_ = 0;
  std::optional<Nanoseconds> area_drawn_at_;
};

}  // namespace startup
