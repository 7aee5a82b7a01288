// click_probe: starts a program on the X display, fills in its window as a
// person would, and measures how long each click of its button takes to show
// the result: from the mouse button's press (sent through XTEST) to the first
// drawing on the result's box that the server reports (DAMAGE).
//
//   click_probe [--later=N] [--settle-ms=N] [--timeout-ms=N] [--verbose]
//               [--amount=X,Y] [--button=X,Y] [--result=X,Y,W,H] PROGRAM [ARG...]
//
// Once the window is painted, it clicks into the amount entry and types
// 100000, Tab, 6, Tab, 30, then clicks the button: the first click. Then, N
// times (10), it clicks into the amount entry, selects its text, types
// another amount (200000 and 100000 by turns, so that the result changes)
// and clicks the button: the later clicks. Before each click it leaves the
// program alone for --settle-ms (300), so that what typing started is done.
// Places are in the window's pixels; the defaults are the layout's at 96 dots
// per inch, which Veltrane and the bare window share. Prints one line:
//   first_click_ms=6.712 later_click_ms=2.650,2.130,... window=439x147
// Exits non-zero, with the reason on stderr, when the program cannot start,
// ends early, or does not draw its result within --timeout-ms (5000) of a click.
#include <charconv>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "clock.h"
#include "input_sender.h"
#include "wait_for_events.h"
#include "window_watch.h"

namespace {

using startup::Nanoseconds;
using startup::Point;
using startup::WaitForEvents;

struct Box {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct Options {
  int later = 10;
  Nanoseconds settle = 300'000'000;
  Nanoseconds timeout = 5'000'000'000;
  bool verbose = false;
  // The centres of the amount entry and of the button, and the result's box.
  Point amount{168, 28};
  Point button{312, 108};
  Box result{272, 48, 81, 33};
  std::vector<std::string> program;
};

// Whole numbers from 0 to `most`, separated by commas, exactly `count` of them.
std::vector<int> ReadNumbers(std::string_view option, std::string_view text, std::size_t count, int most) {
  std::vector<int> numbers;
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (;;) {
    int number = 0;
    const auto [next, error] = std::from_chars(at, end, number);
    if (error != std::errc() || number < 0 || number > most) break;
    numbers.push_back(number);
    at = next;
    if (at == end || *at != ',') break;
    ++at;
  }
  if (at != end || numbers.size() != count) {
    throw std::invalid_argument(std::string(option) + " wants " + std::to_string(count) +
                                " whole numbers from 0 to " + std::to_string(most) +
                                " separated by commas, not \"" + std::string(text) + "\"");
  }
  return numbers;
}

Nanoseconds ReadMilliseconds(std::string_view option, std::string_view text) {
  return static_cast<Nanoseconds>(ReadNumbers(option, text, 1, 3'600'000)[0]) * 1'000'000;
}

Point ReadPoint(std::string_view option, std::string_view text) {
  const std::vector<int> numbers = ReadNumbers(option, text, 2, 10'000);
  return Point{numbers[0], numbers[1]};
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
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : argument.substr(equals + 1);
    if (argument == "--verbose") {
      options.verbose = true;
    } else if (name == "--later" && equals != std::string_view::npos) {
      options.later = ReadNumbers(name, value, 1, 10'000)[0];
    } else if (name == "--settle-ms" && equals != std::string_view::npos) {
      options.settle = ReadMilliseconds(name, value);
    } else if (name == "--timeout-ms" && equals != std::string_view::npos) {
      options.timeout = ReadMilliseconds(name, value);
    } else if (name == "--amount" && equals != std::string_view::npos) {
      options.amount = ReadPoint(name, value);
    } else if (name == "--button" && equals != std::string_view::npos) {
      options.button = ReadPoint(name, value);
    } else if (name == "--result" && equals != std::string_view::npos) {
      const std::vector<int> numbers = ReadNumbers(name, value, 4, 10'000);
      options.result = Box{numbers[0], numbers[1], numbers[2], numbers[3]};
    } else {
      throw std::invalid_argument("unknown option " + std::string(argument));
    }
  }
  for (; at < argc; ++at) options.program.emplace_back(argv[at]);
  if (options.program.empty()) {
    throw std::invalid_argument(
        "usage: click_probe [--later=N] [--settle-ms=N] [--timeout-ms=N] [--verbose] "
        "[--amount=X,Y] [--button=X,Y] [--result=X,Y,W,H] PROGRAM [ARG...]");
  }
  return options;
}

Point OnScreen(Point origin, Point in_window) {
  return Point{origin.x + in_window.x, origin.y + in_window.y};
}

class Session {
 public:
  explicit Session(const Options& options)
      : options_(options),
        watch_(options.verbose),
        child_(startup::ChildProcess::Launch(options.program, watch_.fd())) {}
  // The input connection is opened after the start, so the program cannot inherit it.

  // Waits for the window's first paint; returns where the window is.
  void WaitForWindow() {
    Wait(child_.exec_time() + 20'000'000'000, "before its window was painted",
         [&] { return watch_.painted_at().has_value(); });
    if (!watch_.painted_at()) throw std::runtime_error("no painted window of " + Name());
    origin_ = input_.WindowOrigin(watch_.window());
    Settle();
  }

  // Clicks into the amount entry and types `keys`, then leaves the program alone.
  void Fill(std::string_view keys, bool select_all) {
    input_.Click(OnScreen(origin_, options_.amount));
    if (select_all) input_.SelectAll();
    input_.Type(keys);
    Settle();
  }

  // Clicks the button; returns the milliseconds until the result's box was drawn.
  double TimeClick() {
    const Box& box = options_.result;
    watch_.WatchArea(box.x, box.y, box.width, box.height);
    const Nanoseconds pressed = input_.Click(OnScreen(origin_, options_.button));
    Wait(pressed + options_.timeout, "after a click", [&] { return watch_.area_drawn_at().has_value(); });
    if (!watch_.area_drawn_at()) {
      throw std::runtime_error(Name() + " did not draw its result within " +
                               std::to_string(options_.timeout / 1'000'000) + " ms of a click");
    }
    const double milliseconds = startup::ToMilliseconds(*watch_.area_drawn_at() - pressed);
    Settle();
    return milliseconds;
  }

  int width() const { return watch_.width(); }
  int height() const { return watch_.height(); }

 private:
  template <typename Done>
  void Wait(Nanoseconds until, const char* when, Done done) {
    try {
      WaitForEvents(watch_, child_, until, done);
    } catch (const std::runtime_error& ended) {
      throw std::runtime_error(Name() + " " + ended.what() + " " + when);
    }
  }

  void Settle() {
    Wait(startup::Now() + options_.settle, "while left alone", [] { return false; });
  }

  std::string Name() const { return options_.program.front(); }

  const Options& options_;
  startup::WindowWatch watch_;
  startup::ChildProcess child_;
  startup::InputSender input_;
  Point origin_;
};

int Run(const Options& options) {
  Session session(options);
  session.WaitForWindow();
  session.Fill("100000\t6\t30", false);
  const double first = session.TimeClick();
  std::string later;
  for (int click = 0; click < options.later; ++click) {
    session.Fill(click % 2 == 0 ? "200000" : "100000", true);
    char figure[32];
    std::snprintf(figure, sizeof figure, "%s%.3f", click == 0 ? "" : ",", session.TimeClick());
    later += figure;
  }
  std::printf("first_click_ms=%.3f later_click_ms=%s window=%dx%d\n", first,
              later.empty() ? "none" : later.c_str(), session.width(), session.height());
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  try {
    return Run(ParseOptions(argc, argv));
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "click_probe: %s\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "click_probe: %s\n", error.what());
    return 1;
  }
}
