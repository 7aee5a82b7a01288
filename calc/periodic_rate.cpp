#include "calc/periodic_rate.h"

#include <cmath>

#include "calc/error.h"

namespace veltrane {
namespace {

// The rates searched, both ends excluded: -100 % (the payments worth
// nothing) and 1,000 % a period.
constexpr long double kLowestRate = -1;
constexpr long double kHighestRate = 10;
// A step this small ends the search: a Newton step's size is the error of the
// rate it starts from, and the rate it reaches is closer still; after a
// bisection, the root is within the step of the midpoint.
constexpr long double kLastStep = 1e-14L;
// Bisection alone narrows 11 to kLastStep in about 50 steps.
constexpr int kMostSteps = 200;

// How much the discounted payments exceed the amount financed at `rate`, and
// how that changes with the rate, in counts of Currency:
//   excess = Σ payment_k v^k − financed,  slope = −v Σ k payment_k v^k,  v = 1 ÷ (1 + rate).
// The powers of v are made by multiplying as the months go, so that the sums
// need no pow() and the work is a few multiplications a payment.
struct Excess {
  long double excess;
  long double slope;
};

Excess ExcessAt(long double rate, long double financed, std::span<const Currency> payments) {
  const long double v = 1 / (1 + rate);
  long double power = 1, worth = 0, weighted = 0, period = 0;
  for (const Currency payment : payments) {
    power *= v;
    period += 1;
    const long double discounted = static_cast<long double>(payment.count()) * power;
    worth += discounted;
    weighted += period * discounted;
  }
  return {worth - financed, -v * weighted};
}

}  // namespace

long double PeriodicRate(Currency amount_financed, std::span<const Currency> payments, long double first_guess) {
  if (amount_financed.count() <= 0)
    ThrowError(ErrorCode::kNothingFinanced, Entry::kNone, amount_financed.ToPlainDecimal());
  bool any_payment = false;
  for (const Currency payment : payments) {
    if (payment.count() < 0) ThrowError(ErrorCode::kNoRateInRange, Entry::kNone, amount_financed.ToPlainDecimal());
    any_payment = any_payment || payment.count() > 0;
  }
  if (!any_payment) ThrowError(ErrorCode::kNoRateInRange, Entry::kNone, amount_financed.ToPlainDecimal());

  // With payments of 0 or more, the excess falls as the rate rises, from
  // beyond any bound near -100 %: there is one root, and it lies below
  // 1,000 % exactly where the excess there is below 0. That end is tried only
  // when the search would go to it, which no ordinary loan does.
  const auto financed = static_cast<long double>(amount_financed.count());
  long double low = kLowestRate, high = kHighestRate;
  bool high_tried = false;
  const auto try_high = [&] {
    if (high_tried) return;
    const long double excess = ExcessAt(kHighestRate, financed, payments).excess;
    if (excess >= 0) ThrowError(ErrorCode::kNoRateInRange, Entry::kNone, amount_financed.ToPlainDecimal());
    high_tried = true;
  };

  long double rate = first_guess > low && first_guess < high ? first_guess : 0;
  long double last_step = high - low;
  for (int step = 0; step < kMostSteps; ++step) {
    const Excess at = ExcessAt(rate, financed, payments);
    if (at.excess == 0) return rate;
    // Near -100 % the powers overflow: the excess there is beyond any bound.
    if (at.excess > 0 || !std::isfinite(at.excess)) {
      low = rate;
    } else {
      high = rate;
      high_tried = true;
    }

    // Newton's step, where it stays inside the bracket and at least halves the
    // step before it; a bisection otherwise.
    long double next = rate - at.excess / at.slope;
    if (!(next > low && next < high) || !(std::fabs(next - rate) <= last_step / 2)) {
      try_high();
      next = low + (high - low) / 2;
    }
    last_step = std::fabs(next - rate);
    rate = next;
    if (last_step <= kLastStep) return rate;
  }
  return low + (high - low) / 2;
}

long double AnnualPercentageRate(long double periodic_rate, int periods_a_year) {
  return periodic_rate * periods_a_year;
}

long double AnnualPercentageRateOfCharge(long double periodic_rate, int periods_a_year) {
  // (1 + i)^n − 1, without losing the digits of a small i to the 1.
  return std::expm1(periods_a_year * std::log1p(periodic_rate));
}

}  // namespace veltrane
