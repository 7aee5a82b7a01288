/*
 * Checks a decimal held as a sign, a whole number of digits and a power of ten, so that {false,
 * 65, -1} is 6.5. Typed text comes in through FromDigits and a double through Nearest; both are
 * expected without trailing zeros, which lets one literal stand for the result. The last test
 * builds values by hand and asks whether they read as percentages and what fraction they then
 * stand for.
 */
#include "calc/typed_rate.h"

#include <gtest/gtest.h>

namespace veltrane {
namespace {

TEST(TypedRate, KeepsTheDigitsTypedUpToSeventeen) {
  struct Case {
    const char* integer;
    const char* fraction;
    TypedRate decimal;
  };
  const Case cases[] = {
      {"6", "", {false, 6, 0}},
      {"006", "500", {false, 65, -1}},  // leading and trailing zeros dropped
      {"", "009", {false, 9, -3}},
      {"100", "", {false, 1, 2}},
      {"0", "000", {}},
      {"1", "0000000000000001", {false, 10000000000000001, -16}},
      // Past 17 significant digits, half to even.
      {"1", "00000000000000015", {false, 10000000000000002, -16}},
      {"1", "00000000000000025", {false, 10000000000000002, -16}},
      {"1", "000000000000000251", {false, 10000000000000003, -16}},
      {"9", "99999999999999999", {false, 1, 1}},  // rounds up to 10
      // Above 1 as typed, though rounding would make it 1: the least above 1 kept.
      {"1", "00000000000000001", {false, 10000000000000001, -16}},
      {"1", "000000000000000000000000001", {false, 10000000000000001, -16}},
      {"001", "00000000000000004999", {false, 10000000000000001, -16}},
      {"1", "00000000000000000", {false, 1, 0}},
      {"", "99999999999999999999", {false, 1, 0}},  // below 1, rounded up to 1
      {"10", "000000000000000001", {false, 1, 1}},  // above 10, rounded to 10
  };
  for (const Case& c : cases)
    EXPECT_EQ(TypedRate::FromDigits(false, c.integer, c.fraction), c.decimal)
        << c.integer << "." << c.fraction;
  // The sign is an argument of its own and not part of the digits: -6.1 comes in as true, "6" and
  // "1".
  EXPECT_EQ(TypedRate::FromDigits(true, "6", "1"), (TypedRate{true, 61, -1}));
  // Rounding must not move a rate across 1. 1.00000000000000001 stays above 1 and so a percentage,
  // while 0.99999999999999999999 may round up to 1, because 1 is not a percentage either.
  EXPECT_TRUE(TypedRate::FromDigits(false, "1", "00000000000000001").IsPercentage());
  EXPECT_FALSE(TypedRate::FromDigits(false, "0", "99999999999999999999").IsPercentage());
}

TEST(TypedRate, TakesTheShortestDecimalOfADouble) {
  EXPECT_EQ(TypedRate::Nearest(6.1), (TypedRate{false, 61, -1}));
  EXPECT_EQ(TypedRate::Nearest(-0.0425), (TypedRate{true, 425, -4}));
  EXPECT_EQ(TypedRate::Nearest(1e300), (TypedRate{false, 1, 300}));
  // The double next above 1 needs all 17 digits; fewer would name 1 itself.
  EXPECT_EQ(TypedRate::Nearest(1.0000000000000002), (TypedRate{false, 10000000000000002, -16}));
  EXPECT_EQ(TypedRate::Nearest(0), TypedRate{});
}

TEST(TypedRate, IsAPercentageAboveOne) {
  struct Case {
    TypedRate rate;
    bool percentage;
  };
  const Case cases[] = {
      {{false, 1, 0}, false},                    // 1 is 100 %
      {{false, 10000000000000001, -16}, true},   // 1.0000000000000001
      {{false, 99999999999999999, -17}, false},  // 0.99999999999999999
      {{false, 9, -1}, false},
      {{false, 6, 0}, true},
      {{false, 1, 1}, true},
      {{false, 15, 1}, true},
      {{true, 6, 0}, false},
      {{}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.rate.IsPercentage(), c.percentage) << c.rate.digits << "e" << c.rate.exponent;
  // A percentage loses two from its exponent, 6 becoming 0.06; 0.9 is a fraction already and comes
  // back unchanged.
  EXPECT_EQ((TypedRate{false, 6, 0}.AsFraction()), (TypedRate{false, 6, -2}));
  EXPECT_EQ((TypedRate{false, 9, -1}.AsFraction()), (TypedRate{false, 9, -1}));
}

}  // namespace
}  // namespace veltrane
