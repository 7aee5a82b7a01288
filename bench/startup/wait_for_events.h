// The probes' event loop: handles the X events of a watched window while
// waiting, and notices when the program ends meanwhile.
#pragma once

#include <poll.h>

#include <cerrno>
#include <stdexcept>

#include "child_process.h"
#include "clock.h"
#include "window_watch.h"

namespace startup {

// Waits for X events until `until`, handling each as it comes. Throws when
// the program ends meanwhile. Returns once `done` holds or the time is up.
template <typename Done>
void WaitForEvents(WindowWatch& watch, ChildProcess& child, Nanoseconds until, Done done) {
  for (;;) {
    watch.HandleEvents(child.pid(), child.exec_time());
    if (done()) return;
    const Nanoseconds left = until - Now();
    if (left <= 0) return;
    pollfd ready[2] = {{watch.fd(), POLLIN, 0}, {child.exit_fd(), POLLIN, 0}};
    // Rounded up, so a wait never ends just short of `until`.
    const int timeout_ms = static_cast<int>((left + 999'999) / 1'000'000);
    if (poll(ready, 2, timeout_ms) < 0 && errno != EINTR) {
      throw std::runtime_error("poll failed");
    }
    if ((ready[1].revents & POLLIN) != 0) {
      throw std::runtime_error(child.ReapEnded());
    }
  }
}

}  // namespace startup
