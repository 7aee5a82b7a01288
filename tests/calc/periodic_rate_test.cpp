/*
 * Tests the search for the rate per period at which a loan's payments are worth the amount lent.
 * Each case builds a list of payments, in which a payment's position is its period, and hands it
 * with the amount to PeriodicRate. Results are held against published percentages, a second
 * solver, RateByBisection, or values worked out by hand. Flows without a rate in the searched
 * range must throw a CalculationError, and the yearly compounding is tested by itself.
 */
#include "calc/internal/periodic_rate.h"

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rate_by_bisection.h"

namespace veltrane {
namespace {

using ::testing::HasSubstr;
using testing::RateByBisection;

// Whole units become counts of 1/10000, so 230 is held as 2,300,000. The largest amount used here,
// 19,999,999,999,999, comes to about 2 × 10^17 counts, well inside 64 bits.
Currency Units(long long units) { return Currency::FromCount(units * Currency::kCountsPerUnit); }

// `count` payments of `amount` each, appended.
void Append(std::vector<Currency>& payments, int count, long long amount) {
  for (int i = 0; i < count; ++i) payments.push_back(Units(amount));
}

// A rate as a percentage rounded to two decimals, as the regulations publish them.
double PublishedPercent(long double rate) { return std::round(static_cast<double>(rate) * 10000) / 100; }

// The worked examples of Regulation Z, Appendix J (whole monthly periods, as
// commonly encoded from its text), and of Directive 98/7/EC, Annex III (annual periods).
TEST(PeriodicRate, GivesTheRegulationsWorkedExamples) {
  struct Example {
    const char* name;
    long long lent;
    std::vector<Currency> payments;
    int periods_a_year;
    bool compounded;   // the EU rate of charge, else the US annual percentage rate
    double published;  // percent
  };
  // Each monthly list has 24 payments, so only the odd first or last payment moves the rate:
  // both_larger is 1 + 22 + 1. The order of the Append calls matters, as it sets the period each
  // payment falls in.
  std::vector<Currency> level, first_larger, last_larger, both_larger, two_years;
  Append(level, 24, 230);
  Append(first_larger, 1, 250), Append(first_larger, 23, 230);
  Append(last_larger, 23, 230), Append(last_larger, 1, 280);
  Append(both_larger, 1, 250), Append(both_larger, 22, 230), Append(both_larger, 1, 280);
  Append(two_years, 2, 600);
  const Example examples[] = {
      {"24 of 230", 5000, level, 12, false, 9.69},
      {"250, then 23 of 230", 5000, first_larger, 12, false, 10.08},
      {"23 of 230, then 280", 5000, last_larger, 12, false, 10.50},
      {"250, 22 of 230, 280", 5000, both_larger, 12, false, 10.90},
      {"600 after one year and after two", 1000, two_years, 1, true, 13.07},
  };
  for (const Example& example : examples) {
    const long double rate = PeriodicRate(Units(example.lent), example.payments);
    // Over one period a year compounding changes nothing: the rate 0.1306623 becomes 1306.623,
    // rounds to 1307 and is published as 13.07.
    const long double annual = example.compounded ? AnnualPercentageRateOfCharge(rate, example.periods_a_year)
                                                  : AnnualPercentageRate(rate, example.periods_a_year);
    EXPECT_DOUBLE_EQ(PublishedPercent(annual), example.published) << example.name;
    // Two published decimals would let a rough rate pass, so the rate per period is also compared
    // with the bisection's to 1e-12.
    EXPECT_NEAR(static_cast<double>(rate),
                static_cast<double>(RateByBisection(Units(example.lent), example.payments)), 1e-12)
        << example.name;
  }
  // Annex III states the rate itself: i = 0.1306623…
  EXPECT_EQ(std::floor(static_cast<double>(PeriodicRate(Units(1000), two_years)) * 1e7), 1306623);
}

// Cash flows far from a loan's level payments and at the edges of the range
// searched, where the search leans on its bisection steps.
TEST(PeriodicRate, FindsTheRootAcrossTheRange) {
  struct Flows {
    const char* name;
    long long lent;
    std::vector<Currency> payments;
  };
  std::vector<Currency> month_of_interest, nearly_nothing_back, ninefold, long_term, with_gaps, balloon,
      half_back;
  Append(month_of_interest, 1, 101);  // 1 % a period
  Append(nearly_nothing_back, 1, 1);  // -99.9 % a period
  Append(ninefold, 1, 1000);          // 900 % a period
  Append(long_term, 12000, 1);
  // The zeros keep the two real payments in periods 12 and 24; left out, they would fall in
  // periods 1 and 2 and give a far higher rate.
  Append(with_gaps, 11, 0), Append(with_gaps, 1, 1200), Append(with_gaps, 11, 0), Append(with_gaps, 1, 1200);
  Append(balloon, 59, 1), Append(balloon, 1, 1'000'000'000);
  Append(half_back, 1,
         10'000'000'000'000);  // -50 %, where a level annuity's first estimate is -99.99999999999 %
  const Flows cases[] = {
      {"one period at 1 %", 100, month_of_interest},
      {"almost nothing repaid", 1000, nearly_nothing_back},
      {"repaid tenfold", 100, ninefold},
      {"12,000 periods", 10000, long_term},
      {"payments a year apart in monthly periods", 2000, with_gaps},
      {"all but nothing in the last payment", 1000, balloon},
      {"half repaid", 19'999'999'999'999, half_back},
  };
  for (const Flows& flows : cases) {
    EXPECT_NEAR(static_cast<double>(PeriodicRate(Units(flows.lent), flows.payments)),
                static_cast<double>(RateByBisection(Units(flows.lent), flows.payments)), 1e-12)
        << flows.name;
  }
  EXPECT_NEAR(static_cast<double>(PeriodicRate(Units(100), month_of_interest)), 0.01, 1e-15);
  // Doubles near 9 lie about 1.8e-15 apart, so this tolerance admits 9 itself and no neighbour.
  EXPECT_NEAR(static_cast<double>(PeriodicRate(Units(100), ninefold)), 9, 1e-15);
}

TEST(PeriodicRate, RefusesCashFlowsWithoutARootBelowAThousandPercent) {
  struct Refusal {
    const char* name;
    long long lent;
    std::vector<Currency> payments;
    ErrorCode code;
    const char* says;
  };
  std::vector<Currency> ordinary, elevenfold, zeros, one_below_zero;
  Append(ordinary, 12, 100);
  Append(elevenfold, 1, 1100);  // exactly 1,000 %, which is outside
  Append(zeros, 12, 0);
  // The total of 1,099 still exceeds the 1,000 lent, so it is the sign of the last payment, not
  // too small a sum, that must be refused.
  Append(one_below_zero, 11, 100), Append(one_below_zero, 1, -1);
  const Refusal refusals[] = {
      {"nothing lent", 0, ordinary, ErrorCode::kNothingFinanced,
       "The amount financed, 0.0000, is not above zero"},
      {"less than nothing lent", -1000, ordinary, ErrorCode::kNothingFinanced,
       "-1000.0000, is not above zero"},
      {"repaid elevenfold", 100, elevenfold, ErrorCode::kNoRateInRange,
       "at 1,000 % they are still worth more"},
      {"no payment", 100, {}, ErrorCode::kNoRateInRange, "No rate between -100 % and 1,000 % a period"},
      {"payments of 0", 100, zeros, ErrorCode::kNoRateInRange, "worth the amount financed, 100.0000"},
      {"a payment below 0", 1000, one_below_zero, ErrorCode::kNoRateInRange, "or one is below 0"},
  };
  for (const Refusal& refusal : refusals) {
    try {
      const long double rate = PeriodicRate(Units(refusal.lent), refusal.payments);
      // The checks sit in the catch block, so a call that returned a rate would pass unnoticed
      // without this failure.
      ADD_FAILURE() << refusal.name << ": gave " << static_cast<double>(rate);
    } catch (const CalculationError& error) {
      EXPECT_EQ(error.code(), refusal.code) << refusal.name;
      EXPECT_THAT(error.what(), HasSubstr(refusal.says)) << refusal.name;
    }
  }
}

TEST(PeriodicRate, CompoundsTheRateOfChargeOverTheYear) {
  EXPECT_NEAR(static_cast<double>(AnnualPercentageRateOfCharge(0.005L, 12)), 0.0616778118644996, 1e-16);
  // The exact value is 12e-12 + 66e-24. Adding 1e-12 to 1 and subtracting 1 again would round away
  // the digits that 1e-24 asks for, so this pins the precision at tiny rates.
  EXPECT_NEAR(static_cast<double>(AnnualPercentageRateOfCharge(1e-12L, 12)), 1.2000000000066e-11, 1e-24);
  EXPECT_NEAR(static_cast<double>(AnnualPercentageRateOfCharge(-0.5L, 2)), -0.75, 1e-15);
}

}  // namespace
}  // namespace veltrane
