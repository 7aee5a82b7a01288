#include "calc/date.h"

#include <algorithm>
#include <array>

#include "calc/icu_bridge.h"

namespace veltrane {
namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The number the ASCII digits text[from, from + count) write, or -1 where one is not a digit.
int DigitsAt(std::string_view text, std::size_t from, std::size_t count) {
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (!IsAsciiDigit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// "YYYY-MM" at the start of the text: the year and the month as written, or -1s.
std::array<int, 2> YearAndMonthAt(std::string_view text) {
  if (text.size() < 7 || text[4] != '-') return {-1, -1};
  return {DigitsAt(text, 0, 4), DigitsAt(text, 5, 2)};
}

void AppendDigits(std::string& out, int value, int count) {
  char digits[4];
  for (int i = count - 1; i >= 0; --i, value /= 10) digits[i] = static_cast<char>('0' + value % 10);
  out.append(digits, static_cast<std::size_t>(count));
}

}  // namespace

Date FirstPaymentAfter(Date today) {
  if (today.month == 12) return {static_cast<std::int16_t>(today.year + 1), 1, 1};
  return {today.year, static_cast<std::uint8_t>(today.month + 1), 1};
}

bool LooksLikeIsoMonth(std::string_view text) {
  const auto [year, month] = YearAndMonthAt(text);
  return text.size() == 7 && year >= 0 && month >= 0;
}

YearMonth ReadIsoMonth(std::string_view text, Entry entry) {
  const auto [year, month] = YearAndMonthAt(text);
  if (text.size() != 7 || year < kFirstYear || month < 1 || month > 12)
    ThrowError(ErrorCode::kNotADate, entry, text);
  return {static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month)};
}

Date ReadIsoDate(std::string_view text, Entry entry) {
  const auto [year, month] = YearAndMonthAt(text);
  const int day = text.size() == 10 && text[7] == '-' ? DigitsAt(text, 8, 2) : -1;
  if (!IsValidDate(year, month, day)) ThrowError(ErrorCode::kNotADate, entry, text);
  return {static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day)};
}

std::string IsoMonthText(YearMonth month) {
  std::string text;
  AppendDigits(text, month.year, 4);
  text += '-';
  AppendDigits(text, month.month, 2);
  return text;
}

std::string IsoDateText(Date date) {
  std::string text = IsoMonthText(MonthOf(date));
  text += '-';
  AppendDigits(text, date.day, 2);
  return text;
}

std::string ShortDateText(Date date, const Locale& locale) {
  return locale.date_formatter().Format(date.year, date.month, date.day);
}

Date LocalToday() {
  const CivilDate today = TodayInDefaultTimeZone();
  const int year = std::clamp(today.year, kFirstYear, kLastYear);
  return {static_cast<std::int16_t>(year), static_cast<std::uint8_t>(today.month),
          static_cast<std::uint8_t>(today.day)};
}

}  // namespace veltrane
