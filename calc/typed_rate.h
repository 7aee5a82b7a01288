// The annual rate as the decimal it was typed, and the percentage rule
// decided on that decimal: a rate above 1 is a percentage. The double nearest
// a typed rate can be 1 where the decimal is above it ("1.0000000000000001"),
// so the rule is never decided on the double.
//
//   TypedRate::FromDigits(false, "6", "")      6          IsPercentage(), AsFraction() 0.06
//   TypedRate::FromDigits(false, "0", "06")    0.06       a fraction already
//   TypedRate::FromDigits(false, "1", "0000000000000001")   above 1: 0.010000000000000001
//   TypedRate::Nearest(6.1)                    6.1        the shortest decimal of a double
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veltrane {

// ±digits × 10^exponent.
struct TypedRate {
  // At most this many significant digits: past what a double holds.
  static constexpr int kMostDigits = 17;

  bool negative = false;
  std::uint64_t digits = 0;  // below 10^17, with no trailing zero; 0 for a rate of 0
  int exponent = 0;

  // The decimal the digits before and after the point write; beyond
  // kMostDigits significant digits, rounded half to even to that many, but
  // for a decimal above 1 that would round to 1: it keeps 1.0000000000000001,
  // so the percentage rule reads every digit typed.
  // Inline, as a rate is read at every computation.
  static TypedRate FromDigits(bool negative, std::string_view integer, std::string_view fraction) {
    if (integer.size() + fraction.size() > static_cast<std::size_t>(kMostDigits))
      return FromManyDigits(negative, integer, fraction);
    // Every digit kept, as a rate is mostly typed: "6", "6.125", "0.0425".
    TypedRate rate;
    rate.negative = negative;
    for (const char digit : integer) rate.digits = rate.digits * 10 + static_cast<std::uint64_t>(digit - '0');
    for (const char digit : fraction)
      rate.digits = rate.digits * 10 + static_cast<std::uint64_t>(digit - '0');
    if (rate.digits == 0) return {};
    rate.exponent = -static_cast<int>(fraction.size());
    for (; rate.digits % 10 == 0; rate.digits /= 10) ++rate.exponent;
    return rate;
  }
  // The shortest decimal that reads back to `value`, for a rate that was
  // never text; 0 for a value that is not finite.
  static TypedRate Nearest(double value);

  // The percentage rule: a rate above 1 is a percentage (1 is 100 %, 1.0001 is 1.0001 %).
  bool IsPercentage() const {
    if (negative || digits == 0) return false;
    if (exponent >= 0) return exponent > 0 || digits > 1;  // 10 or more, or a whole number above 1
    // digits × 10^exponent > 1 where digits > 10^−exponent; digits are below 10^17.
    return -exponent < kMostDigits && digits > PowerOfTen(-exponent);
  }
  // The same for a rate that was never text, without making its decimal:
  // the shortest decimal of a double is above 1 exactly where the double is.
  static bool IsPercentage(double value) { return value > 1; }
  // The rate as a fraction: ÷ 100, exactly, where it is a percentage.
  TypedRate AsFraction() const;

  friend bool operator==(const TypedRate&, const TypedRate&) = default;

 private:
  // 10^power for 0 ≤ power < kMostDigits.
  static constexpr std::uint64_t PowerOfTen(int power) {
    std::uint64_t value = 1;
    for (int i = 0; i < power; ++i) value *= 10;
    return value;
  }
  static TypedRate FromManyDigits(bool negative, std::string_view integer, std::string_view fraction);
};

}  // namespace veltrane
