#include "calc/number_format.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

// A fraction, the locale it is written in, and the text expected.
struct FractionCase {
  double fraction;
  const char* locale;
  const char* text;
};

TEST(PercentText, WritesTheFractionAsTheLocaleWritesAPercentage) {
  const FractionCase cases[] = {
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
    for (const FractionCase& c : cases)
      EXPECT_EQ(PercentText(c.fraction, TestLocale(c.locale)), c.text) << c.fraction;
}

// Three decimals always, halves rounded up (away from zero) as money is, as
// annual percentage rates are stated.
TEST(StatedRateText, WritesThreeDecimalsAsTheLocaleWritesAPercentage) {
  const FractionCase cases[] = {
      {0.0617, "en_US", "6.170%"},
      {0.0617, "de_DE", "6,170\u00A0%"},
      {0.0617, "fr_FR", "6,170\u00A0%"},
      {0.0622641, "en_US", "6.226%"},
      {0, "en_US", "0.000%"},
      {0.0617, "ar_EG", "\u0666\u066B\u0661\u0667\u0660\u066A\u061C"},
      {12.3456789, "en_US", "1,234.568%"},
      // Ties, exact in binary (1/64 and 3/64), whatever the third decimal: up.
      {0.015625, "en_US", "1.563%"},
      {0.046875, "en_US", "4.688%"},
      {0.015625, "de_DE", "1,563\u00A0%"},
      {-0.015625, "en_US", "-1.563%"},
      // A tie as its shortest decimal, the double nearest 6.0005 %, and a
      // rate just below it.
      {0.060005, "en_US", "6.001%"},
      {0.0600049999999, "en_US", "6.000%"},
  };
  for (const FractionCase& c : cases)
    EXPECT_EQ(StatedRateText(c.fraction, TestLocale(c.locale)), c.text) << c.fraction;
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

}  // namespace
}  // namespace veltrane
