#include "calc/home_costs.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calc/internal/minor_unit.h"
#include "calc/plan.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using ::testing::HasSubstr;
using testing::TestLocale;

constexpr Date kFirstPayment{2027, 1, 1};

Currency InUnits(std::int64_t units, const Locale& locale) {
  return Currency::FromCount(units * CountsPerMinorUnit(locale.currency_digits()));
}

HomeCosts Read(const HomeCostTexts& texts, const Locale& locale) {
  const HomeCostsRead read = ReadHomeCosts(texts, locale);
  EXPECT_TRUE(read.faults.empty()) << read.faults.front().message;
  return read.costs;
}

// The expected figures of these tables come from tests/calc/home_costs_reference.py,
// which computes them in exact fractions.

struct MonthlyCase {
  const char* locale;
  HomeCostTexts texts;
  const char* loan;  // the amount the mortgage insurance is a share of
  std::int64_t tax, insurance, service_charge, mortgage_insurance;  // smallest units
};

class MonthlyFigures : public ::testing::TestWithParam<MonthlyCase> {};

// Each cost's twelfth, rounded half away from zero to the smallest unit.
TEST_P(MonthlyFigures, AreTwelfthsRoundedToTheSmallestUnit) {
  const MonthlyCase& c = GetParam();
  const Locale& locale = TestLocale(c.locale);
  const HomeCosts costs = Read(c.texts, locale);
  const MonthlyHomeCosts monthly =
      MonthlyCosts(costs, ParseCurrency(c.loan, locale), locale.currency_digits());
  EXPECT_EQ(monthly.property_tax, InUnits(c.tax, locale));
  EXPECT_EQ(monthly.insurance, InUnits(c.insurance, locale));
  EXPECT_EQ(monthly.service_charge, InUnits(c.service_charge, locale));
  EXPECT_EQ(monthly.mortgage_insurance, InUnits(c.mortgage_insurance, locale));
}

INSTANTIATE_TEST_SUITE_P(
    Costs, MonthlyFigures,
    ::testing::Values(
        // 4,800 of tax, 1,800 of insurance, 133.333… of mortgage insurance.
        MonthlyCase{
            "en_US", {"400000", "1.2%", "1800", "250.005", "0.5%", ""}, "320000", 40000, 15000, 25001, 13333},
        // 83.333… down; 8.355 and 0.005, halves, up; 196.7361… up.
        MonthlyCase{
            "en_US", {"", "1000", "100.26", "250.004", "0.85%", ""}, "333333.33", 8333, 836, 25000, 23611},
        MonthlyCase{"en_US", {"", "", "0.06", "", "", ""}, "0", 0, 1, 0, 0},
        // The mortgage insurance as the annual rate reads: 0.005 is 0.5 %.
        MonthlyCase{"en_US", {"", "", "", "", "0.005", ""}, "320000", 0, 0, 0, 13333},
        // No decimals: 4,166.67 up, 1.5 up, 40,833.33 down, 13,750 exactly.
        MonthlyCase{
            "ja_JP", {"35000000", "1.4%", "50000", "", "0.55%", ""}, "30000000", 40833, 4167, 0, 13750},
        MonthlyCase{"ja_JP", {"", "", "18", "", "", ""}, "0", 0, 2, 0, 0},
        // Three: 8.3333… down, 0.0005 up, 26.2083… down.
        MonthlyCase{"ar_KW", {"", "", "100", "", "0.37%", ""}, "85000", 0, 8333, 0, 26208},
        MonthlyCase{"ar_KW", {"", "0.006", "", "", "0.3%", ""}, "100000", 1, 0, 0, 25000}));

struct EndCase {
  const char* locale;
  const char* amount;
  const char* rate;
  const char* years;
  const char* monthly_extra;  // "" for none
  HomeCostTexts texts;
  std::int32_t insured;  // the payments charged mortgage insurance
  std::int32_t payments;
  MortgageInsuranceCourse course;
};

class MortgageInsurance : public ::testing::TestWithParam<EndCase> {};

// Charged with each payment before which the balance, extras included, is
// above the ratio × the home value; and with no payment after.
TEST_P(MortgageInsurance, EndsWhenTheBalanceFirstReachesTheRatio) {
  const EndCase& c = GetParam();
  const Locale& locale = TestLocale(c.locale);
  LoanPlan plan{kFirstPayment, {}, ExtraEffect::kShorterTerm};
  if (*c.monthly_extra)
    plan.extras.push_back({ExtraKind::kEveryMonth, ParseCurrency(c.monthly_extra, locale),
                           DefaultStart(ExtraKind::kEveryMonth)});
  const PaymentSchedule schedule =
      ComputePlannedSchedule(ReadLoanTerms(c.amount, c.rate, c.years, locale), plan, locale).with_extras;
  ASSERT_EQ(static_cast<std::int32_t>(schedule.rows.size()), c.payments);
  const HomeCostSchedule costs = ComputeHomeCosts(Read(c.texts, locale), schedule);
  EXPECT_EQ(costs.course, c.course);
  EXPECT_EQ(costs.insured_payments, c.insured);
  Currency total;
  for (std::size_t i = 0; i < schedule.rows.size(); ++i) {
    const Currency charged = costs.Row(schedule.rows[i], i).costs.mortgage_insurance;
    EXPECT_EQ(charged,
              static_cast<std::int32_t>(i) < c.insured ? costs.monthly.mortgage_insurance : Currency())
        << "payment " << i + 1;
    total += charged;
  }
  EXPECT_EQ(costs.totals.costs.mortgage_insurance, total);
}

HomeCostTexts Insured(const char* value, const char* end) { return {value, "", "", "", "0.5%", end}; }

INSTANTIATE_TEST_SUITE_P(Ends, MortgageInsurance,
                         ::testing::Values(
                             // 78 % of 400,000 is 312,000, reached with payment 25.
                             EndCase{"en_US", "320000", "6.25", "30", "", Insured("400000", ""), 25, 360,
                                     MortgageInsuranceCourse::kEnds},
                             EndCase{"en_US", "320000", "6.25", "30", "", Insured("395000", "80%"), 13, 360,
                                     MortgageInsuranceCourse::kEnds},
                             // $500 more a month reaches it with payment 10.
                             EndCase{"en_US", "320000", "6.25", "30", "500", Insured("400000", "78%"), 10,
                                     217, MortgageInsuranceCourse::kEnds},
                             // 64 %, and 80 % exactly: at or below already.
                             EndCase{"en_US", "320000", "6.25", "30", "", Insured("500000", ""), 0, 360,
                                     MortgageInsuranceCourse::kNotCharged},
                             EndCase{"en_US", "320000", "6.25", "30", "", Insured("400000", "80"), 0, 360,
                                     MortgageInsuranceCourse::kNotCharged},
                             // 78 % of 410,256.41 is 319,999.9998: above by a fraction, for one payment.
                             EndCase{"en_US", "320000", "6.25", "30", "", Insured("410256.41", ""), 1, 360,
                                     MortgageInsuranceCourse::kEnds},
                             // No home value, or never: to the last payment.
                             EndCase{"en_US", "320000", "6.25", "30", "", Insured("", ""), 360, 360,
                                     MortgageInsuranceCourse::kToTheEnd},
                             EndCase{"en_US", "320000", "6.25", "30", "", Insured("400000", "Never"), 360,
                                     360, MortgageInsuranceCourse::kToTheEnd},
                             EndCase{"ja_JP", "30000000", "1.5", "35", "", Insured("34000000", ""), 62, 420,
                                     MortgageInsuranceCourse::kEnds},
                             EndCase{"ar_KW", "90000", "4.5", "15", "250", Insured("100000", "80%"), 17, 120,
                                     MortgageInsuranceCourse::kEnds}));

// The example of the header: each row's total, the totals, the down payment
// and the loan-to-value.
TEST(HomeCostSchedule, AddsTheCostsToEachPaymentAndTotalsThem) {
  const Locale& locale = TestLocale("en_US");
  const PaymentSchedule schedule =
      ComputeSchedule(ReadLoanTerms("320000", "6.25", "30", locale), locale, kFirstPayment);
  const HomeCostSchedule costs =
      ComputeHomeCosts(Read({"400000", "1.2%", "1800", "", "0.5%", ""}, locale), schedule);
  EXPECT_EQ(costs.Row(schedule.rows[0], 0).total, ParseCurrency("2653.63", locale));
  EXPECT_EQ(costs.Row(schedule.rows[24], 24).total, ParseCurrency("2653.63", locale));
  EXPECT_EQ(costs.Row(schedule.rows[25], 25).total, ParseCurrency("2520.30", locale));
  EXPECT_EQ(costs.totals.costs.property_tax, ParseCurrency("144000", locale));
  EXPECT_EQ(costs.totals.costs.insurance, ParseCurrency("54000", locale));
  EXPECT_EQ(costs.totals.costs.mortgage_insurance, ParseCurrency("3333.25", locale));
  EXPECT_EQ(costs.totals.total, schedule.totals.total_paid + ParseCurrency("201333.25", locale));
  EXPECT_EQ(costs.down_payment, ParseCurrency("80000", locale));
  EXPECT_DOUBLE_EQ(*costs.loan_to_value, 0.8);

  // A loan above the home value leaves a down payment below zero.
  const HomeCostSchedule above = ComputeHomeCosts(Read({"307692.31", "", "", "", "", ""}, locale), schedule);
  EXPECT_EQ(above.down_payment, ParseCurrency("-12307.69", locale));
  EXPECT_NEAR(*above.loan_to_value, 1.04, 1e-7);
}

struct FaultCase {
  HomeCostTexts texts;
  HomeCostField field;
  const char* message;
};

class HomeCostFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(HomeCostFaults, NameTheFieldAndWhatIsWrong) {
  const FaultCase& c = GetParam();
  const HomeCostsRead read = ReadHomeCosts(c.texts, TestLocale("en_US"));
  ASSERT_EQ(read.faults.size(), 1u);
  EXPECT_EQ(read.faults[0].field, c.field);
  EXPECT_THAT(read.faults[0].message, HasSubstr(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, HomeCostFaults,
    ::testing::Values(
        FaultCase{{"0", "", "", "", "", ""},
                  HomeCostField::kHomeValue,
                  "The home value “\u20680\u2069” is not above zero"},
        FaultCase{{"", "1.2%", "", "", "", ""}, HomeCostField::kPropertyTax, "no home value is given"},
        // A home value at fault is told once, not again on the tax.
        FaultCase{{"4o0000", "1.2%", "", "", "", ""}, HomeCostField::kHomeValue, "The home value"},
        FaultCase{{"", "1.2x%", "", "", "", ""}, HomeCostField::kPropertyTax, "percent sign"},
        FaultCase{{"", "", "-5", "", "", ""},
                  HomeCostField::kInsurance,
                  "The home insurance “\u2068-5\u2069” is below zero"},
        FaultCase{{"", "", "", "12,34", "", ""}, HomeCostField::kServiceCharge, "The service charge"},
        FaultCase{{"", "", "", "", "-0.5%", ""}, HomeCostField::kMortgageInsurance, "is below zero"},
        FaultCase{{"", "", "", "", "0.5%", "soon"},
                  HomeCostField::kMortgageInsuranceEnd,
                  "The loan-to-value at which mortgage insurance ends"}));

// Blank fields are costs not set; the end is 78 % unless told otherwise.
TEST(HomeCostFields, BlankIsNotSet) {
  const HomeCosts costs = Read({"", " ", "", "", "", ""}, TestLocale("en_US"));
  EXPECT_FALSE(costs.any());
  EXPECT_FALSE(costs.home_value);
  EXPECT_FALSE(costs.mortgage_insurance_end.never);
  EXPECT_EQ(costs.mortgage_insurance_end.ratio, (TypedRate{false, 78, -2}));
}

// Solving for the amount a whole monthly cost buys: at most the budget with
// the costs, and one unit more above it, across the step where mortgage
// insurance starts (an amount above 78 % of the home value).
TEST(HomeCostsBeside, SolveTheAmountForTheWholeCost) {
  const Locale& locale = TestLocale("en_US");
  const HomeCosts costs = Read({"400000", "1.2%", "1800", "", "0.5%", ""}, locale);
  const CostBesidePayment beside = CostsBeside(costs, locale.currency_digits());
  EXPECT_EQ(beside(ParseCurrency("312000", locale)), ParseCurrency("550", locale));
  EXPECT_EQ(beside(ParseCurrency("312000.01", locale)), ParseCurrency("680", locale));
  const LoanTerms rate_and_years = ReadLoanTerms("0", "6.25", "30", locale);
  for (const char* budget : {"2653.63", "2470", "2471"}) {
    const LoanSolution solution = SolveAmount(ParseCurrency(budget, locale), rate_and_years, locale, beside);
    const auto whole = [&](Currency amount) {
      LoanTerms terms = rate_and_years;
      terms.amount = amount;
      return *RoundToMinorUnit(MonthlyPayment(terms), 100) + beside(amount);
    };
    EXPECT_LE(whole(solution.terms.amount), ParseCurrency(budget, locale)) << budget;
    EXPECT_GT(whole(solution.terms.amount + InUnits(1, locale)), ParseCurrency(budget, locale)) << budget;
  }
}

}  // namespace
}  // namespace veltrane
