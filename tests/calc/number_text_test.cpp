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
      {"$6", ErrorCode::kNotANumber},  // no currency sign in the rate or the years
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
