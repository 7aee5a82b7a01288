// The locale a calculation follows, as a value. It holds the conventions for
// reading numbers (the numeric locale) and for writing money (the monetary
// locale), and the language its sentences are written in (the catalogue). Each is read from ICU once, when it
// is first needed, and copies share what was read: making a Locale is cheap, so the program's start does not
// pay for ICU's data before the first computation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/catalogue.h"
#include "calc/number_symbols.h"

namespace veltrane {

class DateFormatter;
class MoneyFormatter;
class NumberFormatter;

class Locale {
 public:
  // Numbers and money both in the locale `name`, a POSIX or ICU name:
  // "de_DE.UTF-8", "de_DE", "de-DE", "de" (read as de_DE), "sr_RS@latin",
  // "C" (read as en_US).
  static Locale FromName(std::string_view name);
  // Numbers read as `numeric_name` writes them, money shown as `monetary_name` does.
  static Locale FromNames(std::string_view numeric_name, std::string_view monetary_name);

  // This locale with its sentences in `catalogue`'s language; English by default.
  Locale WithCatalogue(Catalogue catalogue) const;
  const Catalogue& catalogue() const { return catalogue_; }

  // The ICU ids in use: Locale::FromName("de").numeric_id() == "de_DE".
  const std::string& numeric_id() const;
  const std::string& monetary_id() const;

  // Built on first use; throws kLocaleData where ICU cannot provide them.
  const NumberSymbols& number_symbols() const;
  const NumberSymbols& money_symbols() const;
  const Affixes& money_affixes() const;
  const MoneyFormatter& money_formatter() const;
  // Whole numbers and percentages as the numeric locale writes them.
  const NumberFormatter& number_formatter() const;
  // What number_formatter() writes around a percentage's digits.
  const Affixes& percent_affixes() const;
  // Short dates as the numeric locale writes them.
  const DateFormatter& date_formatter() const;
  // The monetary locale's currency: "USD", the decimals its money shows (2),
  // and its symbol as the money formatter writes it ("$"). Read without
  // building that formatter, which only money shown as text needs.
  const std::string& currency_code() const;
  int currency_digits() const;
  const std::u32string& currency_symbol() const;

  // Reads both conventions now and formats one amount, one percentage and one
  // date, so that ICU has built the formatters' lazily made parts too: the
  // computation and the schedule after it pay for none of this. For a window to call ahead of the first
  // computation, once the user starts typing. Throws kLocaleData as the
  // getters above do.
  void Prepare() const;

 private:
  struct Conventions;
  explicit Locale(std::shared_ptr<Conventions> conventions);

  std::shared_ptr<Conventions> conventions_;
  Catalogue catalogue_;
};

// A POSIX locale name as an ICU id: "de_DE.UTF-8" -> "de_DE",
// "sr_RS@latin" -> "sr_Latn_RS", "de" -> "de_DE", "C", "POSIX", "" -> "en_US".
// A language ICU has no data for takes the main locale of its territory,
// "csb_PL" -> "pl_PL", or else "en_US" ("xx_YY"), whatever the environment.
std::string IcuLocaleId(std::string_view posix_name);

// The names of the numeric and the monetary locale, as a POSIX program picks
// them: LC_ALL, else LC_NUMERIC (LC_MONETARY), else LANG; unset or empty
// variables do not count. `lookup` returns a variable's value or nullptr.
// The message languages, most wanted first, are MessageLanguages'.
struct LocaleNames {
  std::string numeric;
  std::string monetary;
  std::vector<std::string> languages;
};
LocaleNames LocaleNamesFromEnvironment(const std::function<const char*(const char*)>& lookup);

// The languages the program's texts are wanted in, most wanted first:
// LANGUAGE's list ("fr:de"), then the first set of LC_ALL, LC_MESSAGES and
// LANG, independently of the numeric and monetary locales. VELTRANE_PSEUDO=1
// puts the pseudo-language en_XA first, VELTRANE_PSEUDO=rtl its
// right-to-left twin ar_XB. Languages without a catalogue are passed over
// when it is read (ReadCatalogue); English ends every list.
//   LANGUAGE=fr:de LANG=es_ES.UTF-8   {"fr", "de", "es_ES.UTF-8"}
std::vector<std::string> MessageLanguages(const std::function<const char*(const char*)>& lookup);

}  // namespace veltrane
