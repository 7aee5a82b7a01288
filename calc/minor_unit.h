// Money in the currency's smallest unit: rounding a Currency to it, and the
// exact product of an amount and a rate rounded to it. No double is rounded on
// the way, and nothing overflows: a result beyond the range of Currency is
// std::nullopt, for the caller to report.
//
//   CountsPerMinorUnit(2) == 100                         cents: 0.01 is 100 counts
//   RoundToMinorUnit(599.5505, 100) == 599.5500           halves away from zero:
//   RoundToMinorUnit(-0.0050, 100) == -0.0100
//   ExactRate(0.004999999999999893).Times<100>(100000.0000) == 500.0000
//     (the exact product is 499.9999999999893..., which rounds to 500.00)
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "calc/currency.h"

namespace veltrane {

__extension__ using UnsignedWide = unsigned __int128;

inline constexpr std::uint64_t kMostNegativeMagnitude = std::uint64_t{1} << 63;  // of Currency::Min()

// 10^(4 − digits), for the 0 to 4 decimals Currency can hold.
constexpr std::int64_t CountsPerMinorUnit(int digits) {
  std::int64_t unit = 1;
  for (int i = digits; i < 4; ++i) unit *= 10;
  return unit;
}

// |count| without overflow: Min() gives 2^63.
constexpr std::uint64_t Magnitude(std::int64_t count) {
  return count < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
}

// The Currency of a sign and a magnitude, where it is in the range.
constexpr std::optional<Currency> FromMagnitude(bool negative, std::uint64_t magnitude) {
  if (!negative) {
    if (magnitude > kMostNegativeMagnitude - 1) return std::nullopt;
    return Currency::FromCount(static_cast<std::int64_t>(magnitude));
  }
  if (magnitude > kMostNegativeMagnitude) return std::nullopt;
  if (magnitude == kMostNegativeMagnitude) return Currency::Min();
  return Currency::FromCount(-static_cast<std::int64_t>(magnitude));
}

// The amount rounded half away from zero to a multiple of `unit` counts, as
// the money text rounds it.
constexpr std::optional<Currency> RoundToMinorUnit(Currency amount, std::int64_t unit) {
  const auto unsigned_unit = static_cast<std::uint64_t>(unit);
  const std::uint64_t magnitude = Magnitude(amount.count());
  std::uint64_t units = magnitude / unsigned_unit;
  if (2 * (magnitude % unsigned_unit) >= unsigned_unit) ++units;
  if (units > kMostNegativeMagnitude / unsigned_unit) return std::nullopt;
  return FromMagnitude(amount.count() < 0, units * unsigned_unit);
}

// A finite double held as mantissa × 2^−shift exactly, to multiply amounts by.
class ExactRate {
 public:
  explicit ExactRate(double rate) : negative_(std::signbit(rate)) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(rate), &exponent);  // [0.5, 1) × 2^exponent
    mantissa_ = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    shift_ = 53 - exponent;
  }

  // amount × rate exactly, rounded half away from zero to a multiple of kUnit counts.
  template <std::int64_t kUnit>
  std::optional<Currency> Times(Currency amount) const {
    constexpr auto unit = static_cast<std::uint64_t>(kUnit);
    const bool negative = (amount.count() < 0) != negative_;
    const UnsignedWide product = static_cast<UnsignedWide>(Magnitude(amount.count())) * mantissa_;  // < 2^117
    std::uint64_t whole = 0;       // the product in counts, rounded down
    bool half_or_more = false;     // whether what was cut off is at least half a count
    if (shift_ <= 0) {             // a rate of 2^52 or more: the product is a whole number of counts
      if (product == 0) return Currency();
      if (-shift_ >= 64 || (product >> (64 + shift_)) != 0) return std::nullopt;
      whole = static_cast<std::uint64_t>(product << -shift_);
    } else if (shift_ < 128) {
      const UnsignedWide counts = product >> shift_;
      if ((counts >> 64) != 0) return std::nullopt;
      whole = static_cast<std::uint64_t>(counts);
      half_or_more = ((product >> (shift_ - 1)) & 1) != 0;
    }  // else less than 2^117 × 2^−128 of a count: 0
    std::uint64_t units = whole / unit;
    const std::uint64_t rest = whole % unit;  // in counts, below what is cut off
    // Half a unit or more: rest + cut-off ≥ unit ÷ 2, that is, in whole numbers,
    // 2 × rest plus 1 where the cut-off is half a count or more.
    if (2 * rest + (half_or_more ? 1 : 0) >= unit) ++units;
    if (units > kMostNegativeMagnitude / unit) return std::nullopt;
    return FromMagnitude(negative, units * unit);
  }

 private:
  bool negative_ = false;
  std::uint64_t mantissa_ = 0;
  int shift_ = 0;
};

}  // namespace veltrane
