// The rate of a loan's cash flows found another way than the code under test
// finds it: bisection alone, on the payments' value carried forward to the
// last period (amount × (1 + i)^n against Σ payment_k × (1 + i)^(n − k), by
// Horner's rule from the first payment), so that nothing is divided.
#pragma once

#include <vector>

#include "calc/currency.h"

namespace veltrane::testing {

inline long double RateByBisection(Currency amount, const std::vector<Currency>& payments) {
  const auto owed_at_end = [&](long double rate) {  // above 0 where the rate is too low
    long double lent = static_cast<long double>(amount.count()), repaid = 0;
    for (const Currency payment : payments) {
      lent *= 1 + rate;
      repaid = repaid * (1 + rate) + static_cast<long double>(payment.count());
    }
    return repaid - lent;
  };
  long double low = -1, high = 10;
  for (int i = 0; i < 200; ++i) {
    const long double middle = (low + high) / 2;
    (owed_at_end(middle) > 0 ? low : high) = middle;
  }
  return (low + high) / 2;
}

}  // namespace veltrane::testing
