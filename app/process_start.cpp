#include "app/process_start.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace veltrane::app {

bool PrepareProcess() {
#if defined(__unix__) || defined(__APPLE__)
  // The lowest free number is the one open() gives, so filling 0, 1 and 2 in
  // order puts each where it belongs. Read-only, so that a write to a closed
  // output still fails rather than vanishing into /dev/null.
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", O_RDONLY);
    if (opened == descriptor) continue;
    if (opened != -1) close(opened);
    constexpr char kLine[] =
        "veltrane: a standard descriptor is closed, and /dev/null cannot be "
        "opened in its place\n";
    [[maybe_unused]] const auto written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
    return false;
  }
#endif
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  return true;
}

}  // namespace veltrane::app
