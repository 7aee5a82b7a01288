#include "calc/internal/monthly_rate.h"

#include <limits>

namespace veltrane {
namespace {

// 10^power for 0 ≤ power ≤ 38.
constexpr UnsignedWide PowerOfTen(int power) {
  UnsignedWide value = 1;
  for (int i = 0; i < power; ++i) value = value * 10;
  return value;
}

// ⌊value ÷ 10^power⌋, in steps whose divisors fit in 64 bits.
constexpr UnsignedWide DividedByPowerOfTen(UnsignedWide value, int power) {
  for (; power > 0; power -= 18)
    value = value / static_cast<std::uint64_t>(PowerOfTen(power < 18 ? power : 18));
  return value;
}

// At most 10^17 × 10^power below 2^63, for the quick path.
constexpr int kMostQuickPower = 17;

}  // namespace

RatePerPayment::FixedDivisor::FixedDivisor(std::uint64_t divisor) {
  int bits = 0;  // ⌈log2 divisor⌉
  while ((std::uint64_t{1} << bits) < divisor) ++bits;
  const int k = 62 + bits;
  multiplier_ = static_cast<std::uint64_t>(((UnsignedWide{1} << k) + (divisor - 1)) / divisor);
  shift_ = k - 64;
}

RatePerPayment::RatePerPayment(const TypedRate& rate_as_typed, int payments_a_year)
    : payments_a_year_(static_cast<std::uint64_t>(payments_a_year)) {
  const TypedRate fraction = rate_as_typed.AsFraction();
  // No interest: 0 for every balance, by the quick path.
  if (fraction.digits == 0) {
    quick_limit_ = Magnitude(std::numeric_limits<std::int64_t>::min());
    return;
  }
  negative_ = fraction.negative;
  digits_ = fraction.digits;
  exponent_ = fraction.exponent;

  if (exponent_ > kMostQuickPower || -exponent_ > kMostQuickPower) return;
  UnsignedWide numerator = UnsignedWide{digits_} * PowerOfTen(exponent_ > 0 ? exponent_ : 0);
  UnsignedWide divisor = payments_a_year_ * PowerOfTen(exponent_ < 0 ? -exponent_ : 0);
  // A fixed divisor is at least 4: a yearly rate of a whole number takes both × 4.
  if (divisor < 4) {
    numerator = numerator * 4;
    divisor = divisor * 4;
  }
  constexpr std::uint64_t kLimit = FixedDivisor::kDividendLimit;
  if (numerator >= kLimit || divisor >= kLimit) return;
  quick_numerator_ = static_cast<std::uint64_t>(numerator);
  divisor_ = FixedDivisor(static_cast<std::uint64_t>(divisor));
  half_divisor_ = static_cast<std::uint64_t>(divisor / 2);
  quick_limit_ = (kLimit - 1 - half_divisor_) / quick_numerator_;
}

bool RatePerPayment::InterestBeyondQuickLimit(std::int64_t balance, std::int64_t& interest) const {
  const bool negative = (balance < 0) != negative_;
  const UnsignedWide product = UnsignedWide{Magnitude(balance)} * digits_;  // below 2^63 × 10^17 < 2^120
  UnsignedWide units = 0;
  if (product == 0) {
    units = 0;
  } else if (exponent_ >= 0) {
    // × 10^exponent ÷ payments a year (p), rounded half up: an odd p is 1, which
    // leaves nothing to round. Past 10^20, even 1 × 1 gives more than 2^63.
    if (exponent_ > 20) return false;
    const UnsignedWide scale = PowerOfTen(exponent_);
    const std::uint64_t p = payments_a_year_;
    // Above this, the quotient is above 2^63: out of range whatever the sign.
    const UnsignedWide most_product = UnsignedWide{kMostNegativeMagnitude} * p + p / 2;
    if (product > DividedByPowerOfTen(most_product, exponent_)) return false;
    units = (product * scale + p / 2) / p;
  } else if (-exponent_ <= 36) {
    // Rounded half up: ⌊(product + p × 10^k ÷ 2) ÷ p ÷ 10^k⌋, one division at
    // a time; p × 10^k is even, as k is at least 1.
    const int k = -exponent_;
    const std::uint64_t p = payments_a_year_;
    units = DividedByPowerOfTen((product + p * PowerOfTen(k) / 2) / p, k);
  }  // else the divisor is above 10^37, more than twice any product: less than half a unit
  if (units > (negative ? kMostNegativeMagnitude : kMostNegativeMagnitude - 1)) return false;
  const auto narrow = static_cast<std::uint64_t>(units);
  if (!negative) interest = static_cast<std::int64_t>(narrow);
  else if (narrow == kMostNegativeMagnitude) interest = std::numeric_limits<std::int64_t>::min();
  else interest = -static_cast<std::int64_t>(narrow);
  return true;
}

}  // namespace veltrane
