// RoundToCurrency against the exact decimal expansion of each double: for
// doubles spread over every magnitude money can hold, and for exact ties,
// the count must be the digits std::to_chars writes with four decimals
// (the exact binary value rounded half to even).
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "calc/currency.h"

namespace veltrane {
namespace {

// The count as the exact decimal gives it: "-1234.5678" -> -12345678.
std::int64_t CountByDecimalExpansion(double value) {
  std::array<char, 64> buffer;
  const auto written =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 4);
  std::string digits(buffer.data(), written.ptr);
  std::erase(digits, '.');
  std::int64_t count = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), count);
  return count;
}

TEST(RoundingReference, CountIsTheExactValueRoundedHalfToEven) {
  std::mt19937_64 random(4);
  std::uniform_real_distribution<double> decade(-12, 14.9);  // up to about 8e14, inside the range
  int failures = 0;
  for (int i = 0; i < 200'000; ++i) {
    double value = 0;
    if (i % 2 == 0) {
      value = std::pow(10.0, decade(random));
    } else {  // a multiple of 2^-k: many lie exactly half-way between two counts
      value = std::ldexp(static_cast<double>(random() % 2'000'001), -static_cast<int>(random() % 24));
    }
    if (random() % 2 == 1) value = -value;
    const std::int64_t expected = CountByDecimalExpansion(value);
    const std::int64_t count = RoundToCurrency(value).count();
    if (count != expected && ++failures <= 10)
      ADD_FAILURE() << std::hexfloat << value << " gives " << count << ", not " << expected;
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace veltrane
