// Every row of the README's table "What reads as a number", checked against
// the core: a text the table says reads gives that value, and a text it says
// does not gives a message that begins as the table quotes it.
#include <array>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "calc/currency.h"
#include "calc/number_text.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

constexpr std::string_view kHeading = "## What reads as a number";
constexpr std::string_view kEllipsis = "\u2026";

struct Row {
  std::string line;
  std::string entry;
  std::string typed;
  std::string locale;
  std::string result;
};

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// "| a | `b` | c | d |" -> {"a", "`b`", "c", "d"}
std::vector<std::string> Cells(std::string_view line) {
  std::vector<std::string> cells;
  line.remove_prefix(1);
  for (std::size_t bar; (bar = line.find('|')) != std::string_view::npos; line.remove_prefix(bar + 1))
    cells.push_back(Trimmed(line.substr(0, bar)));
  return cells;
}

std::vector<Row> TableRows() {
  std::ifstream file(VELTRANE_README_PATH);
  std::stringstream contents;
  contents << file.rdbuf();
  const std::string readme = contents.str();
  std::vector<Row> rows;
  const std::size_t section = readme.find(kHeading);
  if (section == std::string::npos) return rows;
  std::istringstream lines(readme.substr(section + kHeading.size()));
  int table_lines = 0;
  for (std::string line; std::getline(lines, line) && !line.starts_with("## ");) {
    if (!line.starts_with('|')) {
      if (table_lines > 0) break;  // the end of the table
      continue;
    }
    if (++table_lines <= 2) continue;  // the header and its rule
    const std::vector<std::string> cells = Cells(line);
    if (cells.size() != 4) {
      ADD_FAILURE() << "a row without four cells: " << line;
      continue;
    }
    Row row{line, cells[0], cells[1], cells[2], cells[3]};
    if (row.typed == "(nothing)") row.typed.clear();
    else if (row.typed.size() >= 2 && row.typed.front() == '`' && row.typed.back() == '`')
      row.typed = row.typed.substr(1, row.typed.size() - 2);
    else ADD_FAILURE() << "the typed text is not in backticks: " << line;
    rows.push_back(row);
  }
  return rows;
}

// The message without the invisible isolates around quoted text, which the
// table does not show.
std::string WithoutIsolates(std::string text) {
  for (const std::string_view isolate : {"\u2068", "\u2069"})
    for (std::size_t at; (at = text.find(isolate)) != std::string::npos;) text.erase(at, isolate.size());
  return text;
}

bool ShowsAValue(const std::string& result) {
  const std::size_t digit = result.starts_with('-') ? 1 : 0;
  return result.size() > digit && result[digit] >= '0' && result[digit] <= '9';
}

// The value a row reads as, in the form the table writes it: the amount with
// four decimals, the rate and the years as the shortest decimal.
std::string ReadAs(const Row& row) {
  const Locale& locale = TestLocale(row.locale);
  if (row.entry == "loan amount")
    return ParseCurrency(row.typed, locale, Entry::kLoanAmount).ToPlainDecimal();
  std::array<char, 64> buffer;
  std::to_chars_result written{};
  if (row.entry == "annual rate") {
    const double value = ParseRate(row.typed, locale, Entry::kAnnualRate);
    written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  } else if (row.entry == "number of years") {
    const float value = ParseSingle(row.typed, locale, Entry::kNumberOfYears);
    written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  } else {
    ADD_FAILURE() << "unknown entry \"" << row.entry << "\"";
    return {};
  }
  return std::string(buffer.data(), written.ptr);
}

TEST(ReadmeTable, EveryRowIsWhatTheCoreDoes) {
  const std::vector<Row> rows = TableRows();
  ASSERT_GE(rows.size(), 20u) << "the table under \"" << kHeading << "\" in " << VELTRANE_README_PATH;
  int values = 0, messages = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    if (ShowsAValue(row.result)) {
      ++values;
      const std::string expected = row.result.substr(0, row.result.find(' '));
      try {
        EXPECT_EQ(ReadAs(row), expected);
      } catch (const CalculationError& error) {
        ADD_FAILURE() << "did not read: " << error.what();
      }
      continue;
    }
    ++messages;
    std::string quoted = row.result;
    // The message begins as quoted up to "…", which may carry a note after it.
    if (const std::size_t cut = quoted.find(kEllipsis); cut != std::string::npos)
      quoted = Trimmed(quoted.substr(0, cut));
    try {
      const std::string value = ReadAs(row);
      ADD_FAILURE() << "read as " << value;
    } catch (const CalculationError& error) {
      const std::string message = WithoutIsolates(error.what());
      EXPECT_TRUE(message.starts_with(quoted)) << "the message is: " << message;
      EXPECT_EQ(error.text(), row.typed) << "the error lost the text as typed";
    }
  }
  EXPECT_GT(values, 0);
  EXPECT_GT(messages, 0);
}

}  // namespace
}  // namespace veltrane
