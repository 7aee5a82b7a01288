/*
 * Lays options out in two passes: the first measures the widest names, the second pads each
 * option's names to that width and wraps its description into the room left. Both build the names
 * with the same helper, so what is measured is what is printed. Widths count characters, so
 * padding stays right for names outside ASCII.
 */
#include "app/help_text.h"

#include <algorithm>

namespace veltrane::app {
namespace {

// The columns UTF-8 `text` takes: its characters, each a byte that does not
// continue a sequence.
std::size_t Columns(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

// "-h, --help", "--years <years>".
std::string NamesOf(const OptionRow& option) {
  std::string shown;
  if (*option.letter != '\0') shown = std::string("-") + option.letter + ", ";
  shown += std::string("--") + option.name;
  if (option.TakesValue()) shown += std::string(" <") + option.value_name + ">";
  return shown;
}

}  // namespace

std::vector<std::string> WrappedBetweenWords(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  while (!text.empty()) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    const std::string_view word = text.substr(0, text.find(' '));
    text.remove_prefix(word.size());
    // The 1 is the joining space: at width 10, "monthly" and "in" fit exactly, while "monthly" and
    // "due" need 11 and part.
    if (!line.empty() && Columns(line) + 1 + Columns(word) > width) {
      lines.push_back(std::move(line));
      // A moved-from string has no promised content.
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  // Blank text still gives one line, an empty one.
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string OptionsHelp(std::span<const OptionRow> options) {
  constexpr std::size_t kIndent = 2, kGap = 2;
  std::size_t names_width = 0;
  for (const OptionRow& option : options) names_width = std::max(names_width, Columns(NamesOf(option)));
  const std::size_t column = kIndent + names_width + kGap;
  std::string help;
  for (const OptionRow& option : options) {
    const std::string names = NamesOf(option);
    help += std::string(kIndent, ' ') + names + std::string(names_width + kGap - Columns(names), ' ');
    // With "--years <years>" the widest, column is 2 + 15 + 2 = 19, which leaves 60. The
    // subtraction is unsigned, so names must stay within 75 columns.
    const std::vector<std::string> lines = WrappedBetweenWords(option.description, kHelpWidth - column);
    for (std::size_t i = 0; i < lines.size(); ++i)
      help += (i == 0 ? std::string() : "\n" + std::string(column, ' ')) + lines[i];
    help += '\n';
  }
  return help;
}

}  // namespace veltrane::app
