// The schedule as a table for a terminal: its presentation's heading and
// summary, then a row a month, every column right-aligned.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "calc/schedule.h"
#include "calc/schedule_presentation.h"
#include "calc/utf8.h"

namespace veltrane {
namespace {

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

}  // namespace

std::string ScheduleText(const PaymentSchedule& schedule, const Locale& locale) {
  return ScheduleText(schedule, locale, {});
}

std::string ScheduleText(const PaymentSchedule& schedule, const Locale& locale,
                         const std::vector<SummaryLine>& more) {
  // The schedule is borrowed for this call only.
  const SchedulePresentation presentation(std::shared_ptr<const PaymentSchedule>(std::shared_ptr<void>(), &schedule),
                                          locale);
  std::vector<SummaryLine> summary = presentation.Summary();
  summary.insert(summary.end(), more.begin(), more.end());
  std::string out = presentation.Heading() + "\n";
  std::size_t label_width = 0, value_width = 0;
  for (const SummaryLine& line : summary) {
    label_width = std::max(label_width, Width(line.label));
    value_width = std::max(value_width, Width(line.value));
  }
  for (const SummaryLine& line : summary) {
    out += line.label;
    out.append(label_width - Width(line.label) + 2, ' ');
    AppendPadded(out, line.value, value_width);
    out += '\n';
  }
  out += '\n';

  // Every cell first, to know each column's width; a year's text once for its months.
  std::vector<std::array<std::string, kScheduleColumnCount>> cells(presentation.row_count());
  std::array<std::size_t, kScheduleColumnCount> widths{};
  for (std::size_t c = 0; c < kScheduleColumnCount; ++c)
    widths[c] = Width(SchedulePresentation::ColumnHeading(static_cast<ScheduleColumn>(c)));
  for (std::size_t r = 0; r < cells.size(); ++r) {
    for (std::size_t c = 0; c < kScheduleColumnCount; ++c) {
      const auto column = static_cast<ScheduleColumn>(c);
      const bool same_year = column == ScheduleColumn::kYear && r > 0 &&
                             YearOfMonth(schedule.rows[r].month) == YearOfMonth(schedule.rows[r - 1].month);
      cells[r][c] = same_year ? cells[r - 1][c] : presentation.CellText(r, column);
      widths[c] = std::max(widths[c], Width(cells[r][c]));
    }
  }
  const auto append_line = [&out, &widths](const auto& text_of) {
    for (std::size_t c = 0; c < kScheduleColumnCount; ++c) {
      if (c > 0) out += "  ";
      AppendPadded(out, std::string(text_of(c)), widths[c]);
    }
    out += '\n';
  };
  append_line([](std::size_t c) { return SchedulePresentation::ColumnHeading(static_cast<ScheduleColumn>(c)); });
  for (const auto& line : cells) append_line([&line](std::size_t c) { return line[c]; });
  return out;
}

}  // namespace veltrane
