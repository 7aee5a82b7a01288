#include "calc/terms_text.h"

#include <string>

#include <gtest/gtest.h>

#include "calc/schedule.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

TEST(PercentText, WritesTheFractionAsTheLocaleWritesAPercentage) {
  struct Case {
    double fraction;
    const char* locale;
    const char* text;
  };
  const Case cases[] = {
      {0.06, "en_US", "6%"},
      {0.9, "de_DE", "90\u00A0%"},
      {6.1 / 100, "en_US", "6.1%"},  // 0.061 as dividing by 100 leaves it, not 6.099999999999999
      {1.0001 / 100, "fr_FR", "1,0001\u00A0%"},
      {-6.0, "en_US", "-600%"},
      {0, "en_US", "0%"},
      {1e-9, "en_US", "0.0000001%"},
      {1234.56789, "en_US", "123,456.789%"},
      {0.06, "ar_EG", "\u0666\u066A\u061C"},  // the locale's own digits and percent sign
  };
  for (int pass = 0; pass < 2; ++pass)  // the second time through the formatter made the first
    for (const Case& c : cases) EXPECT_EQ(PercentText(c.fraction, TestLocale(c.locale)), c.text) << c.fraction;
}

TEST(CountText, GroupsAsTheLocaleDoes) {
  struct Case {
    std::int64_t count;
    const char* locale;
    const char* text;
  };
  const Case cases[] = {
      {12000, "en_US", "12,000"},
      {12000, "de_DE", "12.000"},
      {360, "ar_EG", "\u0663\u0666\u0660"},
      {-12, "en_US", "-12"},
  };
  // Twice: the locale's formatter is made once and then reused, and must
  // write the same text every time.
  for (int pass = 0; pass < 2; ++pass)
    for (const Case& c : cases) EXPECT_EQ(CountText(c.count, TestLocale(c.locale)), c.text) << c.count;
}

TEST(YearsText, WritesTheShortestDecimalOfTheYears) {
  EXPECT_EQ(YearsText(1.1f, TestLocale("en_US")), "1.1");
  EXPECT_EQ(YearsText(2.0833333f, TestLocale("de_DE")), "2,0833333");
  EXPECT_EQ(YearsText(1500, TestLocale("en_US")), "1,500");
  EXPECT_EQ(YearsText(0.00008f, TestLocale("en_US")), "0.00008");
}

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
      // With a percent sign it is a percentage whatever its size.
      {"en_US", "100000", "0.9%", "1", "$100,000.00 at 0.9% a year, 12 monthly payments"},
      {"tr_TR", "100.000", "%150", "1", "\u20BA100.000,00 at %150 a year, 12 monthly payments"},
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

// A schedule that ends early names the payments it lists, not those of the term.
TEST(ScheduleDescription, CountsThePaymentsListed) {
  struct Case {
    const char* amount;
    const char* rate;
    const char* years;
    const char* text;
  };
  const Case cases[] = {
      {"100000", "6", "30", "$100,000.00 at 6% a year, 360 monthly payments"},
      {"5.4", "0", "30", "$5.40 at 0% a year, 270 monthly payments"},
      {"0", "6", "30", "$0.00 at 6% a year, 1 monthly payment"},
      {"25000", "0.9%", "5", "$25,000.00 at 0.9% a year, 60 monthly payments"},
  };
  const Locale& locale = TestLocale("en_US");
  for (const Case& c : cases) {
    const PaymentSchedule schedule = ComputeSchedule(ReadLoanTerms(c.amount, c.rate, c.years, locale), locale);
    EXPECT_EQ(ScheduleDescription(schedule, locale), c.text) << c.amount << " " << c.rate << " " << c.years;
    EXPECT_EQ(static_cast<std::size_t>(schedule.totals.payments), schedule.rows.size());
  }
}

}  // namespace
}  // namespace veltrane
