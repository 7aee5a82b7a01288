// Locale names resolve the same whatever else the environment holds: ICU's
// default locale follows LANG, LC_ALL and LC_MESSAGES, and must never show
// through. CTest runs this table once for each of several environments.

#include <cstdlib>

#include <gtest/gtest.h>

#include "calc/currency.h"
#include "calc/locale.h"
#include "calc/number_text.h"

namespace veltrane {
namespace {

struct Fallback {
  const char* name;
  const char* icu_id;
  const char* one_five_hundred;  // "1,500" as the rate, or "" where it does not read
  const char* money;             // 1234.57 as money
};

TEST(LocaleFallback, DoesNotDependOnTheEnvironment) {
  const Fallback rows[] = {
      // Languages ICU has no data for: the main locale of the territory.
      {"csb_PL.UTF-8", "pl_PL", "1.5", "1234,57\u00A0z\u0142"},
      {"szl_PL.UTF-8", "pl_PL", "1.5", "1234,57\u00A0z\u0142"},
      {"an_ES.UTF-8", "es_ES", "1.5", "1234,57\u00A0\u20AC"},
      {"oc_FR.UTF-8", "fr_FR", "1.5", "1\u202F234,57\u00A0\u20AC"},
      {"nds_DE.UTF-8", "de_DE", "1.5", "1.234,57\u00A0\u20AC"},
      {"li_NL.UTF-8", "nl_NL", "1.5", "\u20AC\u00A01.234,57"},
      {"the_NP.UTF-8", "ne_NP", "1500",
       "\u0928\u0947\u0930\u0942\u00A0\u0967,\u0968\u0969\u096A.\u096B\u096D"},
      // Nor a territory ICU knows: en_US.
      {"xx_YY.UTF-8", "en_US", "1500", "$1,234.57"},
      {"xx", "en_US", "1500", "$1,234.57"},
      {"xx_AQ", "en_US", "1500", "$1,234.57"},
      // Languages ICU has stay as they are.
      {"de_DE.UTF-8", "de_DE", "1.5", "1.234,57\u00A0\u20AC"},
      {"de", "de_DE", "1.5", "1.234,57\u00A0\u20AC"},
      {"fr_CH.UTF-8", "fr_CH", "1.5", "1\u202F234.57\u00A0CHF"},
      {"en_US.UTF-8", "en_US", "1500", "$1,234.57"},
      {"C", "en_US", "1500", "$1,234.57"},
  };
  for (const Fallback& row : rows) {
    SCOPED_TRACE(row.name);
    const Locale locale = Locale::FromName(row.name);
    EXPECT_EQ(locale.numeric_id(), row.icu_id);
    EXPECT_EQ(locale.monetary_id(), row.icu_id);
    std::string read;
    try {
      const double value = ParseDouble("1,500", locale);
      read = value == 1.5 ? "1.5" : value == 1500 ? "1500" : "another value";
    } catch (const CalculationError&) {
    }
    EXPECT_EQ(read, row.one_five_hundred);
    EXPECT_EQ(CurrencyText(Currency::FromCount(12'345'700), locale), row.money);
  }
}

// The locale that the environment's variables name comes out the same too:
// CTest names the ICU locale each environment it sets must give.
TEST(LocaleFallback, EnvironmentGivesTheLocaleCTestNames) {
  const char* expected = std::getenv("VELTRANE_EXPECTED_LOCALE");
  if (expected == nullptr) GTEST_SKIP() << "run by CTest, which says which locale to expect";
  const LocaleNames names = LocaleNamesFromEnvironment([](const char* name) { return std::getenv(name); });
  const Locale user = Locale::FromNames(names.numeric, names.monetary);
  EXPECT_EQ(user.numeric_id(), expected);
  EXPECT_EQ(user.monetary_id(), expected);
}

}  // namespace
}  // namespace veltrane
