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

// The month-end rule of every payment date: the day asked for, or the
// month's last day where the month is shorter.
constexpr int ClampedDay(int year, int month, int day) {
  return day <= 28 ? day : std::min(day, DaysInMonth(year, month));
}

// The payment dates, a month at a time from the first: each on the first
// payment's day of the month, or on the month's last day where the month is
// shorter. The caller keeps the dates within kLastYear.
class PaymentCalendar {
 public:
  constexpr explicit PaymentCalendar(Date first) : year_(first.year), month_(first.month), day_(first.day) {}

  constexpr Date Current() const {
    return {static_cast<std::int16_t>(year_), static_cast<std::uint8_t>(month_),
            static_cast<std::uint8_t>(ClampedDay(year_, month_, day_))};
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

// How far apart payments fall: `count` months (each on the first payment's
// day, month-end clamped), `count` days, or twice a month: on a day up to the
// 16th and 15 days later (the 15th and the 30th, or the month's last day),
// the first payment being either of the two (EarlierDayOfTwo).
struct PaymentStep {
  enum class Unit { kMonths, kDays, kHalfMonths };
  Unit unit = Unit::kMonths;
  int count = 1;  // 1 to 12 months, 1 to 28 days; 1 for half months

  friend constexpr bool operator==(PaymentStep, PaymentStep) = default;
};

// Twice a month, the earlier of the month's two days from a first payment on
// `first`: its day up to the 15th, else 15 days before it; but from the end
// of February, the 15th, so that the later day is the 30th or the month's last.
constexpr int EarlierDayOfTwo(Date first) {
  if (first.day > 15 && first.day < 30 && first.day == DaysInMonth(first.year, first.month)) return 15;
  return first.day > 15 ? first.day - 15 : first.day;
}

// The payment dates a step apart from the first. The caller keeps the dates
// within kLastYear (LastPaymentDate).
class SteppedCalendar {
 public:
  constexpr SteppedCalendar(Date first, PaymentStep step)
      : unit_(step.unit), count_(step.count), year_(first.year), month_(first.month), day_(first.day) {
    if (unit_ == PaymentStep::Unit::kHalfMonths && day_ > 15) {
      day_ = EarlierDayOfTwo(first);
      later_ = true;
    }
  }

  constexpr Date Current() const {
    const int day =
        unit_ == PaymentStep::Unit::kDays ? day_ : ClampedDay(year_, month_, later_ ? day_ + 15 : day_);
    return {static_cast<std::int16_t>(year_), static_cast<std::uint8_t>(month_),
            static_cast<std::uint8_t>(day)};
  }
  constexpr void Advance() {
    switch (unit_) {
      case PaymentStep::Unit::kDays: {
        day_ += count_;
        const int length = DaysInMonth(year_, month_);
        if (day_ <= length) return;
        day_ -= length;
        NextMonths(1);
        return;
      }
      case PaymentStep::Unit::kHalfMonths:
        later_ = !later_;
        if (!later_) NextMonths(1);
        return;
      case PaymentStep::Unit::kMonths: NextMonths(count_); return;
    }
  }

 private:
  constexpr void NextMonths(int months) {
    month_ += months;
    if (month_ > kMonthsAYear) {
      month_ -= kMonthsAYear;
      ++year_;
    }
  }

  PaymentStep::Unit unit_;
  int count_;
  int year_;
  int month_;
  int day_;             // the day itself for days; the earlier day of the two for half months
  bool later_ = false;  // half months: the later payment of the month
};

// Days counted from 1 January of the year 1 (day 0), and back.
constexpr std::int32_t DayIndex(Date date) {
  // Counted from 1 March, so that a leap day ends its year.
  const int year = date.year - (date.month <= 2 ? 1 : 0);
  const int era_day = (153 * (date.month > 2 ? date.month - 3 : date.month + 9) + 2) / 5 + date.day - 1;
  return year * 365 + year / 4 - year / 100 + year / 400 + era_day - 306;
}
constexpr Date DateOfDayIndex(std::int32_t index) {
  const std::int32_t days = index + 306;  // from 1 March of the year 0
  const std::int32_t cycle = days / 146097, in_cycle = days % 146097;
  const std::int32_t year_of_cycle =
      (in_cycle - in_cycle / 1460 + in_cycle / 36524 - in_cycle / 146096) / 365;
  const std::int32_t day_of_year = in_cycle - (365 * year_of_cycle + year_of_cycle / 4 - year_of_cycle / 100);
  const std::int32_t shifted_month = (5 * day_of_year + 2) / 153;  // 0 is March
  const int day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
  const int month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
  const int year = cycle * 400 + year_of_cycle + (month <= 2 ? 1 : 0);
  return {static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day)};
}

// The date of payment `number` (1 is the first) a step apart from a valid
// first payment; false where it would fall after the year kLastYear.
bool LastPaymentDate(Date first, PaymentStep step, std::int64_t number, Date& last);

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
