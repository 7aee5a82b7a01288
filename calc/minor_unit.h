// Money in the currency's smallest unit: rounding a Currency to it, and the
// exact product of an amount and a rate rounded to it. No double is rounded on
// the way, and nothing overflows: a result beyond the range of Currency is
// std::nullopt, for the caller to report.
//
//   CountsPerMinorUnit(2) == 100                         cents: 0.01 is 100 counts
//   RoundToMinorUnit(599.5505, 100) == 599.5500           halves away from zero:
//   RoundToMinorUnit(-0.0050, 100) == -0.0100
//   ExactRate(0.004999999999999893).TimesWhole(10000000) == 50000
//     (cents: the exact product is 49999.99999999893..., which rounds to 50000)
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "calc/currency.h"
#include "calc/magnitude.h"
#include "calc/portable.h"

namespace veltrane {

using UnsignedWide = portable::Uint128;

// 10^(4 − digits), for the 0 to 4 decimals Currency can hold.
constexpr std::int64_t CountsPerMinorUnit(int digits) {
  std::int64_t unit = 1;
  for (int i = digits; i < 4; ++i) unit *= 10;
  return unit;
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

// The range of Currency counted in units of `unit` counts: a whole number of
// units is a Currency exactly where least ≤ it ≤ most.
struct RangeInUnits {
  std::int64_t least;
  std::int64_t most;

  constexpr explicit RangeInUnits(std::int64_t unit)
      : least(std::numeric_limits<std::int64_t>::min() / unit), most(std::numeric_limits<std::int64_t>::max() / unit) {}
  constexpr bool Holds(std::int64_t units) const { return units >= least && units <= most; }
};

// A finite double held as mantissa × 2^−shift exactly, to multiply by.
class ExactRate {
 public:
  explicit ExactRate(double rate) : negative_(std::signbit(rate)) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(rate), &exponent);  // [0.5, 1) × 2^exponent
    mantissa_ = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    shift_ = 53 - exponent;
  }

  // whole × rate exactly, rounded half away from zero to a whole number;
  // nullopt beyond std::int64_t. Money in a currency's smallest unit is a
  // whole number of them, so this is its interest, rounded as money text rounds.
  std::optional<std::int64_t> TimesWhole(std::int64_t whole) const {
    const bool negative = (whole < 0) != negative_;
    const UnsignedWide product = static_cast<UnsignedWide>(Magnitude(whole)) * mantissa_;  // < 2^117
    UnsignedWide magnitude = 0;
    if (shift_ >= 1 && shift_ <= 128) {
      // Rounded half up in size: shifted to the last bit cut off, plus 1, halved.
      magnitude = ((product >> (shift_ - 1)) + 1) >> 1;
    } else if (shift_ <= 0 && product != 0) {  // a rate of 2^52 or more: a whole product
      if (-shift_ >= 64 || (product >> (64 + shift_)) != 0) return std::nullopt;
      magnitude = product << -shift_;
    }  // else below 2^117 × 2^−128, less than half: 0
    if (magnitude > (negative ? kMostNegativeMagnitude : kMostNegativeMagnitude - 1)) return std::nullopt;
    const auto narrow = static_cast<std::uint64_t>(magnitude);
    if (!negative) return static_cast<std::int64_t>(narrow);
    if (narrow == kMostNegativeMagnitude) return std::numeric_limits<std::int64_t>::min();
    return -static_cast<std::int64_t>(narrow);
  }

 private:
  bool negative_ = false;
  std::uint64_t mantissa_ = 0;
  int shift_ = 0;
};

}  // namespace veltrane
