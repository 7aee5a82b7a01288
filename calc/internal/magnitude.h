// A count of Currency as a sign and an unsigned magnitude: the most negative
// count, whose negation overflows std::int64_t, has one too.
//
//   Magnitude(-25000000) == 25000000        Magnitude(Currency::Min().count()) == 2^63
//   FromMagnitude(true, 2^63) == Currency::Min()    FromMagnitude(false, 2^63) == std::nullopt
#pragma once

#include <cstdint>
#include <optional>

#include "calc/currency.h"

namespace veltrane {

// 2^63, the magnitude of Currency::Min(); Max()'s is one less.
inline constexpr std::uint64_t kMostNegativeMagnitude = std::uint64_t{1} << 63;

// |count| without overflow.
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

}  // namespace veltrane
