// The schedule as a table for a terminal: the terms and totals, then a row a
// month, money in the monetary locale's text and every column right-aligned.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "calc/schedule.h"
#include "calc/terms_text.h"
#include "calc/utf8.h"

namespace veltrane {
namespace {

constexpr std::size_t kColumns = 6;
constexpr std::array<const char*, kColumns> kHeadings = {"Month", "Year", "Payment", "Interest", "Principal",
                                                         "Balance"};

// How many columns of a terminal a text takes: a code point each, two for
// the fullwidth forms (the yen sign "￥"), none for the marks that only steer
// the direction of the text.
std::size_t Width(std::string_view text) {
  std::size_t width = 0;
  for (char32_t c : DecodeUtf8Lenient(text)) {
    if (IsBidiMark(c)) continue;
    width += (c >= 0xFF01 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ? 2 : 1;
  }
  return width;
}

void AppendPadded(std::string& out, const std::string& text, std::size_t width) {
  out.append(width - std::min(width, Width(text)), ' ');
  out += text;
}

// A month or a year in the numeric locale's digits, ungrouped as a row number is.
std::string RowNumber(std::int64_t number, const NumberSymbols& symbols) {
  std::u32string digits;
  for (char c : std::to_string(number)) digits += c >= '0' && c <= '9' ? symbols.digits[c - '0'] : char32_t(c);
  return EncodeUtf8(digits);
}

}  // namespace

std::string ScheduleText(const PaymentSchedule& schedule, const Locale& locale) {
  return ScheduleText(schedule, locale, {});
}

std::string ScheduleText(const PaymentSchedule& schedule, const Locale& locale, const SummaryLines& more) {
  const ScheduleTotals& totals = schedule.totals;
  SummaryLines summary = {{"Monthly payment", CurrencyText(totals.level_payment, locale)}};
  if (totals.last_payment != totals.level_payment)
    summary.emplace_back("Last payment", CurrencyText(totals.last_payment, locale));
  summary.emplace_back("Total paid", CurrencyText(totals.total_paid, locale));
  summary.emplace_back("Total interest", CurrencyText(totals.total_interest, locale));
  summary.insert(summary.end(), more.begin(), more.end());

  std::string out = ScheduleDescription(schedule, locale) + "\n";
  std::size_t label_width = 0, figure_width = 0;
  for (const auto& [label, figure] : summary) {
    label_width = std::max(label_width, Width(label));
    figure_width = std::max(figure_width, Width(figure));
  }
  for (const auto& [label, figure] : summary) {
    out += label;
    out.append(label_width - Width(label) + 2, ' ');
    AppendPadded(out, figure, figure_width);
    out += '\n';
  }
  out += '\n';

  // Every cell first, to know each column's width.
  const NumberSymbols& symbols = locale.number_symbols();
  std::vector<std::array<std::string, kColumns>> cells(schedule.rows.size());
  std::array<std::size_t, kColumns> widths{};
  for (std::size_t c = 0; c < kColumns; ++c) widths[c] = Width(kHeadings[c]);
  for (std::size_t r = 0; r < schedule.rows.size(); ++r) {
    const ScheduleRow& row = schedule.rows[r];
    cells[r] = {RowNumber(row.month, symbols), RowNumber((std::int64_t{row.month} + 11) / 12, symbols),
                CurrencyText(row.payment, locale), CurrencyText(row.interest, locale),
                CurrencyText(row.principal, locale), CurrencyText(row.balance, locale)};
    for (std::size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], Width(cells[r][c]));
  }
  const auto append_line = [&out, &widths](const auto& line) {
    for (std::size_t c = 0; c < kColumns; ++c) {
      if (c > 0) out += "  ";
      AppendPadded(out, std::string(line[c]), widths[c]);
    }
    out += '\n';
  };
  append_line(kHeadings);
  for (const auto& line : cells) append_line(line);
  return out;
}

}  // namespace veltrane
