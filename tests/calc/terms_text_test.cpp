#include "calc/terms_text.h"

#include <string>

#include <gtest/gtest.h>

#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

// The marks that set a number apart in a sentence: first strong isolate, pop
// directional isolate.
#define FSI "\u2068"
#define LRM "\u200E"  // the mark that says a sentence runs left to right
#define PDI "\u2069"

TEST(TermsDescription, SaysHowTheEntriesWereRead) {
  struct Case {
    const char* locale;
    const char* amount;
    const char* rate;
    const char* years;
    const char* text;
  };
  const Case cases[] = {
      {"en_US", "100000", "6", "30",
       LRM FSI "$100,000.00" PDI " at " FSI "6%" PDI " a year, " FSI "360" PDI " monthly payments"},
      // 0.9 is a fraction: 90 % a year, which the person who meant 0.9 % sees at once.
      {"en_US", "100000", "0.9", "1",
       LRM FSI "$100,000.00" PDI " at " FSI "90%" PDI " a year, " FSI "12" PDI " monthly payments"},
      {"de_DE", "100.000", "0,9", "2,5",
       LRM FSI "100.000,00\u00A0\u20AC" PDI " at " FSI "90\u00A0%" PDI " a year, " FSI "30" PDI
               " monthly payments"},
      // With a percent sign it is a percentage whatever its size.
      {"en_US", "100000", "0.9%", "1",
       LRM FSI "$100,000.00" PDI " at " FSI "0.9%" PDI " a year, " FSI "12" PDI " monthly payments"},
      {"tr_TR", "100.000", "%150", "1",
       LRM FSI "\u20BA100.000,00" PDI " at " FSI "%150" PDI " a year, " FSI "12" PDI " monthly payments"},
      // A fractional term: the payments the schedule makes, the last of them smaller.
      {"en_US", "100000", "6", "1.1",
       LRM FSI "$100,000.00" PDI " at " FSI "6%" PDI " a year, " FSI "14" PDI " monthly payments"},
      {"en_US", "100000", "6", "0.0833333",
       LRM FSI "$100,000.00" PDI " at " FSI "6%" PDI " a year, " FSI "1" PDI " monthly payment"},
      {"en_US", "-5", "1.0001", "1000.1",
       LRM FSI "-$5.00" PDI " at " FSI "1.0001%" PDI " a year, " FSI "12,002" PDI " monthly payments"},
      // No payment to count: the term in years.
      {"en_US", "100000", "6", "-1",
       LRM FSI "$100,000.00" PDI " at " FSI "6%" PDI " a year over " FSI "-1" PDI " years"},
      // Right-to-left money and numbers, each kept apart, so that the
      // sentence reads left to right in its order: without the isolates and
      // the mark before them the sentence would start with a right-to-left
      // letter and turn around.
      {"ar_EG", "100000", "6", "30",
       LRM FSI
       "\u200F\u0661\u0660\u0660\u066C\u0660\u0660\u0660\u066B\u0660\u0660\u00A0\u062C.\u0645.\u200F" PDI
       " at " FSI "\u0666\u066A\u061C" PDI " a year, " FSI "\u0663\u0666\u0660" PDI " monthly payments"},
      {"he_IL", "100000", "6", "30",
       LRM FSI "\u200F100,000.00\u00A0\u200F\u20AA" PDI " at " FSI "6%" PDI " a year, " FSI "360" PDI
               " monthly payments"},
  };
  for (const Case& c : cases) {
    const Locale& locale = TestLocale(c.locale);
    EXPECT_EQ(TermsDescription(ReadLoanTerms(c.amount, c.rate, c.years, locale), locale), c.text)
        << c.amount << " " << c.rate << " " << c.years;
  }
}

}  // namespace
}  // namespace veltrane
