#include "calc/internal/periodic_rate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/error.h"
#include "calc/internal/portable.h"

namespace veltrane {
namespace {

// The rates searched, both ends excluded: -100 % (the payments worth
// nothing) and 1,000 % a period.
constexpr long double kLowestRate = -1;
constexpr long double kHighestRate = 10;
// A Newton step this small ends the search: its size is the error of the
// rate it starts from, and the rate it reaches is closer still.
constexpr long double kLastStep = 1e-13L;
// A bound that ordinary cash flows never meet: bisection alone narrows 11 to
// 1e-13 in about 50 steps, and Newton's steps then end it.
constexpr int kMostSteps = 200;

// How much the discounted payments exceed the amount financed at `rate`, and
// how that changes with the rate, in counts of Currency:
//   excess = Σ payment_k v^k − financed,  slope = −v Σ k payment_k v^k,  v = 1 ÷ (1 + rate).
// The powers of v are made by multiplying as the periods go, in two runs (the
// odd periods and the even ones, each a step of v² from the one before), so
// that each multiplication waits for the one two periods back: the sums need
// no pow(), and the work is a few multiplications a payment.
struct Excess {
  long double excess;
  long double slope;
};

Excess ExcessAt(long double rate, long double financed, std::span<const Currency> payments) {
  const long double v = 1 / (1 + rate);
  const long double step = v * v;
  long double odd = v, even = step, worth = 0, weighted = 0, period = 1;
  std::size_t k = 0;
  for (; k + 1 < payments.size(); k += 2, period += 2) {
    const long double first = static_cast<long double>(payments[k].count()) * odd;
    const long double second = static_cast<long double>(payments[k + 1].count()) * even;
    worth += first + second;
    weighted += period * first + (period + 1) * second;
    odd *= step;
    even *= step;
  }
  if (k < payments.size()) {
    const long double last = static_cast<long double>(payments[k].count()) * odd;
    worth += last;
    weighted += period * last;
  }
  return {worth - financed, -v * weighted};
}

// Where the search starts: the rate of as many equal payments of the
// payments' mean, by Newton's method on the logarithm of such an annuity's
// closed form, a(i) = (1 − (1 + i)^−n) ÷ i, in double. For a loan's level
// payments it lands within about 1e-8 of the root, so that the search over
// every payment then takes two or three steps; for other payments it is a
// start like any other. 0 where it finds nothing in the range.
long double FirstGuess(long double financed, long double total, std::size_t count) {
  constexpr double kNearestToMinus100 = -0.99;  // beyond it the closed form is no guide
  const auto n = static_cast<double>(count);
  const double annuity_sought = static_cast<double>(financed / (total / count));  // a(i) = financed ÷ mean
  const double target = std::log(annuity_sought);
  // a(i) ≈ n (1 − (n + 1) i ÷ 2) for a small i.
  double rate = 2 * (1 - annuity_sought / n) / (n + 1);
  for (int step = 0; step < 8; ++step) {
    if (!(rate > kNearestToMinus100 && rate < kHighestRate)) return 0;
    if (std::fabs(rate) < 1e-9) break;  // where the closed form loses its digits: near enough
    const double shrink = std::expm1(-n * std::log1p(rate));                // (1 + i)^−n − 1
    const double annuity = -shrink / rate;                                  // a(i)
    const double slope = (n * (shrink + 1) / (1 + rate) - annuity) / rate;  // a'(i)
    const double next = rate - (std::log(annuity) - target) * annuity / slope;
    if (!std::isfinite(next)) return 0;
    const bool settled = std::fabs(next - rate) < 1e-10;  // far below what the mean leaves
    rate = next;
    if (settled) break;
  }
  return rate > kNearestToMinus100 && rate < kHighestRate ? rate : 0;
}

}  // namespace

long double PeriodicRate(Currency amount_financed, std::span<const Currency> payments) {
  if (amount_financed.count() <= 0)
    ThrowError(ErrorCode::kNothingFinanced, Entry::kNone, amount_financed.ToPlainDecimal());
  // The payments' total, summed exactly in integers, which cost a fraction of
  // what long double sums do; no payment is below 0 here.
  portable::Uint128 exact_total = 0;
  for (const Currency payment : payments) {
    if (payment.count() < 0)
      ThrowError(ErrorCode::kNoRateInRange, Entry::kNone, amount_financed.ToPlainDecimal());
    exact_total = exact_total + static_cast<std::uint64_t>(payment.count());
  }
  const auto total =
      static_cast<long double>(static_cast<double>(exact_total));  // a start needs no more digits
  if (total == 0) ThrowError(ErrorCode::kNoRateInRange, Entry::kNone, amount_financed.ToPlainDecimal());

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

  long double rate = FirstGuess(financed, total, payments.size());
  long double last_step = high - low;
  for (int step = 0; step < kMostSteps; ++step) {
    const Excess at = ExcessAt(rate, financed, payments);
    if (at.excess == 0) return rate;
    // Near -100 % the powers may overflow: the excess there is beyond any bound.
    if (at.excess > 0 || !std::isfinite(at.excess)) {
      low = rate;
    } else {
      high = rate;
      high_tried = true;
    }

    // Newton's step, where it stays inside the bracket and at least halves the
    // step before it; a bisection otherwise. A Newton step below kLastStep
    // (or too small to change the rate) ends the search, as does a bracket
    // too narrow to halve.
    const long double newton = rate - at.excess / at.slope;
    const long double newton_step = std::fabs(newton - rate);
    // Near -100 % the rate's size is 1 + rate, and so is the step's measure.
    const long double enough = kLastStep * std::min(1.0L, 1 + rate);
    if (newton_step <= enough && ((newton > low && newton < high) || newton == rate)) return newton;
    long double next = newton;
    if (!(newton > low && newton < high) || !(newton_step <= last_step / 2)) {
      try_high();
      next = low + (high - low) / 2;
      if (next == low || next == high)
        return low > kLowestRate ? low : high;  // the root within a bit of both
    }
    last_step = std::fabs(next - rate);
    rate = next;
  }
  // Not settled within the bound: the bracket's middle is no rate to state.
  ThrowError(ErrorCode::kNoRateInRange, Entry::kNone, amount_financed.ToPlainDecimal());
}

long double AnnualPercentageRate(long double periodic_rate, int periods_a_year) {
  return periodic_rate * periods_a_year;
}

long double AnnualPercentageRateOfCharge(long double periodic_rate, int periods_a_year) {
  // (1 + i)^n − 1, without losing the digits of a small i to the 1.
  return std::expm1(periods_a_year * std::log1p(periodic_rate));
}

}  // namespace veltrane
