// The schedule as a table for a terminal: its presentation's heading and
// summary, then a row a month, every column right-aligned: the
// presentation's columns, with each payment's date after the month and, in a
// plan with extras, its extra after the payment.
#include <algorithm>
#include <functional>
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

// A column of the terminal's table: its heading and a row's text.
struct TerminalColumn {
  std::string heading;
  std::function<std::string(std::size_t)> text;
  bool is_year = false;
};

std::vector<TerminalColumn> TerminalColumns(const SchedulePresentation& presentation) {
  std::vector<TerminalColumn> columns;
  for (int c = 0; c < kScheduleColumnCount; ++c) {
    const auto column = static_cast<ScheduleColumn>(c);
    columns.push_back({std::string(SchedulePresentation::ColumnHeading(column)),
                       [&presentation, column](std::size_t row) { return presentation.CellText(row, column); },
                       column == ScheduleColumn::kYear});
    if (column == ScheduleColumn::kMonth)
      columns.push_back({"Date", [&presentation](std::size_t row) { return presentation.DateText(row); }});
    if (column == ScheduleColumn::kPayment && presentation.HasExtras())
      columns.push_back({"Extra", [&presentation](std::size_t row) { return presentation.ExtraText(row); }});
  }
  return columns;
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
  out += "\n" + std::string(SchedulePresentation::DatesNote()) + "\n\n";

  // Every cell first, to know each column's width; a year's text once for its months.
  const std::vector<TerminalColumn> columns = TerminalColumns(presentation);
  std::vector<std::vector<std::string>> cells(presentation.row_count(), std::vector<std::string>(columns.size()));
  std::vector<std::size_t> widths(columns.size());
  for (std::size_t c = 0; c < columns.size(); ++c) widths[c] = Width(columns[c].heading);
  for (std::size_t r = 0; r < cells.size(); ++r) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const bool same_year = columns[c].is_year && r > 0 &&
                             YearOfMonth(schedule.rows[r].month) == YearOfMonth(schedule.rows[r - 1].month);
      cells[r][c] = same_year ? cells[r - 1][c] : columns[c].text(r);
      widths[c] = std::max(widths[c], Width(cells[r][c]));
    }
  }
  const auto append_line = [&out, &widths](const auto& text_of) {
    for (std::size_t c = 0; c < widths.size(); ++c) {
      if (c > 0) out += "  ";
      AppendPadded(out, std::string(text_of(c)), widths[c]);
    }
    out += '\n';
  };
  append_line([&columns](std::size_t c) { return columns[c].heading; });
  for (const auto& line : cells) append_line([&line](std::size_t c) { return line[c]; });
  return out;
}

}  // namespace veltrane
