#include "calc/date.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "calc/internal/icu_bridge.h"
#include "calc/internal/number_reader.h"
#include "calc/utf8.h"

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
  // Longer text passes, so that ReadIsoDate can use the first seven characters; the callers check
  // the full length.
  if (text.size() < 7 || text[4] != '-') return {-1, -1};
  return {DigitsAt(text, 0, 4), DigitsAt(text, 5, 2)};
}

void AppendDigits(std::string& out, int value, int count) {
  char digits[4];
  // Fills from the right with leading zeros, so the year 27 in 4 places gives 0027. The buffer
  // limits count to 4.
  for (int i = count - 1; i >= 0; --i, value /= 10) digits[i] = static_cast<char>('0' + value % 10);
  out.append(digits, static_cast<std::size_t>(count));
}

// A written date taken apart: its runs of digits (as values, each with its
// count of digits) and the text between them, blanks and bidirectional marks
// left out.
struct DatePieces {
  std::vector<std::u32string> digits;   // each run's digits, '0' to '9'
  std::vector<std::u32string> between;  // digits.size() + 1 texts: before, between, after
};

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x202F || c == 0x2009; }

// The digit c is, 0 to 9, in ASCII or the locale's digits; -1 for any other character.
int DigitValue(char32_t c, const NumberSymbols& symbols) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  for (std::size_t i = 0; i < 10; ++i)
    if (c == symbols.digits[i] || c == symbols.native_digits[i]) return static_cast<int>(i);
  return -1;
}

DatePieces PiecesOfText(std::u32string_view text, const NumberSymbols& symbols) {
  // Before the k-th run of digits starts, `between` holds the k + 1 texts before it.
  DatePieces pieces;
  pieces.between.emplace_back();
  bool in_digits = false;
  for (char32_t c : text) {
    const int digit = DigitValue(c, symbols);
    const bool skipped = IsBlank(c) || IsBidiMark(c);
    if (digit < 0 || skipped) {
      if (pieces.between.size() == pieces.digits.size()) pieces.between.emplace_back();
      if (!skipped) pieces.between.back() += c;
      in_digits = false;
      continue;
    }
    if (!in_digits) {
      if (pieces.between.size() == pieces.digits.size()) pieces.between.emplace_back();
      pieces.digits.emplace_back();
    }
    in_digits = true;
    pieces.digits.back() += static_cast<char32_t>(U'0' + digit);
  }
  if (pieces.between.size() == pieces.digits.size()) pieces.between.emplace_back();
  return pieces;
}

// The locale's pattern ("M/d/yyyy") as the order of its fields ("Mdy") and
// the literal text before, between and after them, blanks and marks left out.
struct DateOrder {
  std::u32string fields;
  std::vector<std::u32string> between;
};

DateOrder OrderOfPattern(std::u32string_view pattern) {
  DateOrder order;
  order.between.emplace_back();
  bool quoted = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char32_t c = pattern[i];
    if (c == U'\'') {
      if (i + 1 < pattern.size() && pattern[i + 1] == U'\'') {
        order.between.back() += c;
        ++i;
      } else {
        quoted = !quoted;
      }
      continue;
    }
    if (!quoted && (c == U'y' || c == U'M' || c == U'd')) {
      if (order.fields.empty() || order.fields.back() != c || order.between.back().size() > 0) {
        order.fields += c;
        order.between.emplace_back();
      }
      continue;
    }
    if (!IsBlank(c) && !IsBidiMark(c)) order.between.back() += c;
  }
  return order;
}

int Value(std::u32string_view digits) {
  int value = 0;
  for (char32_t c : digits) value = std::min(value * 10 + static_cast<int>(c - U'0'), 100000);
  return value;
}

[[noreturn]] void RefuseDate(ErrorCode code, Entry entry, std::string_view text, const std::string& example) {
  ThrowError(code, entry, text, example);
}

bool IsIsoDateForm(std::string_view text) {
  return text.size() == 10 && text[4] == '-' && text[7] == '-' && DigitsAt(text, 0, 4) >= 0 &&
         DigitsAt(text, 5, 2) >= 0 && DigitsAt(text, 8, 2) >= 0;
}

}  // namespace

bool LastPaymentDate(Date first, PaymentStep step, std::int64_t number, Date& last) {
  const std::int64_t steps = number - 1;
  switch (step.unit) {
    case PaymentStep::Unit::kDays: {
      const std::int64_t day = DayIndex(first) + steps * step.count;
      if (day > DayIndex({kLastYear, 12, 31})) return false;
      last = DateOfDayIndex(static_cast<std::int32_t>(day));
      return true;
    }
    case PaymentStep::Unit::kHalfMonths: {
      const bool starts_later = first.day > 15;
      const std::int64_t halves = steps + (starts_later ? 1 : 0);
      const std::int64_t month = MonthIndex(MonthOf(first)) + halves / 2;
      if (month > MonthIndex({kLastYear, 12})) return false;
      const auto year = static_cast<int>(month / kMonthsAYear) + 1;
      const auto month_of_year = static_cast<int>(month % kMonthsAYear) + 1;
      const int earlier = EarlierDayOfTwo(first);
      const int day = ClampedDay(year, month_of_year, halves % 2 == 1 ? earlier + 15 : earlier);
      last = {static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month_of_year),
              static_cast<std::uint8_t>(day)};
      return true;
    }
    case PaymentStep::Unit::kMonths: break;
  }
  const std::int64_t month = MonthIndex(MonthOf(first)) + steps * step.count;
  if (month > MonthIndex({kLastYear, 12})) return false;
  const auto year = static_cast<int>(month / kMonthsAYear) + 1;
  const auto month_of_year = static_cast<int>(month % kMonthsAYear) + 1;
  last = {static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month_of_year),
          static_cast<std::uint8_t>(ClampedDay(year, month_of_year, first.day))};
  return true;
}

Date FirstPaymentAfter(Date today) {
  if (today.month == 12) return {static_cast<std::int16_t>(today.year + 1), 1, 1};
  return {today.year, static_cast<std::uint8_t>(today.month + 1), 1};
}

bool LooksLikeIsoMonth(std::string_view text) {
  const auto [year, month] = YearAndMonthAt(text);
  // Checks the form only: 2027-13 passes here, and ReadIsoMonth rejects it.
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
  // The length is tested first, so that text[7] and both day digits exist.
  const int day = text.size() == 10 && text[7] == '-' ? DigitsAt(text, 8, 2) : -1;
  if (!IsValidDate(year, month, day)) ThrowError(ErrorCode::kNotADate, entry, text);
  return {static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day)};
}

Date ReadDate(std::string_view text, const Locale& locale, Entry entry) {
  const DateFormatter& formatter = locale.date_formatter();
  const std::string example = formatter.Format(2027, 3, 15);
  const std::optional<std::u32string> decoded = DecodeUtf8(text);
  if (!decoded) RefuseDate(ErrorCode::kNotADate, entry, text, example);
  std::u32string plain;
  for (char32_t c : *decoded)
    if (!IsBidiMark(c)) plain += WithoutFullWidth(c);
  const std::size_t first = plain.find_first_not_of(U" \t\u00A0\u202F\u2009");
  if (first == std::u32string::npos) RefuseDate(ErrorCode::kEmpty, entry, text, example);
  const std::size_t last = plain.find_last_not_of(U" \t\u00A0\u202F\u2009");
  plain = plain.substr(first, last - first + 1);
  const NumberSymbols& symbols = locale.number_symbols();
  // ISO 8601's form, which no locale's own short date has but for the
  // locales that write dates so (2027-03-15 in sv_SE), in ASCII digits or
  // the locale's own ("٢٠٢٧-٠٣-١٥" in ar_EG); a day that form names and the
  // calendar has not is refused as such.
  std::u32string in_ascii_digits;
  for (const char32_t c : plain) {
    const int digit = DigitValue(c, symbols);
    in_ascii_digits += digit < 0 ? c : static_cast<char32_t>(U'0' + digit);
  }
  const std::string trimmed = EncodeUtf8(in_ascii_digits);
  if (IsIsoDateForm(trimmed)) {
    const auto [year, month] = YearAndMonthAt(trimmed);
    const int day = DigitsAt(trimmed, 8, 2);
    if (!IsValidDate(year, month, day)) RefuseDate(ErrorCode::kNoSuchDay, entry, text, example);
    return {static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month),
            static_cast<std::uint8_t>(day)};
  }

  const DatePieces pieces = PiecesOfText(plain, symbols);
  const DateOrder order = OrderOfPattern(DecodeUtf8Lenient(formatter.pattern()));
  if (pieces.digits.size() != 3 || order.fields.size() != 3)
    RefuseDate(ErrorCode::kNotADate, entry, text, example);
  // The locale's separators between the fields; before and after them its
  // text (a trailing "." or "г.") may be left out.
  // A month or a day of more than two digits is a year elsewhere: another order.
  bool as_the_locale_writes = pieces.between[1] == order.between[1] && pieces.between[2] == order.between[2];
  for (const std::size_t end : {std::size_t{0}, std::size_t{3}})
    if (!pieces.between[end].empty() && pieces.between[end] != order.between[end])
      as_the_locale_writes = false;
  for (std::size_t i = 0; i < 3; ++i)
    if (order.fields[i] != U'y' && pieces.digits[i].size() > 2) as_the_locale_writes = false;
  if (as_the_locale_writes) {
    int year = 0, month = 0, day = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      const std::u32string& digits = pieces.digits[i];
      switch (order.fields[i]) {
        case U'y':
          // Four digits at the least: a Buddhist year after 9457 has five.
          if (digits.size() < 4) RefuseDate(ErrorCode::kShortYear, entry, text, example);
          year = Value(digits);
          break;
        case U'M': month = Value(digits); break;
        default: day = Value(digits); break;
      }
    }
    if (month == 0 || day == 0) RefuseDate(ErrorCode::kNoSuchDay, entry, text, example);
    const DateFormatter::GregorianDay gregorian = formatter.FromCalendarFields(year, month, day);
    if (!gregorian.ok) RefuseDate(ErrorCode::kNoSuchDay, entry, text, example);
    // A day after 9999 is past the dates written here, which is what is said.
    if (gregorian.year > kLastYear) RefuseDate(ErrorCode::kDatesBeyondRange, entry, text, example);
    if (!IsValidDate(gregorian.year, gregorian.month, gregorian.day))
      RefuseDate(ErrorCode::kNotADate, entry, text, example);
    return {static_cast<std::int16_t>(gregorian.year), static_cast<std::uint8_t>(gregorian.month),
            static_cast<std::uint8_t>(gregorian.day)};
  }
  // Another form: a date it could be read as in more than one order is
  // named as such; any other is simply not written as this locale writes dates.
  std::size_t year_at = 3;
  for (std::size_t i = 0; i < 3; ++i)
    if (pieces.digits[i].size() == 4) year_at = year_at == 3 ? i : 4;
  if (year_at < 3) {
    std::array<int, 2> others{};
    std::size_t k = 0;
    for (std::size_t i = 0; i < 3; ++i)
      if (i != year_at) others[k++] = pieces.digits[i].size() <= 2 ? Value(pieces.digits[i]) : 0;
    const int year = Value(pieces.digits[year_at]);
    if (others[0] != others[1] && IsValidDate(year, others[0], others[1]) &&
        IsValidDate(year, others[1], others[0]))
      RefuseDate(ErrorCode::kAmbiguousDate, entry, text, example);
  }
  RefuseDate(ErrorCode::kNotADate, entry, text, example);
}

std::string IsoYearText(int year) {
  std::string text;
  AppendDigits(text, year, 4);
  return text;
}

std::string IsoMonthText(YearMonth month) {
  std::string text = IsoYearText(month.year);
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
  // Clamped to the years Date supports before narrowing to 16 bits.
  const int year = std::clamp(today.year, kFirstYear, kLastYear);
  return {static_cast<std::int16_t>(year), static_cast<std::uint8_t>(today.month),
          static_cast<std::uint8_t>(today.day)};
}

}  // namespace veltrane
