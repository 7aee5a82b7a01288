// Calendar dates of the payments: a plain year, month and day in the
// Gregorian calendar, months counted from a first payment, and the two ways a
// date is written: ISO 8601 for files and options, the locale's short date
// for people.
//
//   PaymentCalendar from {2027, 1, 31}: 2027-01-31, 2027-02-28 (the month's
//     last day where it is shorter), 2027-03-31 (the first payment's day again)
//   PaymentCalendar from {2027, 12, 29}: 2027-12-29, 2028-01-29, 2028-02-29
//   FirstPaymentAfter({2026, 12, 18}) == {2027, 1, 1}   the first of the next month
//   ReadIsoDate("2027-01-31", kFirstPaymentDate) == {2027, 1, 31}; "2027-1-31" and "2027-02-30" throw
//   IsoDateText({2027, 1, 31}) == "2027-01-31"
//   ShortDateText({2027, 1, 31}, en_US) == "1/31/2027", de_DE "31.1.2027"
//   ReadDate("3/15/2027", en_US) == ReadDate("15.3.2027", de_DE) == {2027, 3, 15}; "3/15/27" throws
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/error.h"
#include "calc/locale.h"

namespace veltrane {

inline constexpr std::int32_t kMonthsAYear = 12;

// Dates run from the year 1 to 9999, the years ISO 8601 writes in four digits.
inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

struct Date {
  std::int16_t year = kFirstYear;
  std::uint8_t month = 1;  // 1 to 12
  std::uint8_t day = 1;    // 1 to the month's length

  friend constexpr auto operator<=>(Date, Date) = default;
};

// A month of a year, as a payment is named by the month it falls in.
struct YearMonth {
  std::int16_t year = kFirstYear;
  std::uint8_t month = 1;

  friend constexpr auto operator<=>(YearMonth, YearMonth) = default;
};

constexpr bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// 28 to 31; 0 for a month that is not 1 to 12.
constexpr int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

constexpr bool IsValidDate(int year, int month, int day) {
  return year >= kFirstYear && year <= kLastYear && day >= 1 && day <= DaysInMonth(year, month);
}

// Months counted from 1 January of the year 1: the month of year 1 January is 0.
constexpr std::int32_t MonthIndex(YearMonth month) {
  return (month.year - 1) * kMonthsAYear + (month.month - 1);
}
constexpr YearMonth MonthOf(Date date) { return {date.year, date.month}; }

// The payment dates, a month at a time from the first: each on the first
// payment's day of the month, or on the month's last day where the month is
// shorter. The caller keeps the dates within kLastYear.
class PaymentCalendar {
 public:
  constexpr explicit PaymentCalendar(Date first) : year_(first.year), month_(first.month), day_(first.day) {}

  constexpr Date Current() const {
    const int day = day_ <= 28 ? day_ : std::min(day_, DaysInMonth(year_, month_));
    return {static_cast<std::int16_t>(year_), static_cast<std::uint8_t>(month_),
            static_cast<std::uint8_t>(day)};
  }
  // To the next month's payment.
  constexpr void Advance() {
    if (++month_ > kMonthsAYear) {
      month_ = 1;
      ++year_;
    }
  }

 private:
  int year_;
  int month_;
  int day_;
};

// The first day of the month after `today`: where a schedule starts unless told otherwise.
Date FirstPaymentAfter(Date today);

// "YYYY-MM-DD", exactly: four digits, a hyphen, two, a hyphen, two, a day
// the calendar has. Anything else throws kNotADate naming `entry`.
Date ReadIsoDate(std::string_view text, Entry entry);

// A date typed by a person: ISO 8601 as ReadIsoDate reads it, or the
// locale's short date with the year in full, in the locale's order, with its
// separators and its digits, ASCII or full-width ones ("3/15/2027" and "03/15/2027" in
// en_US, "15.3.2027" in de_DE, "2027/3/15" in ja_JP; blanks and bidirectional
// marks around the text and the separators are skipped). Nothing is guessed:
// it throws kEmpty for no text, kShortYear for a year of fewer than four
// digits ("3/15/27"), kNoSuchDay for a day the calendar has not ("2/30/2027",
// "15/3/2027" in en_US), kAmbiguousDate for another form that reads as more
// than one date ("03-04-2027" in en_US) and kNotADate for anything else,
// each naming `entry` with the locale's way of writing a date.
Date ReadDate(std::string_view text, const Locale& locale, Entry entry);

// "YYYY-MM", exactly; anything else throws kNotADate naming `entry`.
YearMonth ReadIsoMonth(std::string_view text, Entry entry);

// Whether the text has the form of "YYYY-MM": four ASCII digits, a hyphen and two.
bool LooksLikeIsoMonth(std::string_view text);

std::string IsoYearText(int year);          // "2027", "0099": the four digits of the dates' year
std::string IsoDateText(Date date);         // "2027-01-31"
std::string IsoMonthText(YearMonth month);  // "2027-01"

// The date as the numeric locale writes it with the year in full, in its own
// order, calendar and digits ("1/31/2027" in en_US, "31.1.2027" in de_DE,
// "2027/01/31" in ja_JP, "31/1/2570" with th_TH's Buddhist year).
std::string ShortDateText(Date date, const Locale& locale);

// Today in the machine's time zone (TZ, else the system's). Only the
// program's start calls this; the core is given the day as a value.
Date LocalToday();

}  // namespace veltrane
