// The monthly rate a schedule charges interest at, held exactly: the annual
// rate's shortest decimal (the digits std::to_chars writes for the double,
// which for a rate that was typed are the digits typed), divided by 100 where
// the percentage rule takes it for a percentage, and by 12. Each month's
// interest is the balance times that rate exactly, rounded half away from
// zero to a whole number of the currency's smallest unit. No double is
// rounded on the way.
//
//   MonthlyRate(6).InterestOn(9'769'100) == 48'846    97,691.00 × 6 % ÷ 12 = 488.455 → 488.46
//   MonthlyRate(0.06).InterestOn(9'769'100) == 48'846 the same rate as a fraction
//   MonthlyRate(6.1) is 61 ÷ 12,000;  MonthlyRate(-6).InterestOn(100) == -1  (-0.5 rounds to -1)
//   MonthlyRate(1e300).InterestOn(1) == std::nullopt   beyond std::int64_t
#pragma once

#include <cstdint>
#include <optional>

#include "calc/minor_unit.h"

namespace veltrane {

class MonthlyRate {
 public:
  // From the rate as typed (6 for 6 %, or 0.06), before the percentage rule.
  // A rate that is not finite has no interest: the payment formula refuses it first.
  explicit MonthlyRate(double rate_as_typed);

  // balance × the rate, rounded half away from zero to a whole number; nullopt
  // beyond std::int64_t. The balance is in the currency's smallest unit, and
  // so is the interest.
  std::optional<std::int64_t> InterestOn(std::int64_t balance) const {
    const std::uint64_t magnitude = Magnitude(balance);
    if (magnitude > quick_limit_) return InterestBeyondQuickLimit(balance);
    // |balance| × numerator + half the divisor stays below 2^64, and the quotient below 2^63.
    const auto units = static_cast<std::int64_t>(divisor_.Quotient(magnitude * quick_numerator_ + half_divisor_));
    return (balance < 0) != negative_ ? -units : units;
  }

 private:
  // Division by a divisor fixed beforehand, by one multiplication and two
  // shifts (Granlund and Montgomery, "Division by invariant integers using
  // multiplication", 1994): what a compiler does for a constant divisor.
  class FixedDivisor {
   public:
    FixedDivisor() = default;
    explicit FixedDivisor(std::uint64_t divisor);  // 1 ≤ divisor < 2^63
    std::uint64_t Quotient(std::uint64_t dividend) const {
      const auto high = static_cast<std::uint64_t>((static_cast<UnsignedWide>(multiplier_) * dividend) >> 64);
      return (high + ((dividend - high) >> first_shift_)) >> second_shift_;
    }

   private:
    std::uint64_t multiplier_ = 1;
    int first_shift_ = 0;
    int second_shift_ = 0;
  };

  std::optional<std::int64_t> InterestBeyondQuickLimit(std::int64_t balance) const;

  // The monthly rate is ±digits × 10^exponent ÷ 12.
  bool negative_ = false;
  std::uint64_t digits_ = 0;  // below 10^17
  int exponent_ = 0;
  // Where the exponent is small enough, the rate is also quick_numerator_ ÷
  // divisor, both below 2^63, and a balance up to quick_limit_ takes the
  // quick path; else quick_limit_ is 0.
  std::uint64_t quick_numerator_ = 0;
  FixedDivisor divisor_;
  std::uint64_t half_divisor_ = 0;
  std::uint64_t quick_limit_ = 0;
};

}  // namespace veltrane
