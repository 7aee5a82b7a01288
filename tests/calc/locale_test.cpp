/*
 * Checks how POSIX-style names become ICU ids, how environment variables choose the names, and how
 * the resulting locale reads and writes amounts. Numbers and money can each have their own name,
 * so the tests follow the two separately.
 */
#include "calc/locale.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "calc/currency.h"

namespace veltrane {
namespace {

TEST(IcuLocaleId, MapsPosixNames) {
  // A bare language gains a territory, a script modifier becomes the ICU script, and the encoding
  // and "@euro" are dropped. Text that names no locale gives en_US.
  const std::pair<const char*, const char*> rows[] = {
      {"de_DE.UTF-8", "de_DE"},
      {"de_DE", "de_DE"},
      {"de-DE", "de_DE"},
      {"de", "de_DE"},
      {"fr_CH.UTF-8@euro", "fr_CH"},
      {"sr_RS@latin", "sr_Latn_RS"},
      {"sr_RS.UTF-8@cyrillic", "sr_Cyrl_RS"},
      {"ja_JP.eucJP", "ja_JP"},
      {"C", "en_US"},
      {"C.UTF-8", "en_US"},
      {"POSIX", "en_US"},
      {"", "en_US"},
      {"../../etc/passwd", "en_US"},
      {"x", "en_US"},
  };
  for (const auto& [posix, icu] : rows) EXPECT_EQ(IcuLocaleId(posix), icu) << posix;
}

TEST(LocaleNamesFromEnvironment, TakesLcAllThenTheCategoryThenLang) {
  struct Row {
    std::map<std::string, std::string> environment;
    const char* numeric;
    const char* monetary;
  };
  const Row rows[] = {
      {{}, "", ""},
      {{{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8", "de_DE.UTF-8"},
      {{{"LANG", "de_DE"}, {"LC_NUMERIC", "fr_FR"}}, "fr_FR", "de_DE"},
      {{{"LANG", "de_DE"}, {"LC_MONETARY", "en_IN"}}, "de_DE", "en_IN"},
      {{{"LANG", "de_DE"}, {"LC_NUMERIC", "fr_FR"}, {"LC_ALL", "ja_JP"}}, "ja_JP", "ja_JP"},
      {{{"LANG", "de_DE"}, {"LC_ALL", ""}}, "de_DE", "de_DE"},  // empty means unset
  };
  for (const Row& row : rows) {
    // A null pointer stands for an unset variable, as with std::getenv. The other pointers stay
    // valid because the row outlives the call.
    const LocaleNames names = LocaleNamesFromEnvironment([&](const char* variable) -> const char* {
      const auto it = row.environment.find(variable);
      return it == row.environment.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(names.numeric, row.numeric);
    EXPECT_EQ(names.monetary, row.monetary);
  }
}

TEST(Locale, ReadsNumbersAndShowsMoneyInTheirOwnLocales) {
  const Locale locale = Locale::FromNames("de_DE.UTF-8", "en_US.UTF-8");
  EXPECT_EQ(locale.numeric_id(), "de_DE");
  EXPECT_EQ(locale.monetary_id(), "en_US");
  // Counts are in ten-thousandths: 1234.5 × 10,000 = 12,345,000.
  EXPECT_EQ(ParseCurrency("1.234,5", locale).count(), 12'345'000);
  EXPECT_EQ(ParseCurrency("$1,234.50", locale).count(), 12'345'000);  // money in the monetary locale
  EXPECT_EQ(CurrencyText(Currency::FromCount(12'345'000), locale), "$1,234.50");
}

TEST(Locale, CopiesShareWhatWasBuilt) {
  const Locale original = Locale::FromName("fr_FR");
  const Locale copy = original;  // NOLINT(performance-unnecessary-copy-initialization)
  // Addresses are compared because a copy that built its own symbols would hold equal ones in
  // another place.
  EXPECT_EQ(&copy.number_symbols(), &original.number_symbols());
  EXPECT_EQ(&copy.money_formatter(), &original.money_formatter());
  EXPECT_EQ(&copy.number_formatter(), &original.number_formatter());
}

}  // namespace
}  // namespace veltrane
