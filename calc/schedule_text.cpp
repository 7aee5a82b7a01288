// The schedule as a table for a terminal: its presentation's heading and
// summary, then a row a payment, every column right-aligned: the
// presentation's columns, with each payment's date after the month and, in a
// plan with extras, its extra after the payment.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "calc/home_cost_presentation.h"
#include "calc/schedule.h"
#include "calc/schedule_presentation.h"
#include "calc/utf8.h"

namespace veltrane {
namespace {

// How many columns of a terminal a text takes: a code point each, two for
// the fullwidth forms (the yen sign "￥"), none for the marks and isolates
// that only steer the direction of the text, which the terminal is not shown.
std::size_t Width(std::string_view text) {
  std::size_t width = 0;
  for (char32_t c : DecodeUtf8Lenient(text)) {
    if (IsBidiMark(c) || (c >= 0x2066 && c <= 0x2069)) continue;
    width += (c >= 0xFF01 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ? 2 : 1;
  }
  return width;
}

void AppendPadded(std::string& out, const std::string& text, std::size_t width) {
  out.append(width - std::min(width, Width(text)), ' ');
  out += text;
}

// The summary's lines, each label at the left, each value at the right of
// its column; a value of its own ends where the last column does.
std::string SummaryText(const std::vector<SummaryTextLine>& summary) {
  std::size_t label_width = 0, last_width = 0, before_width = 0, alone_width = 0;
  for (const SummaryTextLine& line : summary) {
    label_width = std::max(label_width, Width(line.label));
    if (line.values.size() == 1) alone_width = std::max(alone_width, Width(line.values[0]));
    if (line.values.size() < 2) continue;
    before_width = std::max(before_width, Width(line.values[0]));
    last_width = std::max(last_width, Width(line.values[1]));
  }
  // Two columns two blanks apart, wide enough for the values of their own.
  const std::size_t columns_width = last_width == 0 ? 0 : before_width + 2 + last_width;
  if (alone_width > columns_width && last_width != 0) before_width += alone_width - columns_width;
  const std::size_t values_width = std::max(alone_width, columns_width);
  std::string out;
  for (const SummaryTextLine& line : summary) {
    std::string text = line.label;
    text.append(label_width - Width(line.label) + 2, ' ');
    if (line.values.size() == 1) AppendPadded(text, line.values[0], values_width);
    if (line.values.size() >= 2) {
      AppendPadded(text, line.values[0], before_width);
      text += "  ";
      AppendPadded(text, line.values[1], last_width);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text + '\n';
  }
  return out;
}

// The heading's line, then a line a row, each column padded to its width
// and two spaces between columns.
template <typename HeadingOf>
void AppendTable(std::string& out, const HeadingOf& heading,
                 const std::vector<std::vector<std::string>>& cells, const std::vector<std::size_t>& widths) {
  const auto append_line = [&out, &widths](const auto& text_of) {
    for (std::size_t c = 0; c < widths.size(); ++c) {
      if (c > 0) out += "  ";
      AppendPadded(out, std::string(text_of(c)), widths[c]);
    }
    out += '\n';
  };
  append_line(heading);
  for (const auto& line : cells) append_line([&line](std::size_t c) { return line[c]; });
}

}  // namespace

std::string ScheduleText(const PaymentSchedule& schedule, const Locale& locale) {
  const SchedulePresentation presentation(
      std::shared_ptr<const PaymentSchedule>(std::shared_ptr<void>(), &schedule), locale);
  return ScheduleText(schedule, locale, presentation.Summary());
}

std::string ScheduleText(const PaymentSchedule& schedule, const Locale& locale,
                         const std::vector<SummaryLine>& summary) {
  std::vector<SummaryTextLine> lines;
  lines.reserve(summary.size());
  for (const SummaryLine& line : summary) lines.push_back({line.label, {line.value}});
  return ScheduleText(schedule, locale, lines);
}

std::string ScheduleText(const PaymentSchedule& schedule, const Locale& locale,
                         const std::vector<SummaryTextLine>& summary) {
  return ScheduleText(schedule, locale, summary, nullptr);
}

std::string ScheduleText(const PaymentSchedule& schedule, const Locale& locale,
                         const std::vector<SummaryTextLine>& summary,
                         const HomeCostPresentation* home_costs) {
  // The schedule is borrowed for this call only.
  const SchedulePresentation presentation(
      std::shared_ptr<const PaymentSchedule>(std::shared_ptr<void>(), &schedule), locale);
  std::string out = presentation.Heading() + "\n" + SummaryText(summary);
  out += '\n';
  out += SchedulePresentation::DatesNote(schedule.frequency);
  out += "\n\n";

  // Every cell first, to know each column's width; a year's text once for its months.
  // Then the home costs' after them.
  const std::vector<ScheduleColumn>& columns = presentation.Columns();
  const std::vector<HomeCostColumn> cost_columns =
      home_costs != nullptr ? home_costs->Columns() : std::vector<HomeCostColumn>();
  const std::size_t count = columns.size() + cost_columns.size();
  const auto heading = [&](std::size_t c) {
    return c < columns.size() ? SchedulePresentation::ColumnHeading(columns[c], schedule.frequency)
                              : HomeCostPresentation::ColumnHeading(cost_columns[c - columns.size()]);
  };
  std::vector<std::vector<std::string>> cells(presentation.row_count(), std::vector<std::string>(count));
  std::vector<std::size_t> widths(count);
  for (std::size_t c = 0; c < count; ++c) widths[c] = Width(heading(c));
  for (std::size_t r = 0; r < cells.size(); ++r) {
    for (std::size_t c = 0; c < count; ++c) {
      if (c >= columns.size()) {
        cells[r][c] = home_costs->CellText(r, cost_columns[c - columns.size()]);
      } else {
        const bool same_year = columns[c] == ScheduleColumn::kYear && r > 0 &&
                               YearOfPayment(schedule, schedule.rows[r].month) ==
                                   YearOfPayment(schedule, schedule.rows[r - 1].month);
        cells[r][c] = same_year ? cells[r - 1][c] : presentation.CellText(r, columns[c]);
      }
      widths[c] = std::max(widths[c], Width(cells[r][c]));
    }
  }
  AppendTable(out, heading, cells, widths);
  return out;
}

std::string ScheduleYearsText(const PaymentSchedule& schedule, const Locale& locale, YearGrouping grouping) {
  return ScheduleYearsText(schedule, locale, grouping, nullptr);
}

std::string ScheduleYearsText(const PaymentSchedule& schedule, const Locale& locale, YearGrouping grouping,
                              const HomeCostPresentation* home_costs) {
  const SchedulePresentation presentation(
      std::shared_ptr<const PaymentSchedule>(std::shared_ptr<void>(), &schedule), locale);
  const std::vector<YearColumn> columns = presentation.YearColumns();
  const std::vector<YearRow> years = presentation.Years(grouping);
  // The home costs' columns after the years' own.
  const std::vector<HomeCostColumn> cost_columns =
      home_costs != nullptr ? home_costs->Columns() : std::vector<HomeCostColumn>();
  const std::vector<HomeCostRow> year_costs =
      cost_columns.empty() ? std::vector<HomeCostRow>() : home_costs->Years(grouping);
  const std::size_t count = columns.size() + cost_columns.size();
  const auto heading = [&](std::size_t c) {
    return c < columns.size() ? SchedulePresentation::YearColumnHeading(columns[c])
                              : HomeCostPresentation::ColumnHeading(cost_columns[c - columns.size()]);
  };
  std::vector<std::vector<std::string>> cells(years.size(), std::vector<std::string>(count));
  std::vector<std::size_t> widths(count);
  for (std::size_t c = 0; c < count; ++c) widths[c] = Width(heading(c));
  for (std::size_t r = 0; r < years.size(); ++r) {
    for (std::size_t c = 0; c < count; ++c) {
      cells[r][c] = c < columns.size()
                        ? presentation.YearCellText(years[r], columns[c], grouping)
                        : home_costs->YearCellText(year_costs[r], cost_columns[c - columns.size()]);
      widths[c] = std::max(widths[c], Width(cells[r][c]));
    }
  }
  std::string out = presentation.YearsHeading(grouping) + "\n\n";
  AppendTable(out, heading, cells, widths);
  return out;
}

}  // namespace veltrane
