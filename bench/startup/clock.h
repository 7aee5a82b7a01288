// The one clock the probe reads: monotonic, in nanoseconds, so that the
// launcher (before exec) and the X event loop (after) share one time line.
#pragma once

#include <chrono>
#include <cstdint>

namespace startup {

using Nanoseconds = std::int64_t;

inline Nanoseconds Now() {
  // steady_clock is CLOCK_MONOTONIC on Linux; reading it is safe between
  // fork and exec.
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

inline double ToMilliseconds(Nanoseconds duration) { return static_cast<double>(duration) / 1e6; }

}  // namespace startup
