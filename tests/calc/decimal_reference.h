// An independent reference for a month's interest: the rate's shortest
// decimal found by printing it with more and more digits until it reads
// back, then balance × decimal ÷ 12 (÷ 100 more for a percentage) in
// schoolbook decimal arithmetic, rounded half away from zero to the unit.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "calc/currency.h"
#include "calc/internal/portable.h"

namespace veltrane::testing {

using Digits = std::vector<int>;  // most significant first, no leading zeros but for 0 itself

inline Digits Trimmed(Digits digits) {
  std::size_t zeros = 0;
  while (zeros + 1 < digits.size() && digits[zeros] == 0) ++zeros;
  digits.erase(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(zeros));
  return digits.empty() ? Digits{0} : digits;
}

inline Digits DigitsOf(std::string_view text) {
  Digits digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits.push_back(c - '0');
  return Trimmed(digits);
}

inline Digits Times(const Digits& a, const Digits& b) {
  std::vector<long long> sum(a.size() + b.size(), 0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) sum[i + j + 1] += a[i] * b[j];
  for (std::size_t k = sum.size() - 1; k > 0; --k) {
    sum[k - 1] += sum[k] / 10;
    sum[k] %= 10;
  }
  return Trimmed(Digits(sum.begin(), sum.end()));
}

inline Digits Plus(const Digits& a, const Digits& b) {
  Digits sum(std::max(a.size(), b.size()) + 1, 0);
  int carry = 0;
  for (std::size_t i = 0; i < sum.size(); ++i) {
    const int x = i < a.size() ? a[a.size() - 1 - i] : 0;
    const int y = i < b.size() ? b[b.size() - 1 - i] : 0;
    const int digit = x + y + carry;
    sum[sum.size() - 1 - i] = digit % 10;
    carry = digit / 10;
  }
  return Trimmed(sum);
}

inline Digits TimesPowerOfTen(Digits digits, int power) {
  if (digits != Digits{0}) digits.insert(digits.end(), static_cast<std::size_t>(power), 0);
  return digits;
}

// ⌊digits ÷ divisor⌋, the divisor below 2^59.
inline Digits DividedBy(const Digits& digits, std::uint64_t divisor) {
  Digits quotient;
  std::uint64_t remainder = 0;  // below the divisor
  for (int digit : digits) {
    remainder = remainder * 10 + static_cast<unsigned>(digit);
    quotient.push_back(static_cast<int>(remainder / divisor));
    remainder %= divisor;
  }
  return Trimmed(quotient);
}

// ⌊digits ÷ 10^power⌋
inline Digits DroppingDigits(const Digits& digits, std::size_t power) {
  if (power >= digits.size()) return {0};
  return Digits(digits.begin(), digits.end() - static_cast<std::ptrdiff_t>(power));
}

// The rate's shortest decimal as digits × 10^exponent: the fewest significant
// digits that printf rounds to and that read back as the same double.
struct Decimal {
  Digits digits;
  int exponent = 0;
};

inline Decimal ShortestDecimal(double value) {
  for (int precision = 1; precision <= 17; ++precision) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.*e", precision - 1, std::fabs(value));
    double back = 0;
    portable::FromChars(text, text + length, back);
    if (back != std::fabs(value)) continue;
    const char* e = std::char_traits<char>::find(text, static_cast<std::size_t>(length), 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), text + length, exponent);
    return {DigitsOf(std::string_view(text, static_cast<std::size_t>(e - text))), exponent - (precision - 1)};
  }
  return {{0}, 0};
}

// Whole units of 10^(4 − digits) counts: balance × the month's rate,
// the rate as typed after the percentage rule, half away from zero.
inline std::int64_t ReferenceInterestUnits(std::int64_t balance_units, double rate_as_typed) {
  if (rate_as_typed == 0 || balance_units == 0) return 0;
  Decimal rate = ShortestDecimal(rate_as_typed);
  if (rate_as_typed > 1) rate.exponent -= 2;
  const std::uint64_t magnitude = balance_units < 0 ? 0 - static_cast<std::uint64_t>(balance_units)
                                                    : static_cast<std::uint64_t>(balance_units);
  // balance × digits × 10^exponent ÷ 12 = numerator ÷ (12 × 10^shift); rounded: ⌊(2n + d) ÷ 2d⌋.
  Digits numerator = Times(DigitsOf(std::to_string(magnitude)), rate.digits);
  int shift = -rate.exponent;
  if (shift < 0) {
    numerator = TimesPowerOfTen(numerator, -shift);
    shift = 0;
  }
  const Digits twice = Times(numerator, {2});
  const Digits sum = Plus(twice, TimesPowerOfTen({1, 2}, shift));
  const Digits units = DroppingDigits(DividedBy(sum, 24), static_cast<std::size_t>(shift));
  std::int64_t value = 0;
  for (int digit : units) value = value * 10 + digit;  // the tests keep it within range
  const bool negative = (balance_units < 0) != (rate_as_typed < 0);
  return negative ? -value : value;
}

}  // namespace veltrane::testing
