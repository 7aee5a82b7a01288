// The rate a schedule charges interest at each payment, held exactly: the
// annual rate's decimal as typed (TypedRate), divided by 100 where the
// percentage rule takes it for a percentage, and by the payments a year (12
// for monthly payments, 26 every two weeks, 1 yearly). Each payment's
// interest is the balance times that rate exactly, rounded half away from
// zero to a whole number of the currency's smallest unit. No double is
// rounded on the way.
//
//   MonthlyRate(6).InterestOn(9'769'100) == 48'846    97,691.00 × 6 % ÷ 12 = 488.455 → 488.46
//   MonthlyRate(0.06).InterestOn(9'769'100) == 48'846 the same rate as a fraction
//   MonthlyRate(6.1) is 61 ÷ 12,000;  MonthlyRate(-6).InterestOn(1) == -1  (-0.5 rounds to -1)
//   MonthlyRate(1e300).InterestOn(1) == std::nullopt   beyond std::int64_t
//   RatePerPayment(6, 26).InterestOn(10'000'000) == 23'077   100,000.00 × 6 % ÷ 26 = 230.769…
// (each rate the TypedRate of the number shown)
#pragma once

#include <cstdint>
#include <optional>

#include "calc/date.h"
#include "calc/internal/minor_unit.h"
#include "calc/typed_rate.h"

namespace veltrane {

class RatePerPayment {
 public:
  // From the rate as typed (6 for 6 %, or 0.06), before the percentage rule,
  // for 1 to 52 payments a year.
  explicit RatePerPayment(const TypedRate& rate_as_typed, int payments_a_year = kMonthsAYear);

  // balance × the rate, rounded half away from zero to a whole number; nullopt
  // beyond std::int64_t. The balance is in the currency's smallest unit, and
  // so is the interest.
  std::optional<std::int64_t> InterestOn(std::int64_t balance) const {
    std::int64_t interest = 0;
    if (!InterestOn(balance, interest)) return std::nullopt;
    return interest;
  }
  // Whether every balance from 0 to `most` takes the quick path and the rate
  // is not negative; for those balances, QuickInterestOn is InterestOn.
  bool IsQuickUpTo(std::int64_t most) const {
    return !negative_ && most >= 0 && Magnitude(most) <= quick_limit_;
  }
  std::int64_t QuickInterestOn(std::int64_t balance) const {
    return static_cast<std::int64_t>(
        divisor_.Quotient(static_cast<std::uint64_t>(balance) * quick_numerator_ + half_divisor_));
  }

  // The same for a loop: false, `interest` left as it was, beyond std::int64_t.
  // (An optional returned in a loop goes through memory, and costs a month
  // twice what its arithmetic does.)
  bool InterestOn(std::int64_t balance, std::int64_t& interest) const {
    const std::uint64_t magnitude = Magnitude(balance);
    if (magnitude > quick_limit_) return InterestBeyondQuickLimit(balance, interest);
    // |balance| × numerator + half the divisor stays below 2^62, and so does the quotient.
    const auto units =
        static_cast<std::int64_t>(divisor_.Quotient(magnitude * quick_numerator_ + half_divisor_));
    interest = (balance < 0) != negative_ ? -units : units;
    return true;
  }

 private:
  // Division of a dividend below 2^62 by a divisor fixed beforehand, by one
  // multiplication and one shift, as a compiler divides by a constant: with
  // k = 62 + ⌈log2 divisor⌉ and multiplier = ⌈2^k ÷ divisor⌉ (below 2^63), the
  // multiplier is over by less than the divisor, so ⌊dividend × multiplier ÷
  // 2^k⌋ is ⌊dividend ÷ divisor⌋ for every dividend below 2^62.
  class FixedDivisor {
   public:
    static constexpr std::uint64_t kDividendLimit = std::uint64_t{1} << 62;

    FixedDivisor() = default;
    explicit FixedDivisor(std::uint64_t divisor);  // 4 ≤ divisor < 2^62
    std::uint64_t Quotient(std::uint64_t dividend) const {
      return static_cast<std::uint64_t>((static_cast<UnsignedWide>(multiplier_) * dividend) >> 64) >> shift_;
    }

   private:
    std::uint64_t multiplier_ = 0;
    int shift_ = 0;  // k − 64
  };

  bool InterestBeyondQuickLimit(std::int64_t balance, std::int64_t& interest) const;

  // The rate is ±digits × 10^exponent ÷ payments_a_year_.
  bool negative_ = false;
  std::uint64_t payments_a_year_ = kMonthsAYear;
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

// The monthly schedule's rate: twelve payments a year.
using MonthlyRate = RatePerPayment;

}  // namespace veltrane
