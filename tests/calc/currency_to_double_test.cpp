// CurrencyToDouble against an exact reference: the double it gives must be
// the one nearest count ÷ 10,000, compared with its neighbours in integers.
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "calc/currency.h"
#include "calc/internal/portable.h"

namespace veltrane {
namespace {

using Wide = portable::Uint128;

// Whether `value` is the double nearest count ÷ 10,000, ties to even. The
// distances to both neighbours are taken at the finer of the two scales.
// Both are positive here (count > 0).
::testing::AssertionResult IsNearest(std::int64_t count, double value) {
  if (count == 0) return value == 0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << value;
  for (double neighbour : {std::nextafter(value, -1e300), std::nextafter(value, 1e300)}) {
    int value_exponent = 0, neighbour_exponent = 0;
    std::frexp(value, &value_exponent);
    std::frexp(neighbour, &neighbour_exponent);
    // Compare at one scale: the smaller exponent's shift is the larger one.
    const int finer = std::min(value_exponent, neighbour_exponent);
    const auto at_scale = [count, finer](double x) {
      int exponent = 0;
      const double fraction = std::frexp(x, &exponent);
      const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
      // x = mantissa × 2^(exponent − 53) = (mantissa × 2^(exponent − finer)) × 2^(finer − 53)
      const Wide scaled_value = Wide{mantissa} * (Wide{1} << (exponent - finer)) * 10000;
      const Wide scaled_count = Wide{static_cast<std::uint64_t>(count)} * (Wide{1} << (53 - finer));
      return scaled_value > scaled_count ? scaled_value - scaled_count : scaled_count - scaled_value;
    };
    const Wide own = at_scale(value), other = at_scale(neighbour);
    const bool even = static_cast<std::int64_t>(std::ldexp(std::frexp(value, &value_exponent), 53)) % 2 == 0;
    if (other < own || (other == own && !even))
      return ::testing::AssertionFailure()
             << count << " gives " << value << ", but " << neighbour << " is nearer";
  }
  return ::testing::AssertionSuccess();
}

TEST(CurrencyToDouble, GivesTheNearestDoubleForCountsThatUsedToRoundTwice) {
  // Beyond 2^53 a count is not exact as a double; dividing its nearest double
  // gave these one unit in the last place off.
  const std::int64_t counts[] = {
      637509808674084888,  7288359597248365651, 4887808963927864768, 1755734436163052023,
      8194231066877770377, 9223372036854775625, 9223372036851774374,
  };
  for (std::int64_t count : counts) {
    EXPECT_TRUE(IsNearest(count, CurrencyToDouble(Currency::FromCount(count))));
    EXPECT_TRUE(IsNearest(count, -CurrencyToDouble(Currency::FromCount(-count))));
  }
}

TEST(CurrencyToDouble, GivesTheNearestDoubleAtTheEdges) {
  const std::int64_t counts[] = {
      0,
      1,
      3,
      5995505,
      (std::int64_t{1} << 53) - 1,
      std::int64_t{1} << 53,
      (std::int64_t{1} << 53) + 1,
      std::numeric_limits<std::int64_t>::max(),
      std::numeric_limits<std::int64_t>::max() - 1,
  };
  for (std::int64_t count : counts) {
    EXPECT_TRUE(IsNearest(count, CurrencyToDouble(Currency::FromCount(count))));
    EXPECT_EQ(CurrencyToDouble(Currency::FromCount(-count)), -CurrencyToDouble(Currency::FromCount(count)));
  }
  EXPECT_EQ(CurrencyToDouble(Currency::Min()), -922337203685477.5808);
}

TEST(CurrencyToDouble, GivesTheNearestDoubleForRandomCountsOfEverySize) {
  std::mt19937_64 random(20261218);
  for (int i = 0; i < 200000; ++i) {
    const int bits = 1 + i % 63;
    const auto count = static_cast<std::int64_t>(random() >> (64 - bits));
    ASSERT_TRUE(IsNearest(count, CurrencyToDouble(Currency::FromCount(count))));
  }
}

}  // namespace
}  // namespace veltrane
