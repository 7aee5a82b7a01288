// The rate a loan's cash flows imply: the amount financed paid out at period
// 0, a payment at each of the periods 1 to n after it, each its own amount,
// and the rate i per period at which the payments, discounted, are worth the
// amount financed:
//
//   amount financed = payment_1 ÷ (1 + i) + payment_2 ÷ (1 + i)^2 + … + payment_n ÷ (1 + i)^n
//
//   5,000 lent, 24 monthly payments of 230      i = 0.0080714 a month    APR 9.69 %
//   5,000 lent, 250, then 23 of 230             i = 0.0084024            APR 10.08 %
//   1,000 lent, 600 after one year and 600 after two
//                                               i = 0.1306624 a year     APRC 13.07 %
//   100,000 lent, 359 payments of 599.55 and a last a few cents more
//                                               i = 0.0050000 a month    APR 6.000 %
//
// The annual rates are the two that lenders state: the US annual percentage
// rate (Regulation Z, Appendix J: the rate per period times the periods in a
// year) and the EU annual percentage rate of charge (Directive 2008/48/EC,
// Annex I: the rate compounded over the year).
#pragma once

#include <span>

#include "calc/currency.h"

namespace veltrane {

// The rate per period, within 1e-12 of the exact root, found by Newton's
// method kept inside a shrinking bracket (a bisection step wherever Newton's
// would leave it or stall), in long double, from the rate of level payments
// of the same total.
// Throws CalculationError: kNothingFinanced where the amount financed is 0 or
// less; kNoRateInRange where no rate in (-1, 10) per period fits, that is
// where a payment is below 0, where all are 0, or where the payments are
// worth the amount financed or more even at 10 (1,000 %) a period, and where
// the search does not settle within its bound of steps.
long double PeriodicRate(Currency amount_financed, std::span<const Currency> payments);

// The annual percentage rate as Regulation Z states it: 12 × a monthly rate.
//   AnnualPercentageRate(0.0080714, 12) == 0.0968568 (9.69 %)
long double AnnualPercentageRate(long double periodic_rate, int periods_a_year);

// The annual percentage rate of charge as Directive 2008/48/EC states it:
// (1 + i)^12 − 1 for a monthly rate, a year of equal periods.
//   AnnualPercentageRateOfCharge(0.005, 12) == 0.0616778 (6.17 %)
long double AnnualPercentageRateOfCharge(long double periodic_rate, int periods_a_year);

}  // namespace veltrane
