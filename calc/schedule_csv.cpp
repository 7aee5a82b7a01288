// The schedule as CSV for a spreadsheet in any locale: ASCII figures, "." as
// the decimal point, no grouping, dates in ISO 8601, CRLF after every record
// (RFC 4180).
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "calc/home_costs.h"
#include "calc/internal/minor_unit.h"
#include "calc/schedule.h"
#include "calc/schedule_column.h"

namespace veltrane {
namespace {

// The longest record: a month and a year of a sign and 10 digits, a date of
// 10 characters, five amounts of a sign, 15 integer digits, a point and 4
// decimals, 7 commas and CRLF.
constexpr std::size_t kLongestRecord = 2 * 11 + 10 + 5 * 21 + 7 + 2;
// A home cost's field: a comma and an amount.
constexpr std::size_t kLongestAmount = 1 + 21;

// A field as RFC 4180 writes it: in quotes, with quotes doubled, where it
// holds a comma, a quote or a line break.
void AppendField(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

template <typename Integer>
char* WriteWhole(char* out, Integer value) {
  return std::to_chars(out, out + 20, value).ptr;
}

// The amount with exactly kDigits decimals: it is a whole number of the
// smallest unit, so nothing is cut off. The digits are a constant so that the
// divisions by powers of ten are cheap.
template <int kDigits>
char* WriteAmount(char* out, Currency amount) {
  constexpr auto kUnit = static_cast<std::uint64_t>(CountsPerMinorUnit(kDigits));
  constexpr std::uint64_t kPerWhole = static_cast<std::uint64_t>(Currency::kCountsPerUnit) / kUnit;
  if (amount.count() < 0) *out++ = '-';
  const std::uint64_t units = Magnitude(amount.count()) / kUnit;
  out = WriteWhole(out, units / kPerWhole);
  if constexpr (kDigits > 0) {
    *out++ = '.';
    std::uint64_t decimals = units % kPerWhole;
    for (int i = kDigits - 1; i >= 0; --i, decimals /= 10) out[i] = static_cast<char>('0' + decimals % 10);
    out += kDigits;
  }
  return out;
}

// "2027-01-31": four digits of year, two of month and two of day.
char* WriteDate(char* out, Date date) {
  unsigned year = static_cast<unsigned>(date.year);
  for (int i = 3; i >= 0; --i, year /= 10) out[i] = static_cast<char>('0' + year % 10);
  out[4] = '-';
  out[5] = static_cast<char>('0' + date.month / 10);
  out[6] = static_cast<char>('0' + date.month % 10);
  out[7] = '-';
  out[8] = static_cast<char>('0' + date.day / 10);
  out[9] = static_cast<char>('0' + date.day % 10);
  return out + 10;
}

// A typical record's length, to reserve room for all of them; longer ones
// grow the text as appending does.
constexpr std::size_t kTypicalRecord = 64;

// Each row's fields, then, where `costs` is given, its home costs in `cost_columns`.
template <int kDigits>
void AppendRecords(std::string& csv, const std::vector<ScheduleRow>& rows, int payments_a_year,
                   const HomeCostSchedule* costs = nullptr,
                   const std::vector<HomeCostColumn>& cost_columns = {}) {
  // Each record is written into a buffer of the longest record's size and
  // appended: the text's pages are touched only as far as it is written,
  // where making room for the longest records would zero three times that.
  std::array<char, kLongestRecord + kHomeCostColumnCount * kLongestAmount> record;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ScheduleRow& row = rows[i];
    char* out = record.data();
    bool first = true;
    ForEachCell(
        row,
        [&](const auto& value) {
          using Value = std::decay_t<decltype(value)>;
          if (!first) *out++ = ',';
          first = false;
          if constexpr (std::is_same_v<Value, Date>) out = WriteDate(out, value);
          else if constexpr (std::is_same_v<Value, Currency>) out = WriteAmount<kDigits>(out, value);
          else out = WriteWhole(out, value);
        },
        payments_a_year);
    if (costs != nullptr) {
      const HomeCostRow row_costs = costs->Row(row, i);
      for (HomeCostColumn column : cost_columns) {
        *out++ = ',';
        out = WriteAmount<kDigits>(out, HomeCostCellValue(row_costs, column));
      }
    }
    *out++ = '\r';
    *out++ = '\n';
    csv.append(record.data(), static_cast<std::size_t>(out - record.data()));
  }
}

}  // namespace

std::string ScheduleCsv(const PaymentSchedule& schedule) { return ScheduleCsv(schedule, HomeCostSchedule()); }

std::string ScheduleCsv(const PaymentSchedule& schedule, const HomeCostSchedule& costs) {
  std::string csv;
  const std::string_view columns[] = {"Payment", "Extra", "Interest", "Principal", "Balance"};
  const std::vector<HomeCostColumn> cost_columns = HomeCostColumns(costs.costs);
  // Numbered by month where the payments are monthly, else by payment.
  csv += schedule.frequency == Frequency::kMonthly ? "Month,Date,Year" : "Payment,Date,Year";
  const auto heading = [&](std::string_view column) {
    csv += ',';
    AppendField(csv, std::string(column) + " (" + schedule.currency_code + ")");
  };
  for (std::string_view column : columns) heading(column);
  for (HomeCostColumn column : cost_columns) heading(HomeCostColumnHeading(column));
  csv += "\r\n";

  csv.reserve(csv.size() + schedule.rows.size() * (kTypicalRecord + cost_columns.size() * kLongestAmount));
  const HomeCostSchedule* with = cost_columns.empty() ? nullptr : &costs;
  const int payments_a_year = PaymentsAYear(schedule.frequency);
  switch (std::clamp(schedule.currency_digits, 0, 4)) {
    case 0: AppendRecords<0>(csv, schedule.rows, payments_a_year, with, cost_columns); break;
    case 1: AppendRecords<1>(csv, schedule.rows, payments_a_year, with, cost_columns); break;
    case 2: AppendRecords<2>(csv, schedule.rows, payments_a_year, with, cost_columns); break;
    case 3: AppendRecords<3>(csv, schedule.rows, payments_a_year, with, cost_columns); break;
    default: AppendRecords<4>(csv, schedule.rows, payments_a_year, with, cost_columns); break;
  }
  return csv;
}

std::string ScheduleYearsCsv(const PaymentSchedule& schedule, YearGrouping grouping) {
  return ScheduleYearsCsv(schedule, HomeCostSchedule(), grouping);
}

std::string ScheduleYearsCsv(const PaymentSchedule& schedule, const HomeCostSchedule& costs,
                             YearGrouping grouping) {
  std::string csv = "Year,Payments";
  const auto heading = [&](std::string_view column) {
    csv += ',';
    AppendField(csv, std::string(column) + " (" + schedule.currency_code + ")");
  };
  for (std::string_view column : {"Interest", "Principal", "Extra", "Balance"}) heading(column);
  const std::vector<HomeCostColumn> cost_columns = HomeCostColumns(costs.costs);
  for (HomeCostColumn column : cost_columns) heading(HomeCostColumnHeading(column));
  csv += "\r\n";
  const std::vector<YearRow> years = ScheduleYears(schedule, grouping);
  const std::vector<HomeCostRow> year_costs =
      cost_columns.empty() ? std::vector<HomeCostRow>() : HomeCostYears(costs, schedule, grouping);
  std::vector<char> record(kLongestRecord + cost_columns.size() * kLongestAmount);
  const auto write_amount = [digits = std::clamp(schedule.currency_digits, 0, 4)](char* out,
                                                                                  Currency amount) {
    switch (digits) {
      case 0: return WriteAmount<0>(out, amount);
      case 1: return WriteAmount<1>(out, amount);
      case 2: return WriteAmount<2>(out, amount);
      case 3: return WriteAmount<3>(out, amount);
      default: return WriteAmount<4>(out, amount);
    }
  };
  for (std::size_t y = 0; y < years.size(); ++y) {
    const YearRow& year = years[y];
    // A calendar year in four digits, as the dates have it: "0099-12-01" is in 0099.
    char* out = record.data();
    if (grouping == YearGrouping::kCalendarYear) {
      const std::string digits = IsoYearText(year.year);
      out = std::copy(digits.begin(), digits.end(), out);
    } else {
      out = WriteWhole(out, year.year);
    }
    *out++ = ',';
    out = WriteWhole(out, year.payments);
    for (Currency amount : {year.interest, year.principal, year.extra, year.balance}) {
      *out++ = ',';
      out = write_amount(out, amount);
    }
    for (HomeCostColumn column : cost_columns) {
      *out++ = ',';
      out = write_amount(out, HomeCostCellValue(year_costs[y], column));
    }
    csv.append(record.data(), out);
    csv += "\r\n";
  }
  return csv;
}

}  // namespace veltrane
