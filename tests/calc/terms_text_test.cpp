#include "calc/terms_text.h"

#include <string>

#include <gtest/gtest.h>

#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

TEST(TermsDescription, SaysHowTheEntriesWereRead) {
  struct Case {
    const char* locale;
    const char* amount;
    const char* rate;
    const char* years;
    const char* text;
  };
  const Case cases[] = {
      {"en_US", "100000", "6", "30", "$100,000.00 at 6% a year, 360 monthly payments"},
      // 0.9 is a fraction: 90 % a year, which the person who meant 0.9 % sees at once.
      {"en_US", "100000", "0.9", "1", "$100,000.00 at 90% a year, 12 monthly payments"},
      {"de_DE", "100.000", "0,9", "2,5", "100.000,00\u00A0\u20AC at 90\u00A0% a year, 30 monthly payments"},
      // A fractional term: the payments the schedule makes, the last of them smaller.
      {"en_US", "100000", "6", "1.1", "$100,000.00 at 6% a year, 14 monthly payments"},
      {"en_US", "100000", "6", "0.0833333", "$100,000.00 at 6% a year, 1 monthly payment"},
      {"en_US", "-5", "1.0001", "1000.1", "-$5.00 at 1.0001% a year, 12,002 monthly payments"},
      // No payment to count: the term in years.
      {"en_US", "100000", "6", "-1", "$100,000.00 at 6% a year over -1 years"},
  };
  for (const Case& c : cases) {
    const Locale& locale = TestLocale(c.locale);
    EXPECT_EQ(TermsDescription(ReadLoanTerms(c.amount, c.rate, c.years, locale), locale), c.text)
        << c.amount << " " << c.rate << " " << c.years;
  }
}

}  // namespace
}  // namespace veltrane
