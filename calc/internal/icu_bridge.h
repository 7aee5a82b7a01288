// Everything calc/ asks of ICU, behind plain types; only icu_bridge.cpp
// includes ICU headers. A failing ICU call becomes a CalculationError with the
// code kLocaleData here, at the boundary.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "calc/number_symbols.h"

namespace veltrane {

// "de" -> "de_DE", "sr_Latn" -> "sr_Latn_RS": the locale with the country ICU
// finds most likely for it, so that it has a currency. Ids that already name
// a country come back unchanged.
std::string WithLikelyCountry(const std::string& icu_id);

// Whether ICU holds data of its own for the id's language: false for "csb_PL",
// which ICU would serve with its default locale's data or root's.
bool HasLanguageData(const std::string& icu_id);

// The main ICU locale of the id's territory: "csb_PL" -> "pl_PL", from the
// language ICU finds most likely there; "" where the id names no territory,
// or one ICU gives no language with data and no currency ("xx_YY").
std::string MainLocaleOfTerritory(const std::string& icu_id);

enum class SymbolUse { kNumber, kMoney };

// The locale's symbols for plain numbers, or the ones its money format uses.
NumberSymbols LoadNumberSymbols(const std::string& icu_id, SymbolUse use);

// The locale's own currency as its money is written, read from ICU's data
// without building a formatter: its ISO 4217 code ("USD"; "XXX" for a locale
// without a country), the decimals it shows (2 for USD, 0 for JPY, 3 for KWD)
// and its symbol ("$", "€", "¤" for XXX), as the money format writes it.
struct LocaleCurrency {
  std::string code;
  int digits = 2;
  std::u32string symbol;
};
LocaleCurrency LoadCurrency(const std::string& icu_id);

// The locale's standard currency format for its own currency. Built once;
// Format is then cheap and may be called from any thread.
class MoneyFormatter {
 public:
  explicit MoneyFormatter(const std::string& icu_id);
  ~MoneyFormatter();
  MoneyFormatter(const MoneyFormatter&) = delete;
  MoneyFormatter& operator=(const MoneyFormatter&) = delete;

  // An exact decimal in ASCII ("-810.6643") as money text in UTF-8, cut to the
  // currency's digits with halves rounded away from zero: "-$810.66".
  std::string Format(std::string_view plain_decimal) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Whole numbers and percentages as the locale writes them, in its own
// digits. Built once; the Format calls are then cheap and may be called from
// any thread, so that a table can write a number per cell.
//   FormatPercent(0.061) == "6.1%" (en_US)    FormatPercent(0.9) == "90 %" (de_DE, no-break space)
//   FormatInteger(12000) == "12,000" (en_US)
//   FormatStatedRate(0.0622641) == "6.226%" (en_US)    "6,226 %" (de_DE)
// FormatPercent shows the fraction times 100 to at most 15 significant digits,
// which hides what dividing a typed percentage by 100 leaves in the last bits;
// FormatStatedRate always shows three decimals, halves rounded up (away
// from zero), as money is.
class NumberFormatter {
 public:
  explicit NumberFormatter(const std::string& icu_id);
  ~NumberFormatter();
  NumberFormatter(const NumberFormatter&) = delete;
  NumberFormatter& operator=(const NumberFormatter&) = delete;

  std::string FormatPercent(double fraction) const;
  std::string FormatStatedRate(double fraction) const;
  std::string FormatInteger(std::int64_t value) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Dates as the locale writes them with the year in full (ICU's skeleton
// "yMd" in the locale's own order, its calendar and digits: "1/31/2027" in
// en_US, "31.1.2027" in de_DE, "2027/01/31" in ja_JP), for proleptic Gregorian
// dates given as a year, a month 1–12 and a day. Built once; Format is then
// cheap and may be called from any thread (one at a time).
class DateFormatter {
 public:
  explicit DateFormatter(const std::string& icu_id);
  ~DateFormatter();
  DateFormatter(const DateFormatter&) = delete;
  DateFormatter& operator=(const DateFormatter&) = delete;

  std::string Format(int year, int month, int day) const;

  // The pattern Format writes by, in ICU's pattern syntax (UTF-8): "M/d/yyyy"
  // in en_US, "dd.MM.yyyy" in de_DE; its year always has four letters.
  const std::string& pattern() const;

  // The Gregorian day that the fields of the formatter's calendar name (a
  // Buddhist year 2570 is 2027), with ok false where that calendar has no
  // such day (the 30th of its second month in a Gregorian year).
  struct GregorianDay {
    bool ok = false;
    int year = 0, month = 0, day = 0;
  };
  GregorianDay FromCalendarFields(int year, int month, int day) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A day of the Gregorian calendar: the year, the month 1–12, the day.
struct CivilDate {
  int year = 1970;
  int month = 1;
  int day = 1;
};

// Today in the time zone ICU takes for the machine: TZ, else the system's.
CivilDate TodayInDefaultTimeZone();

// An exact decimal in ASCII ("-2.5") as the locale `icu_id` writes it, with
// the digits it has, grouped, in its own digits: "-2,5" in de_DE. Each call
// builds its formatter, so this suits a message, not a loop.
std::string FormatPlainDecimal(const std::string& icu_id, std::string_view plain_decimal);

// The same with exactly `fraction_digits` decimals, as an amount is written
// for the currency's: "320000" with 2 is "320,000.00" in en_US.
std::string FormatFixedDecimal(const std::string& icu_id, std::string_view plain_decimal,
                               int fraction_digits);

}  // namespace veltrane
