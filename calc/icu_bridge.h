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

enum class SymbolUse { kNumber, kMoney };

// The locale's symbols for plain numbers, or the ones its money format uses.
NumberSymbols LoadNumberSymbols(const std::string& icu_id, SymbolUse use);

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

  // The currency it writes: its ISO 4217 code ("USD"; "XXX" for a locale
  // without a country) and the decimals it shows (2 for USD, 0 for JPY, 3 for KWD).
  const std::string& currency_code() const;
  int currency_digits() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Numbers as the locale `icu_id` writes them, in its own digits; each call
// builds its formatter, so these suit a tooltip or a summary, not a loop.
//   FormatPercent("en_US", 0.061) == "6.1%"    FormatPercent("de_DE", 0.9) == "90 %" (no-break space)
//   FormatInteger("en_US", 12000) == "12,000"
//   FormatPlainDecimal("de_DE", "-2.5") == "-2,5"
// FormatPercent shows the fraction times 100 to at most 15 significant digits,
// which hides what dividing a typed percentage by 100 leaves in the last bits.
std::string FormatPercent(const std::string& icu_id, double fraction);
std::string FormatInteger(const std::string& icu_id, std::int64_t value);
// An exact decimal in ASCII ("-2.5"), shown with the digits it has, grouped.
std::string FormatPlainDecimal(const std::string& icu_id, std::string_view plain_decimal);

}  // namespace veltrane
