// The options' part of --help as a terminal shows it: each option's names and
// value in a column, its description beside them, wrapped between words only,
// so that no word is cut ("Month,Date,Year,Payment,…" stays whole); a word
// longer than the room beside the names stands whole on a line of its own.
//
//   OptionsHelp({--years, -h/--help})  "  --years <years>  The term in years, ...\n"
//                                      "  -h, --help       Show this help and exit.\n"
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_options.h"

namespace veltrane::app {

// The lines of the help's width, 79 columns.
inline constexpr std::size_t kHelpWidth = 79;

std::string OptionsHelp(std::span<const OptionRow> options);

// `text`'s words, as split at spaces, in lines of at most `width` columns
// (characters, not bytes), a word longer than that alone on its line.
std::vector<std::string> WrappedBetweenWords(std::string_view text, std::size_t width);

}  // namespace veltrane::app
