#include "calc/number_text.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

struct DoubleCase {
  const char* locale;
  const char* text;
  double value;
};

// ---- What reads -------------------------------------------------------------

TEST(ParseDouble, ReadsTheSameFormsAsTheAmount) {
  const DoubleCase rows[] = {
      {"en_US", "6", 6.0},
      {"en_US", "0.06", 0.06},
      {"en_US", "-12", -12.0},
      {"en_US", "+1.0001", 1.0001},
      {"en_US", ".5", 0.5},
      {"en_US", "1,234.5", 1234.5},
      {"en_US", " 7\t", 7.0},
      {"de_DE", "0,06", 0.06},
      {"de_DE", "1.234,5", 1234.5},
      {"fr_FR", "1 234,5", 1234.5},
      {"fr_FR", "1\u202F234,5", 1234.5},
      {"en_IN", "12,34,567.5", 1234567.5},
      {"ar_EG", "\u0666\u066B\u0665", 6.5},
      {"sv_SE", "\u22126,5", -6.5},  // the locale's own minus sign
      {"sv_SE", "-6,5", -6.5},
  };
  for (const DoubleCase& row : rows)
    EXPECT_EQ(ParseDouble(row.text, TestLocale(row.locale)), row.value) << row.locale << " " << row.text;
}

// A percent sign after the number reads in every locale, and each locale's own
// percentage forms as ICU writes them (with their marks, another minus, the
// sign before the number); "%" stands for the locale's percent sign, and the
// blanks in a form may be left out or typed as spaces. A percentage reads as
// the number that means it without the sign: itself above 1, else a
// hundredth of it, the decimal point moved ("0.9%" is exactly what "0.009" is).
TEST(ParseRate, ReadsAPercentSignInEachForm) {
  const DoubleCase rows[] = {
      {"en_US", "6", 6},
      {"en_US", "0.9", 0.9},  // without the sign: 90 % by the percentage rule
      {"en_US", "6%", 6},
      {"en_US", "0.9%", 0.009},
      {"en_US", "1%", 0.01},  // 1 alone is 100 %
      {"en_US", "1.5%", 1.5},
      {"en_US", "100%", 100},
      {"en_US", "150%", 150},
      {"en_US", "0%", 0},
      {"en_US", "0.0625%", 0.000625},
      {"en_US", "1.0000000000000000001%", 1},  // above 1 in its digits, so held as 6% is: 1 as a double
      {"en_US", "6 %", 6},
      {"en_US", " 0.9\u00A0%\t", 0.009},
      {"en_US", "-6%", -0.06},
      {"en_US", "-500%", -5},
      {"en_US", "+6%", 6},
      {"en_US", "1,234.5%", 1234.5},
      {"en_US", ".5%", 0.005},
      {"en_US", "\uFF10\uFF0E\uFF19\uFF05", 0.009},  // full-width, as a Japanese input method types it
      {"de_DE", "6\u00A0%", 6},                      // as ICU writes it
      {"de_DE", "6 %", 6},
      {"de_DE", "0,9%", 0.009},
      {"de_DE", "-6,5\u00A0%", -0.065},
      {"fr_FR", "6,5\u00A0%", 6.5},
      {"fr_FR", "0,9\u202F%", 0.009},
      {"tr_TR", "%6", 6},  // the sign before the number
      {"tr_TR", "%0,9", 0.009},
      {"tr_TR", "-%6", -0.06},
      {"tr_TR", "% 6", 6},
      {"tr_TR", "6%", 6},  // and after it, as everywhere
      {"tr_TR", "-6%", -0.06},
      {"eu_ES", "%\u00A06,5", 6.5},
      {"ar_EG", "\u0666\u066A\u061C", 6},  // the Arabic percent sign and its mark
      {"ar_EG", "\u061C-\u0666\u066B\u0665\u066A\u061C", -0.065},
      {"ar_EG", "0.9%", 0.009},
      {"fa_IR", "\u200E\u2212\u06F6\u066A", -0.06},
      {"he_IL", "\u200E-6%", -0.06},
      {"ar_MA", "6,5\u200E%\u200E", 6.5},
  };
  for (const DoubleCase& row : rows) {
    SCOPED_TRACE(std::string(row.locale) + " " + row.text);
    try {
      EXPECT_EQ(ParseRate(row.text, TestLocale(row.locale)), row.value);
    } catch (const CalculationError& error) {
      ADD_FAILURE() << error.what();
    }
  }
  EXPECT_TRUE(std::signbit(ParseRate("-0%", TestLocale("en_US"))));
}

// A percent sign where no form puts it, or another sign for a percentage.
TEST(ParseRate, RefusesAPercentSignWhereTheLocaleWritesNone) {
  const std::pair<const char*, const char*> rows[] = {
      {"en_US", "%6"},      {"en_US", "6%%"},  {"en_US", "%"},    {"en_US", "6%x"},
      {"en_US", "6 % 5"},   {"en_US", "%-6"},  {"en_US", "--6%"}, {"en_US", "6\u2030"},  // per mille
      {"en_US", "6\u066A"},  // a percent sign en_US does not write
      {"de_DE", "%6"},      {"de_DE", "6.5%"}, {"tr_TR", "6%6"},
  };
  for (const auto& [locale, text] : rows) {
    try {
      const double rate = ParseRate(text, TestLocale(locale));
      ADD_FAILURE() << locale << " \"" << text << "\" was read as " << rate;
    } catch (const CalculationError& error) {
      EXPECT_EQ(error.code(), ErrorCode::kNotANumber) << locale << " " << text;
      EXPECT_EQ(error.entry(), Entry::kAnnualRate);
    }
  }
}

TEST(ParseDouble, RoundsCorrectlyAndKeepsTheSignOfZero) {
  EXPECT_EQ(ParseDouble("0.1000000000000000055511151231257827", TestLocale("en_US")), 0.1);
  EXPECT_EQ(ParseDouble("9007199254740993", TestLocale("en_US")), 9007199254740992.0);  // tie to even
  EXPECT_EQ(ParseDouble("9007199254740993.0000000001", TestLocale("en_US")), 9007199254740994.0);
  const std::string tiny = "0." + std::string(400, '0') + "1";
  EXPECT_EQ(ParseDouble(tiny, TestLocale("en_US")), 0.0);
  EXPECT_TRUE(std::signbit(ParseDouble("-" + tiny, TestLocale("en_US"))));
  EXPECT_TRUE(std::signbit(ParseDouble("-0", TestLocale("en_US"))));
}

TEST(ParseSingle, IsTheDoubleNarrowed) {
  EXPECT_EQ(ParseSingle("1.1", TestLocale("en_US")), 1.1f);
  EXPECT_EQ(ParseSingle("30", TestLocale("en_US")), 30.0f);
  EXPECT_EQ(ParseSingle("2,5", TestLocale("de_DE")), 2.5f);
  EXPECT_EQ(ParseSingle("340282346638528859811704183484516925440", TestLocale("en_US")),
            std::numeric_limits<float>::max());
  // Above the largest single, but nearer it than 2^128: still the largest single.
  EXPECT_EQ(ParseSingle("340282356779733600000000000000000000000", TestLocale("en_US")),
            std::numeric_limits<float>::max());
}

// ---- What does not ----------------------------------------------------------

TEST(ParseDouble, RejectsWhatIsNotAPlainNumber) {
  const std::pair<const char*, ErrorCode> rows[] = {
      {"", ErrorCode::kEmpty},
      {"  ", ErrorCode::kEmpty},
      {"6%", ErrorCode::kNotANumber},
      {"6 %", ErrorCode::kNotANumber},
      // No currency sign in the rate or the years.
      {"$6", ErrorCode::kNotANumber},
      {"6e0", ErrorCode::kNotANumber},
      {"0x6", ErrorCode::kNotANumber},
      {"inf", ErrorCode::kNotANumber},
      {"-inf", ErrorCode::kNotANumber},
      {"nan", ErrorCode::kNotANumber},
      {"1,5", ErrorCode::kNotANumber},
      {"6..0", ErrorCode::kNotANumber},
      {"(6)", ErrorCode::kNotANumber},
  };
  for (const auto& [text, code] : rows) {
    try {
      ParseDouble(text, TestLocale("en_US"), Entry::kAnnualRate);
      ADD_FAILURE() << "\"" << text << "\" was read";
    } catch (const CalculationError& error) {
      EXPECT_EQ(error.code(), code) << text;
      EXPECT_EQ(error.entry(), Entry::kAnnualRate);
    }
  }
}

TEST(ParseSingle, RejectsNumbersBeyondItsRange) {
  const std::string huge = "1" + std::string(400, '0');
  const std::string beyond_single = "340282356779733661637539395458142568448";  // the midpoint
  for (const auto& [text, parse] :
       {std::pair<std::string, bool>{huge, true}, {beyond_single, false}, {"-" + beyond_single, false}}) {
    try {
      if (parse) ParseDouble(text, TestLocale("en_US"), Entry::kNumberOfYears);
      ParseSingle(text, TestLocale("en_US"), Entry::kNumberOfYears);
      ADD_FAILURE() << text << " was read";
    } catch (const CalculationError& error) {
      EXPECT_EQ(error.code(), ErrorCode::kOutOfRange);
      EXPECT_EQ(error.entry(), Entry::kNumberOfYears);
    }
  }
}

}  // namespace
}  // namespace veltrane
