// Everything calc/ asks of ICU, behind plain types; only icu_bridge.cpp
// includes ICU headers. A failing ICU call becomes a CalculationError with the
// code kLocaleData here, at the boundary.
#pragma once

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

}  // namespace veltrane
