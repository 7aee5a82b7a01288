#include "calc/offer.h"

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calc/number_format.h"
#include "rate_by_bisection.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using ::testing::HasSubstr;
using testing::RateByBisection;
using testing::TestLocale;

// Rounds to the nearest whole count instead of truncating, because a decimal such as 599.55 has no
// exact double and its product could land just under the count that is meant.
Currency Units(double units) { return Currency::FromCount(std::llround(units * Currency::kCountsPerUnit)); }

// An offer's five entries as typed.
struct Entries {
  const char* amount;
  const char* rate;
  const char* years;
  // A fee left out is an empty text, which reads as a fee of zero, so a row names just the fees it
  // is about.
  const char* upfront = "";
  const char* monthly = "";
};

Offer OfferOf(const Entries& typed, const char* locale = "en_US") {
  return ComputeOffer(
      ReadOfferTerms(typed.amount, typed.rate, typed.years, typed.upfront, typed.monthly, TestLocale(locale)),
      TestLocale(locale), Date{2027, 1, 1});
}

// The sample loan, whose payments the rounding to cents leaves a hair below
// 6 % a month's twelfth: without fees both rates are the loan's own.
TEST(Offer, WithoutFeesHasTheLoansOwnRates) {
  const Offer offer = OfferOf({"100000", "6", "30"});
  // The rates are fractions, hence the factor of 100 before comparing with a percentage.
  EXPECT_NEAR(offer.apr * 100, 6, 0.001);
  EXPECT_NEAR(offer.aprc * 100, 6.1678, 0.001);  // 1.005^12 − 1
  EXPECT_EQ(offer.amount_financed, Units(100000));
  EXPECT_EQ(offer.total_paid, offer.schedule.totals.total_paid);
  EXPECT_EQ(offer.total_cost, offer.schedule.totals.total_interest);
}

// With fees, against the rate found by bisection over the same cash flows,
// written out here from the schedule's rows.
TEST(Offer, WithFeesHasTheRatesOfItsCashFlows) {
  struct Case {
    // The fees appear twice, as typed text for the offer and as plain numbers for the expected
    // figures, so that the expectation does not depend on the fee reader under test.
    Entries typed;
    double upfront_units;
    double monthly_units;
  };
  const Case cases[] = {
      {{"100000", "6", "30", "2,000", ""}, 2000, 0},
      {{"100000", "6", "30", "", "10"}, 0, 10},
      {{"300000", "6.1", "30", "4000", "12.50"}, 4000, 12.5},
      {{"5000", "9", "2", "$150.00", ""}, 150, 0},
  };
  for (const Case& c : cases) {
    const Offer offer = OfferOf(c.typed);
    std::vector<Currency> payments;
    long double paid = c.upfront_units;
    // Summed as integer counts, so the total cost further down can be compared exactly, while the
    // sum in floating point needs a tolerance.
    std::int64_t interest = 0;
    for (const ScheduleRow& row : offer.schedule.rows) {
      payments.push_back(Currency::FromCount(row.payment.count() + Units(c.monthly_units).count()));
      paid += static_cast<long double>(row.payment.count()) / Currency::kCountsPerUnit + c.monthly_units;
      interest += row.interest.count();
    }
    // The two fees enter the cash flows on opposite sides: the upfront fee lowers what the
    // borrower receives, the monthly fee raises each payment. A loan of 300,000 with 4,000 upfront
    // is thus solved as 296,000 received against the unchanged payments.
    const Currency financed =
        Currency::FromCount(offer.schedule.opening_balance.count() - Units(c.upfront_units).count());
    const long double monthly = RateByBisection(financed, payments);
    // The APR is twelve times the monthly rate, the APRC the same rate compounded over twelve
    // months, so 0.5 % a month gives 6 % and about 6.168 %.
    long double compounded = 1;
    for (int month = 0; month < 12; ++month) compounded *= 1 + monthly;

    EXPECT_NEAR(static_cast<double>(offer.monthly_rate), static_cast<double>(monthly), 1e-12)
        << c.typed.amount << " " << c.typed.upfront;
    EXPECT_NEAR(offer.apr, static_cast<double>(12 * monthly), 1e-11);
    EXPECT_NEAR(offer.aprc, static_cast<double>(compounded - 1), 1e-11);
    EXPECT_EQ(offer.amount_financed, financed);
    EXPECT_NEAR(static_cast<double>(offer.total_paid.count()) / Currency::kCountsPerUnit,
                static_cast<double>(paid), 1e-6);
    // What the loan costs beyond the amount: its interest and every fee.
    const auto months = static_cast<std::int64_t>(offer.schedule.rows.size());
    // The monthly fee counts once per schedule row: in the third case the fees come to 4,000 + 360
    // × 12.50 = 8,500 on top of the interest.
    EXPECT_EQ(offer.total_cost.count(),
              interest + Units(c.upfront_units).count() + months * Units(c.monthly_units).count());
  }
  // The figures the command line's example shows: 300000 at 6.1 % with 4,000 upfront.
  const Offer broker = OfferOf({"300000", "6.1", "30", "4000"});
  EXPECT_EQ(StatedRateText(broker.apr, TestLocale("en_US")), "6.226%");
  EXPECT_EQ(StatedRateText(broker.aprc, TestLocale("en_US")), "6.407%");
}

// A single payment of 120,000 with a monthly fee of 600.05: a month's rate of
// 600.05 / 120,000 and an APR of exactly 6.0005 %, stated as 6.001 % (halves
// up, as money rounds; not 6.000 %, to the even decimal).
TEST(Offer, StatesAnAprAtATieRoundedUp) {
  const Offer offer = OfferOf({"120000", "0", "0.0833333", "", "600.05"});
  ASSERT_EQ(offer.schedule.rows.size(), 1u);
  EXPECT_NEAR(offer.apr, 0.060005, 1e-15);
  EXPECT_EQ(StatedRateText(offer.apr, TestLocale("en_US")), "6.001%");
  EXPECT_EQ(StatedRateText(offer.apr, TestLocale("de_DE")), "6,001\u00A0%");
  EXPECT_EQ(StatedRateText(offer.aprc, TestLocale("en_US")), "6.168%");
}

// Month by month: what the loan has cost if repaid then, and the first 5
// years' cost as the fees and the interest of those months.
TEST(Offer, CountsTheCostMonthByMonth) {
  const Offer offer = OfferOf({"100000", "6", "30", "2000", "10"});
  // One entry more than there are payments, since index 0 holds the cost before the first of them.
  ASSERT_EQ(offer.cumulative_cost.size(), offer.schedule.rows.size() + 1);
  EXPECT_EQ(CumulativeCostAt(offer, 0), Units(102000));
  // Fees and payment so far plus the balance still owed. The first month's interest is 500.00, so
  // 99.55 of the payment goes to the balance and the sum is 102,510.00.
  EXPECT_EQ(CumulativeCostAt(offer, 1), Units(2000 + 599.55 + 10 + 99900.45));
  EXPECT_EQ(CumulativeCostAt(offer, 360), offer.total_paid);
  // A month past the end of the term gives the final cost, which lets offers of different lengths
  // be compared.
  EXPECT_EQ(CumulativeCostAt(offer, 500), offer.total_paid);
  std::int64_t interest = 0;
  for (int month = 0; month < 60; ++month) interest += offer.schedule.rows[month].interest.count();
  // The cost over a period leaves out the amount lent, so 60 months come to 2,600 in fees plus the
  // interest of rows 0 to 59.
  EXPECT_EQ(CostOverMonths(offer, 60).count(), Units(2000 + 60 * 10).count() + interest);
  EXPECT_EQ(CostOverMonths(offer, 360), offer.total_cost);
}

// The month from which one offer's cumulative cost stays below the other's,
// found by a separate computation of the same loans.
TEST(Offer, FindsTheMonthFromWhichOneCostsLess) {
  struct Pair {
    const char* name;
    Offer first;
    Offer second;
    BreakEven::Cheaper cheaper;
    std::int32_t from_month;
  };
  const Offer bank = OfferOf({"300000", "6.5", "30"});
  const Offer broker = OfferOf({"300000", "6.1", "30", "4000"});
  const Offer shorter = OfferOf({"300000", "6", "15", "5000"});
  const Offer with_monthly_fee = OfferOf({"300000", "6.5", "30", "", "25"});
  // In the first pair the lower rate saves 100 in the first month, 0.4 % of 300,000 over twelve,
  // and slightly more in the following ones, so the 4,000 fee is made up in month 40. Swapping the
  // offers changes which is cheaper but not the month. The shorter loan saves 125 at first, and
  // its faster falling balance widens that enough to recover 5,000 by month 29. Identical offers
  // give kNeither with month 0.
  const Pair pairs[] = {
      {"points against a higher rate", bank, broker, BreakEven::Cheaper::kSecond, 40},
      {"the same, the other way round", broker, bank, BreakEven::Cheaper::kFirst, 40},
      {"a shorter term with a fee", bank, shorter, BreakEven::Cheaper::kSecond, 29},
      {"a monthly fee, from the first payment", with_monthly_fee, bank, BreakEven::Cheaper::kSecond, 1},
      {"one offer twice", bank, bank, BreakEven::Cheaper::kNeither, 0},
  };
  for (const Pair& pair : pairs) {
    const BreakEven found = FindBreakEven(pair.first, pair.second);
    EXPECT_EQ(found.cheaper, pair.cheaper) << pair.name;
    EXPECT_EQ(found.from_month, pair.from_month) << pair.name;
  }
}

TEST(Offer, ReadsTheFeesAsMoney) {
  struct Row {
    const char* text;
    const char* locale;
    double fee;
  };
  const Row rows[] = {
      {"", "en_US", 0},
      {"  ", "en_US", 0},
      {"2,000", "en_US", 2000},
      {"$2,000.50", "en_US", 2000.5},
      {"2.000,50 €", "de_DE", 2000.5},
      {"-0", "en_US", 0},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ReadFee(row.text, TestLocale(row.locale), Entry::kUpfrontFee), Units(row.fee)) << row.text;
  // Terms made without the reader are held to the same rule.
  OfferTerms made{{Units(100000), 6, 30, {}}, {Units(-0.01), Units(0)}};
  try {
    ComputeOffer(made, TestLocale("en_US"), Date{2027, 1, 1});
    ADD_FAILURE() << "a fee below 0 taken";
  } catch (const CalculationError& error) {
    EXPECT_EQ(error.entry(), Entry::kUpfrontFee);
    EXPECT_THAT(error.what(), HasSubstr("The upfront fee \u201C\u2068-$0.01\u2069\u201D is below zero."));
  }
  // Yen have no smaller unit: the offer rounds a fee to whole yen, halves away from zero.
  EXPECT_EQ(OfferOf({"1000000", "3", "10", "1000.5"}, "ja_JP").fees.upfront, Units(1001));
}

// Every refusal names the field, in the order the entries are read.
TEST(Offer, RefusesWhatGivesNoRateAndNamesTheField) {
  struct Refusal {
    Entries typed;
    ErrorCode code;
    Entry entry;
    const char* says;
  };
  // Several rows sit just past a limit. A fee of 99,999.99 leaves 0.01 financed, yet payments of
  // 599.55 are still worth about 60 at 1,000 % a month, so no rate in range fits. A rate of 13,000
  // % a year is about 1,083 % a month, beyond the same bound with no fee involved. The row with
  // both a bad rate and a negative fee must name the rate, which is read first.
  const Refusal refusals[] = {
      {{"100000", "6", "30", "-5", ""},
       ErrorCode::kBelowZero,
       Entry::kUpfrontFee,
       "The upfront fee \u201C\u2068-5\u2069\u201D is below zero."},
      {{"100000", "6", "30", "", "abc"},
       ErrorCode::kNotANumber,
       Entry::kMonthlyFee,
       "The monthly fee \u201C\u2068abc\u2069\u201D cannot be read"},
      {{"100000", "6", "30", "922337203685477.5808", ""},
       ErrorCode::kOutOfRange,
       Entry::kUpfrontFee,
       "The upfront fee \u201C\u2068922337203685477.5808\u2069\u201D is outside the range of amounts"},
      {{"100000", "%6", "30", "-5", ""}, ErrorCode::kNotANumber, Entry::kAnnualRate, "The annual rate"},
      {{"0", "6", "30", "", ""}, ErrorCode::kNothingFinanced, Entry::kLoanAmount, "The loan amount is $0.00"},
      {{"-100000", "6", "30", "", ""}, ErrorCode::kNothingFinanced, Entry::kLoanAmount, "-$100,000.00"},
      {{"100000", "6", "30", "100000", ""},
       ErrorCode::kNothingFinanced,
       Entry::kUpfrontFee,
       "The upfront fee takes the whole loan amount or more, leaving nothing to lend"},
      {{"100000", "6", "30", "100004", ""},
       ErrorCode::kNothingFinanced,
       Entry::kUpfrontFee,
       "The upfront fee takes the whole loan amount or more, leaving nothing to lend"},
      {{"100000", "6", "30", "99999.99", ""},
       ErrorCode::kNoRateInRange,
       Entry::kUpfrontFee,
       "worth more than the $0.01 it lends even at 1,000 % a month. Check the upfront fee."},
      {{"1000", "6", "1", "", "1000000"},
       ErrorCode::kNoRateInRange,
       Entry::kMonthlyFee,
       "Check the monthly fee."},
      {{"1000", "13000", "1", "", ""},
       ErrorCode::kNoRateInRange,
       Entry::kAnnualRate,
       "Check the annual rate."},
      // -600 % a year makes every payment $0.00: the rate is to blame, not the fee.
      {{"100000", "-6", "30", "100", ""},
       ErrorCode::kNoRateInRange,
       Entry::kAnnualRate,
       "Check the annual rate."},
      {{"100000", "6", "30", "", "922337203685000"},
       ErrorCode::kOfferOutOfRange,
       Entry::kMonthlyFee,
       "This offer's payment with its monthly fee would leave the range"},
      {{"900000000000000", "0", "1", "100000000000000", ""},
       ErrorCode::kOfferOutOfRange,
       Entry::kUpfrontFee,
       "This offer's cost at the start would leave the range"},
  };
  for (const Refusal& refusal : refusals) {
    try {
      // The refusal may come from reading the terms or from computing the offer; both must throw
      // the same error type with code and entry set.
      OfferOf(refusal.typed);
      ADD_FAILURE() << refusal.says << ": no error";
    } catch (const CalculationError& error) {
      EXPECT_EQ(error.code(), refusal.code) << refusal.says;
      EXPECT_EQ(error.entry(), refusal.entry) << refusal.says;
      EXPECT_THAT(error.what(), HasSubstr(refusal.says));
    }
  }
}

}  // namespace
}  // namespace veltrane
