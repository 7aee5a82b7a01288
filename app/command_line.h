// The program without its window: the payment, or its schedule, for the loan
// the options describe, written for a script to read.
//
//   veltrane --amount 100000 --rate 6 --years 30             "$599.55\n", status 0 (en_US)
//   veltrane --amount 100.000 --rate 6 --years 30            "599,55 €\n", status 0 (de_DE)
//   veltrane --amount 100000 --rate 6 --years 30 --csv       the schedule as the window saves it
//   veltrane --amount 300000 --rate 6.1 --years 30 --fees 4000 --apr
//                                                            "APR 6.226%\nAPRC 6.407%\n" (en_US)
//   veltrane --amount 100000 --rate 6 --years 30 --first-payment 2027-01-01 --extra-monthly 200 --schedule
//                                                            the schedule with $200 more a month, and
//                                                            its payoff date and savings beside the summary
//   veltrane --amount 25000 --rate 0.9 --years 5             "$1,899.79\n", status 0, and on stderr
//                                                            "veltrane: the rate “0.9” is read as 90% a
//                                                            year (1 or less is a fraction); for 0.9
//                                                            percent write 0.9%"
//   veltrane --amount 1,5 --rate 6 --years 30                the window's message on stderr, status 1
//   veltrane --amount 100000 --rate 6                        a short usage on stderr, status 2
//   veltrane --monthly                                       "veltrane: unknown option “--monthly”", status 2
//   veltrane (no display, no options)                        one line on stderr, status 1
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/launch_arguments.h"
#include "calc/date.h"
#include "calc/locale.h"

namespace veltrane::app {

// Exit statuses.
inline constexpr int kSucceeded = 0;
inline constexpr int kFailed = 1;   // the computation failed, the output could not be
                                    // written, or no display for the window
inline constexpr int kMisused = 2;  // the options were not understood

struct CommandOutcome {
  int status = kSucceeded;
  std::string output;  // for standard output, UTF-8
  std::string errors;  // for standard error, UTF-8
};

// Runs the options in `arguments` (the program's name first, Qt's own options
// left out, UTF-8) with `locale`; a schedule's first payment is, unless the
// options name it, the first day of the month after `today`. Needs no
// application object, nor anything of Qt's; not for two threads at once
// (app/option_parser.h).
CommandOutcome RunCommand(const std::vector<std::string>& arguments, const Locale& locale, Date today);

// What main() calls first, with `launch` split from argc and argv: where the
// arguments ask for the command line, or the window has no display to go to,
// does the work without any GUI object, writes as plain text (calc/messages.h's
// PlainText: without the direction marks the window's texts hold) and returns
// the exit status; where the window is wanted and can open, returns nothing
// and the caller opens it.
std::optional<int> RunWithoutWindow(const LaunchArguments& launch);

}  // namespace veltrane::app
