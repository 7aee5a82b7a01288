#include "app/option_parser.h"

#include <getopt.h>

#include <algorithm>
#include <string_view>

#include "calc/messages.h"

namespace veltrane::app {
namespace {

// getopt's table: each option's name, and its letter as a long name of its
// own ("-h", "--h"). getopt returns kFirstRow plus the row's index, clear of
// its own codes (1, '?', ':').
constexpr int kFirstRow = 256;
std::vector<option> LongOptions() {
  std::vector<option> options;
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    const OptionRow& row = kOptions[i];
    const int argument = row.TakesValue() ? required_argument : no_argument;
    options.push_back({row.name, argument, nullptr, kFirstRow + static_cast<int>(i)});
    if (*row.letter != '\0')
      options.push_back({row.letter, argument, nullptr, kFirstRow + static_cast<int>(i)});
  }
  options.push_back({nullptr, 0, nullptr, 0});
  return options;
}

// The option an argument names exactly, by its name or its letter, with one
// or two dashes and without what follows "="; null for none.
const OptionRow* NamedExactly(std::string_view argument) {
  argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
  const std::string_view name = argument.substr(0, argument.find('='));
  for (const OptionRow& row : kOptions)
    if (name == row.name || (*row.letter != '\0' && name == row.letter)) return &row;
  return nullptr;
}

}  // namespace

const std::string& ParsedOptions::Value(Option option) const {
  static const std::string kNone;
  const std::vector<std::string>& given = Values(option);
  return given.empty() ? kNone : given.back();
}

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  // getopt takes argv as mutable; these copies are its.
  std::vector<std::string> copies = arguments;
  if (copies.empty()) copies.emplace_back("veltrane");
  std::vector<char*> argv;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());
  const std::vector<option> long_options = LongOptions();

  std::string unknown, other_fault;
  // "-": what is no option comes back in its place, as code 1, whatever
  // POSIXLY_CORRECT says; ":": a missing value comes back as ':'. No messages
  // of getopt's own: ours name the argument as typed.
  opterr = 0;
  optind = 0;  // from the start, its state made afresh
  for (;;) {
    // The argument getopt reads now: one at a time, as nothing is permuted.
    const int at = std::max(optind, 1);
    const int code = getopt_long_only(argc, argv.data(), "-:", long_options.data(), nullptr);
    if (code == -1) break;
    if (code == 1) {
      parsed.positional.emplace_back(optarg);
      continue;
    }
    const std::string_view argument = copies[static_cast<std::size_t>(at)];
    const OptionRow* row = NamedExactly(argument);
    if (row == nullptr) {
      // Unknown, ambiguous, or a prefix getopt would have taken.
      if (unknown.empty()) unknown = "unknown option " + Quoted(argument);
    } else if (code == ':') {
      other_fault = "Missing value after '" + std::string(argument) + "'.";
    } else if (code == '?') {
      // Named exactly, so a flag given a value.
      other_fault = "Unexpected value after '" + std::string(argument.substr(0, argument.find('='))) + "'.";
    } else if (code - kFirstRow == static_cast<int>(row->id)) {
      parsed.values[static_cast<std::size_t>(row->id)].emplace_back(row->TakesValue() ? optarg : "");
    }
  }
  // After "--", the rest.
  for (int i = std::max(optind, 1); i < argc; ++i)
    parsed.positional.push_back(copies[static_cast<std::size_t>(i)]);
  parsed.error = !unknown.empty() ? unknown : other_fault;
  return parsed;
}

}  // namespace veltrane::app
