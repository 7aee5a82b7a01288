// The command line's options read as the table (app/command_options.h) names
// them, with the C library's getopt_long_only: --amount 5, --amount=5 and
// -amount 5 alike; "--" ends the options; what is no option is kept, in
// order, wherever it stands. Names are matched whole, never by a prefix:
// "--am" is an unknown option, not --amount.
//
//   {"--amount=5", "-rate", "6", "x"}    amount {"5"}, rate {"6"}, positional {"x"}
//   {"--am", "5"}                        error "unknown option “--am”"
//   {"--csv=1"}                          error "Unexpected value after '--csv'."
//   {"--years"}                          error "Missing value after '--years'."
//
// Of several faults, an unknown option is named first, then the last other.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/command_options.h"

namespace veltrane::app {

struct ParsedOptions {
  // Each option's values in the order given; a flag's are empty, one a time given.
  std::array<std::vector<std::string>, kOptionCount> values;
  std::vector<std::string> positional;
  std::string error;  // why the options could not be read; empty where they could

  bool Given(Option option) const { return !values[static_cast<std::size_t>(option)].empty(); }
  // The value given last.
  const std::string& Value(Option option) const;
  const std::vector<std::string>& Values(Option option) const {
    return values[static_cast<std::size_t>(option)];
  }
};

// Reads `arguments`, the program's name first. Not for two threads at once:
// getopt keeps its place in the C library's own variables.
ParsedOptions ParseOptions(const std::vector<std::string>& arguments);

}  // namespace veltrane::app
