// startup_probe: starts a program on the X display and measures how long its
// top-level window takes to be mapped and first painted, and its peak memory.
//
//   startup_probe [--idle-ms=N] [--timeout-ms=N] [--verbose] PROGRAM [ARG...]
//
// Prints one line per run, times in milliseconds from exec:
//   map_ms=48.213 paint_ms=55.902 peak_rss_kib=28412 cpu_ms=41.3 wait_ms=0.8 window=439x147
// cpu_ms and wait_ms are the CPU time the program's threads had until the
// first paint, and the time they were ready to run but waited for a CPU: a
// large wait_ms says the machine was busy, not the program slow. The peak resident memory (VmHWM) is read
// after the window has been painted and the program has then been left idle for --idle-ms (1000). The program
// is ended afterwards. Exits non-zero, with the reason on stderr, when the program cannot start, ends early,
// or shows no painted window in time.
#include <charconv>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "clock.h"
#include "wait_for_events.h"
#include "window_watch.h"

namespace {

using startup::Nanoseconds;
using startup::WaitForEvents;

struct Options {
  Nanoseconds idle = 1'000'000'000;
  Nanoseconds timeout = 20'000'000'000;
  bool verbose = false;
  std::vector<std::string> program;
};

Nanoseconds ReadMilliseconds(std::string_view option, std::string_view text) {
  long milliseconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
  if (error != std::errc() || end != text.data() + text.size() || milliseconds < 0 ||
      milliseconds > 3'600'000) {
    throw std::invalid_argument(std::string(option) + " wants a whole number of milliseconds " +
                                "from 0 to 3600000, not \"" + std::string(text) + "\"");
  }
  return static_cast<Nanoseconds>(milliseconds) * 1'000'000;
}

Options ParseOptions(int argc, char* argv[]) {
  Options options;
  int at = 1;
  for (; at < argc; ++at) {
    const std::string_view argument = argv[at];
    if (argument == "--") {
      ++at;
      break;
    }
    if (!argument.starts_with("--")) break;
    if (argument == "--verbose") {
      options.verbose = true;
    } else if (argument.starts_with("--idle-ms=")) {
      options.idle = ReadMilliseconds("--idle-ms", argument.substr(10));
    } else if (argument.starts_with("--timeout-ms=")) {
      options.timeout = ReadMilliseconds("--timeout-ms", argument.substr(13));
    } else {
      throw std::invalid_argument("unknown option " + std::string(argument));
    }
  }
  for (; at < argc; ++at) options.program.emplace_back(argv[at]);
  if (options.program.empty()) {
    throw std::invalid_argument(
        "usage: startup_probe [--idle-ms=N] [--timeout-ms=N] [--verbose] PROGRAM [ARG...]");
  }
  return options;
}

int Run(const Options& options) {
  startup::WindowWatch watch(options.verbose);
  startup::ChildProcess child = startup::ChildProcess::Launch(options.program, watch.fd());
  const std::string& name = options.program.front();
  try {
    WaitForEvents(watch, child, child.exec_time() + options.timeout,
                  [&] { return watch.painted_at().has_value(); });
  } catch (const std::runtime_error& ended) {
    throw std::runtime_error(name + " " + ended.what() + " before its window was painted");
  }
  if (!watch.painted_at()) {
    const char* missing = watch.mapped_at() ? "painted" : "mapped";
    throw std::runtime_error("no window of " + name + " was " + missing + " within " +
                             std::to_string(options.timeout / 1'000'000) + " ms");
  }
  const startup::CpuTime cpu = child.CpuTimeSoFar();
  try {
    WaitForEvents(watch, child, *watch.painted_at() + options.idle, [] { return false; });
  } catch (const std::runtime_error& ended) {
    throw std::runtime_error(name + " " + ended.what() + " while idle after its first paint");
  }
  const long peak_kib = child.PeakResidentKib();
  child.Stop();

  std::printf("map_ms=%.3f paint_ms=%.3f peak_rss_kib=%ld cpu_ms=%.1f wait_ms=%.1f window=%dx%d\n",
              startup::ToMilliseconds(*watch.mapped_at() - child.exec_time()),
              startup::ToMilliseconds(*watch.painted_at() - child.exec_time()), peak_kib,
              startup::ToMilliseconds(cpu.running), startup::ToMilliseconds(cpu.waiting), watch.width(),
              watch.height());
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  try {
    return Run(ParseOptions(argc, argv));
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "startup_probe: %s\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "startup_probe: %s\n", error.what());
    return 1;
  }
}
