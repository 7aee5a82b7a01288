// The schedule as CSV for a spreadsheet in any locale: ASCII figures, "." as
// the decimal point, no grouping, CRLF after every record (RFC 4180).
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/minor_unit.h"
#include "calc/schedule.h"

namespace veltrane {
namespace {

// The longest record: a month and a year of a sign and 10 digits, four
// amounts of a sign, 15 integer digits, a point and 4 decimals, 5 commas and CRLF.
constexpr std::size_t kLongestRecord = 2 * 11 + 4 * 21 + 5 + 2;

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

// The amount with exactly `digits` decimals: it is a whole number of the
// smallest unit, so nothing is cut off.
char* WriteAmount(char* out, Currency amount, int digits, std::uint64_t unit, std::uint64_t per_whole) {
  if (amount.count() < 0) *out++ = '-';
  const std::uint64_t units = Magnitude(amount.count()) / unit;
  out = WriteWhole(out, units / per_whole);
  if (digits > 0) {
    *out++ = '.';
    std::uint64_t decimals = units % per_whole;
    for (int i = digits - 1; i >= 0; --i, decimals /= 10) out[i] = static_cast<char>('0' + decimals % 10);
    out += digits;
  }
  return out;
}

}  // namespace

std::string ScheduleCsv(const PaymentSchedule& schedule) {
  std::string csv;
  const std::string_view columns[] = {"Payment", "Interest", "Principal", "Balance"};
  csv += "Month,Year";
  for (std::string_view column : columns) {
    csv += ',';
    AppendField(csv, std::string(column) + " (" + schedule.currency_code + ")");
  }
  csv += "\r\n";

  const int digits = std::clamp(schedule.currency_digits, 0, 4);
  const auto unit = static_cast<std::uint64_t>(CountsPerMinorUnit(digits));
  const auto per_whole = static_cast<std::uint64_t>(Currency::kCountsPerUnit) / unit;
  const std::size_t header = csv.size();
  csv.resize(header + schedule.rows.size() * kLongestRecord);
  char* out = csv.data() + header;
  for (const ScheduleRow& row : schedule.rows) {
    out = WriteWhole(out, row.month);
    *out++ = ',';
    out = WriteWhole(out, static_cast<std::int32_t>((std::int64_t{row.month} + 11) / 12));
    for (Currency amount : {row.payment, row.interest, row.principal, row.balance}) {
      *out++ = ',';
      out = WriteAmount(out, amount, digits, unit, per_whole);
    }
    *out++ = '\r';
    *out++ = '\n';
  }
  csv.resize(static_cast<std::size_t>(out - csv.data()));
  return csv;
}

}  // namespace veltrane
