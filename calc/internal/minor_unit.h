// Money in the currency's smallest unit: rounding a Currency to it, and the
// range of Currency counted in it. Nothing overflows: a result beyond the
// range of Currency is std::nullopt, for the caller to report.
//
//   CountsPerMinorUnit(2) == 100                         cents: 0.01 is 100 counts
//   RoundToMinorUnit(599.5505, 100) == 599.5500           halves away from zero:
//   RoundToMinorUnit(-0.0050, 100) == -0.0100
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "calc/currency.h"
#include "calc/internal/magnitude.h"
#include "calc/internal/portable.h"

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
      : least(std::numeric_limits<std::int64_t>::min() / unit),
        most(std::numeric_limits<std::int64_t>::max() / unit) {}
  constexpr bool Holds(std::int64_t units) const { return units >= least && units <= most; }
};

}  // namespace veltrane
