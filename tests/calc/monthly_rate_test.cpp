#include "calc/internal/monthly_rate.h"

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "decimal_reference.h"

namespace veltrane {
namespace {

using testing::ReferenceInterestUnits;

constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();

// The interest at ties and next to them, from the typed rate's decimal: the
// double's binary value would give 488.45 for the first, 0.00499999... ×
// 97,691.00 = 488.4549999....
TEST(MonthlyRate, RoundsTheTypedRatesExactProductHalfAwayFromZero) {
  struct Case {
    double rate_as_typed;
    std::int64_t balance;
    std::optional<std::int64_t> interest;
  };
  const Case cases[] = {
      {6, 9'769'100, 48'846},     // 97,691.00 × 0.5 % = 488.455
      {6, -9'769'100, -48'846},   // away from zero on the other side too
      {0.06, 9'769'100, 48'846},  // the same rate written as a fraction
      {6, 9'769'099, 48'845},     // 488.45495
      {12, 50, 1},                // 1 % of 50 = 0.5
      {12, 149, 1},               // 1.49
      {12, 150, 2},               // 1.5
      {12, -150, -2},
      {-0.12, 150, -2},              // a negative rate: -1.5
      {1, 6, 1},                     // 100 % a year: 6 ÷ 12 = 0.5
      {1, 5, 0},                     // 0.41666...
      {1.0001, 12'000'000, 10'001},  // 1.0001 is a percentage: 0.010001 % a year
      {6.1, 1'200'000, 6'100},       // 61 ÷ 12,000 exactly
      {0.1, 1'200, 10},              // 0.1 is 10 %, not 0.1000000000000000055...
      {5.99, 1'200'000, 5'990},
      {0, kMost, 0},
      {6, 0, 0},
      {1e-300, kMost, 0},                   // far below half a unit
      {1e-17, kMost, 8},                    // a fraction: 9.22e18 × 1e-17 ÷ 12 = 7.69
      {2.4e19, 1, 20'000'000'000'000'000},  // a percentage: 2.4e17 a year, 2e16 a month
      {2.4e19, 1000, std::nullopt},         // 2e19, beyond std::int64_t
      {1e300, 1, std::nullopt},
      {1e300, 0, 0},
      {12, kMost, 92'233'720'368'547'758},  // 1 %, in 128 bits
      {12, kLeast, -92'233'720'368'547'758},
  };
  for (const Case& c : cases) {
    const std::optional<std::int64_t> got =
        MonthlyRate(TypedRate::Nearest(c.rate_as_typed)).InterestOn(c.balance);
    const std::string where = std::to_string(c.balance) + " at " + std::to_string(c.rate_as_typed);
    ASSERT_EQ(got.has_value(), c.interest.has_value()) << where;
    if (got) {
      EXPECT_EQ(*got, *c.interest) << where;
    }
  }
}

TEST(MonthlyRate, ReportsAnInterestBeyondTheRange) {
  struct Case {
    double rate_as_typed;
    std::int64_t balance;
    bool in_range;
  };
  const Case cases[] = {
      {1, kMost, true},                                 // a twelfth
      {1, kLeast, true},         {1.2e3, kMost, true},  // 1,200 % a year: the balance itself each month
      {1.2e3, kLeast, true},     {-12, kMost, true},    // a fraction, -1 a month: the balance negated
      {-12, kLeast, false},                             // 2^63 is one past the largest
      {1.20001e3, kMost, false}, {1.2e21, 1, true},     // a percentage: 1.2e19 a year, 1e18 a month
      {1.2e23, 1, false},                               // 1e20 a month
  };
  for (const Case& c : cases)
    EXPECT_EQ(MonthlyRate(TypedRate::Nearest(c.rate_as_typed)).InterestOn(c.balance).has_value(), c.in_range)
        << c.balance << " at " << c.rate_as_typed;
}

// Against the reference: rates as people type them (a few digits, either
// way of the percentage rule) and doubles of every size, balances small and
// large, so that both the quick path and the one beyond it are taken.
TEST(MonthlyRate, AgreesWithTheDecimalReference) {
  std::mt19937_64 random(14);
  std::uniform_int_distribution<int> digits(1, 6), decimals(0, 5), power(-25, 25), bits(1, 62);
  std::uniform_real_distribution<double> unit_interval(0, 1);
  for (int i = 0; i < 20000; ++i) {
    double rate = 0;
    if (i % 2 == 0) {  // typed: "6.125", "0.0425", "37"
      const double whole = std::floor(unit_interval(random) * std::pow(10.0, digits(random)));
      rate = whole / std::pow(10.0, decimals(random));
    } else {
      rate = unit_interval(random) * std::pow(10.0, power(random));
    }
    if (i % 7 == 0) rate = -rate;
    const std::int64_t magnitude = static_cast<std::int64_t>(random() >> (64 - bits(random)));
    const std::int64_t balance = i % 3 == 0 ? -magnitude : magnitude;
    const std::optional<std::int64_t> got = MonthlyRate(TypedRate::Nearest(rate)).InterestOn(balance);
    if (!got) {
      // Beyond the range: the product is above 2^63 in size.
      EXPECT_GT(std::fabs(static_cast<double>(balance) * rate / (rate > 1 ? 1200 : 12)), 9.2e18)
          << balance << " at " << rate;
      continue;
    }
    ASSERT_EQ(*got, ReferenceInterestUnits(balance, rate)) << balance << " at " << rate;
  }
}

}  // namespace
}  // namespace veltrane
