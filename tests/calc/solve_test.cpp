#include "calc/solve.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calc/internal/minor_unit.h"
#include "calc/messages.h"
#include "calc/solution_text.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using ::testing::HasSubstr;
using testing::TestLocale;

// The three currencies' locales: 2, 0 and 3 decimals.
constexpr const char* kUsd = "en_US";
constexpr const char* kJpy = "ja_JP";
constexpr const char* kKwd = "ar_KW";

std::int64_t UnitIn(const char* locale) { return CountsPerMinorUnit(TestLocale(locale).currency_digits()); }

Currency InUnits(std::int64_t units, const char* locale) {
  return Currency::FromCount(units * UnitIn(locale));
}

const Locale& Usd() { return TestLocale(kUsd); }

// The solvers on the two figures given, a rate as its double, which the
// shortest decimal that reads back to it stands for.
LoanSolution AmountFor(Currency payment, double rate, float years, const Locale& locale,
                       const CostBesidePayment& beside = {}) {
  return SolveAmount(payment, {Currency(), rate, years, std::nullopt}, locale, beside);
}
LoanSolution TermFor(Currency payment, Currency amount, double rate, const Locale& locale) {
  return SolveTerm(payment, {amount, rate, 0, std::nullopt}, locale);
}
LoanSolution RateFor(Currency payment, Currency amount, float years, const Locale& locale) {
  return SolveRate(payment, {amount, 0, years, std::nullopt}, locale);
}

// The payment the main window shows for these terms, in smallest units.
std::int64_t ShownPaymentUnits(std::int64_t amount_units, double rate, float years, const char* locale) {
  const Currency payment = MonthlyPayment({InUnits(amount_units, locale), rate, years, std::nullopt});
  return RoundToMinorUnit(payment, UnitIn(locale))->count() / UnitIn(locale);
}

// The expected figures of these tables come from tests/calc/solve_reference.py,
// which computes them in exact fractions.

struct AmountCase {
  const char* locale;
  std::int64_t payment_units;
  double rate;
  float years;
  std::int64_t amount_units;
};

class SolvedAmount : public ::testing::TestWithParam<AmountCase> {};

// The largest amount whose payment is at most the one given: its payment is,
// and one unit more pays more; found with few payments computed.
TEST_P(SolvedAmount, IsTheLargestWhosePaymentFits) {
  const AmountCase& c = GetParam();
  const LoanSolution solution =
      AmountFor(InUnits(c.payment_units, c.locale), c.rate, c.years, TestLocale(c.locale));
  EXPECT_EQ(solution.terms.amount, InUnits(c.amount_units, c.locale));
  EXPECT_EQ(solution.payment, InUnits(c.payment_units, c.locale));
  EXPECT_EQ(solution.payments, static_cast<std::int32_t>(c.years * 12));
  EXPECT_LE(ShownPaymentUnits(c.amount_units, c.rate, c.years, c.locale), c.payment_units);
  EXPECT_GT(ShownPaymentUnits(c.amount_units + 1, c.rate, c.years, c.locale), c.payment_units);
  EXPECT_EQ(solution.terms_payment,
            InUnits(ShownPaymentUnits(c.amount_units, c.rate, c.years, c.locale), c.locale));
  EXPECT_LE(solution.payment_computations, 40);
}

// At 0 % the amount is the payment × the payments, and what the rounding
// to the smallest unit leaves above it: less than half a unit a payment.
INSTANTIATE_TEST_SUITE_P(
    Currencies, SolvedAmount,
    ::testing::Values(AmountCase{kUsd, 197030, 6.25, 30, 32000160}, AmountCase{kUsd, 59955, 6, 30, 10000073},
                      AmountCase{kUsd, 1000000, 12.5, 15, 81134489}, AmountCase{kJpy, 2000, 6, 30, 333666},
                      AmountCase{kKwd, 599551, 6, 30, 100000154}, AmountCase{kUsd, 27778, 0, 30, 10000258},
                      AmountCase{kJpy, 1000, 0, 10, 120059}, AmountCase{kKwd, 1000, 0, 1, 12005},
                      // -5 %: the payments come to less than the amount, as the main window computes them.
                      AmountCase{kUsd, 70000, -0.05, 30, 58729106}));

// A budget for the whole monthly cost: 300.00 a month beside the payment,
// and a mortgage insurance of 0.5 % a year of the amount, its twelfth
// rounded half away from zero to the cent.
TEST(SolvedAmountWithCosts, FitsThePaymentAndTheCostsInTheBudget) {
  const auto beside = [](Currency amount) {
    const std::int64_t cents = amount.count() / 100;
    const std::int64_t insurance = (cents * 5 + 6000) / 12000;  // cents × 0.5 % ÷ 12, halves up
    return InUnits(30000 + insurance, kUsd);
  };
  const LoanSolution solution = AmountFor(InUnits(250000, kUsd), 6.25, 30, Usd(), beside);
  EXPECT_EQ(solution.terms.amount, InUnits(33466093, kUsd));
  const auto monthly = [&](std::int64_t units) {
    return ShownPaymentUnits(units, 6.25, 30, kUsd) + beside(InUnits(units, kUsd)).count() / 100;
  };
  EXPECT_LE(monthly(33466093), 250000);
  EXPECT_GT(monthly(33466094), 250000);
  EXPECT_LE(solution.payment_computations, 40);
}

struct TermCase {
  const char* locale;
  std::int64_t payment_units;
  std::int64_t amount_units;
  double rate;
  std::int32_t payments;
  std::int64_t last_units;
};

class SolvedTerm : public ::testing::TestWithParam<TermCase> {};

// The payments it takes, the last smaller or equal; the years are the
// payments ÷ 12, which the schedule counts as as many payments again.
TEST_P(SolvedTerm, TakesThePaymentsTheScheduleTakes) {
  const TermCase& c = GetParam();
  const LoanSolution solution = TermFor(InUnits(c.payment_units, c.locale), InUnits(c.amount_units, c.locale),
                                        c.rate, TestLocale(c.locale));
  EXPECT_EQ(solution.payments, c.payments);
  EXPECT_EQ(solution.last_payment, InUnits(c.last_units, c.locale));
  EXPECT_EQ(solution.terms.amount, InUnits(c.amount_units, c.locale));
  EXPECT_EQ(PaymentCount(solution.terms.years), c.payments);
}

// At 0 % the payments are the amount ÷ the payment, rounded up. The main
// window's own payment for a term gives that term, its last payment a few
// cents above (599.55 for 100,000 at 6 % over 30 years).
INSTANTIATE_TEST_SUITE_P(Currencies, SolvedTerm,
                         ::testing::Values(TermCase{kUsd, 70000, 10000000, 6, 252, 12515},
                                           TermCase{kJpy, 70000, 10000000, 6, 252, 12515},
                                           TermCase{kKwd, 700000, 100000000, 6, 252, 125183},
                                           TermCase{kUsd, 100000, 50000, 6, 1, 50250},
                                           TermCase{kUsd, 59955, 10000000, 6, 360, 60000},
                                           TermCase{kUsd, 70000, 10000000, 0, 143, 60000},
                                           TermCase{kJpy, 30000, 1000000, 0, 34, 10000},
                                           TermCase{kKwd, 1000, 1000, 0, 1, 1000}));

struct RateCase {
  const char* locale;
  std::int64_t payment_units;
  std::int64_t amount_units;
  float years;
  double percent;                    // to three decimals
  std::int64_t terms_payment_units;  // the payment the rate to three decimals gives
};

class SolvedRate : public ::testing::TestWithParam<RateCase> {};

// The rate to three decimals, as the main window would be given it; the
// payment at the rate unrounded is the one given, within a unit.
TEST_P(SolvedRate, RepaysTheAmountOverTheTerm) {
  const RateCase& c = GetParam();
  const LoanSolution solution = RateFor(InUnits(c.payment_units, c.locale), InUnits(c.amount_units, c.locale),
                                        c.years, TestLocale(c.locale));
  EXPECT_NEAR(AnnualRateAsFraction(solution.terms) * 100, c.percent, 1e-9);
  EXPECT_NEAR(static_cast<double>(solution.annual_rate) * 100, c.percent, 0.0005 + 1e-12);
  const double exact_as_typed = static_cast<double>(solution.annual_rate) * 100;
  const Currency payment =
      MonthlyPayment({InUnits(c.amount_units, c.locale),
                      exact_as_typed > 1 ? exact_as_typed : exact_as_typed / 100, c.years, std::nullopt});
  EXPECT_LE(std::llabs(payment.count() - InUnits(c.payment_units, c.locale).count()), UnitIn(c.locale));
  EXPECT_EQ(solution.terms_payment, InUnits(c.terms_payment_units, c.locale));
}

// A payment × the payments equal to the amount is 0 % (one below it is
// refused: SolvingRefusal); where the fourth decimal weighs more than a unit, the rounded
// rate pays a little more or less than the payment given.
INSTANTIATE_TEST_SUITE_P(Currencies, SolvedRate,
                         ::testing::Values(RateCase{kUsd, 197030, 32000000, 30, 6.25, 197030},
                                           RateCase{kJpy, 600, 100000, 30, 6.007, 600},
                                           RateCase{kKwd, 599551, 100000000, 30, 6.0, 599551},
                                           RateCase{kUsd, 25000, 9000000, 30, 0, 25000},
                                           RateCase{kJpy, 1000, 120000, 10, 0, 1000},
                                           RateCase{kKwd, 1000, 12000, 1, 0, 1000},
                                           RateCase{kUsd, 70000, 10000000, 30, 7.511, 69997}));

// What the entries ask: the one left blank.
TEST(UnknownOf, IsTheEntryLeftBlank) {
  EXPECT_EQ(UnknownOf("", "6", "30"), Unknown::kAmount);
  EXPECT_EQ(UnknownOf("100000", " \t", "30"), Unknown::kRate);
  EXPECT_EQ(UnknownOf("100000", "6", "\u00A0"), Unknown::kTerm);
}

struct Refusal {
  const char* name;
  std::function<void()> solve;
  ErrorCode code;
  Entry entry;
  const char* message;  // a part of the message, as plain text
};

class SolvingRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(SolvingRefusal, SaysWhy) {
  const Refusal& r = GetParam();
  try {
    r.solve();
    ADD_FAILURE() << "no error";
  } catch (const CalculationError& error) {
    EXPECT_EQ(error.code(), r.code);
    EXPECT_EQ(error.entry(), r.entry);
    EXPECT_THAT(PlainText(error.what()), HasSubstr(r.message));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SolvingRefusal,
    ::testing::Values(
        Refusal{
            "PaymentBelowTheFirstInterest",
            [] { TermFor(InUnits(40000, kUsd), InUnits(10000000, kUsd), 6, Usd()); },
            ErrorCode::kPaymentShortOfInterest, Entry::kGivenPayment,
            "$400.00 does not cover the first month's interest of $500.00: the loan would never be repaid."},
        Refusal{"PaymentOfTheFirstInterest",
                [] { TermFor(InUnits(50000, kUsd), InUnits(10000000, kUsd), 6, Usd()); },
                ErrorCode::kPaymentShortOfInterest, Entry::kGivenPayment,
                "$500.00 pays only the first month's interest of $500.00"},
        Refusal{"NothingPaidAtNoInterest", [] { TermFor(Currency(), InUnits(10000000, kUsd), 0, Usd()); },
                ErrorCode::kBelowZero, Entry::kGivenPayment, "is not above zero"},
        // A payment of 0, or one that rounds to 0 in the smallest unit, buys nothing.
        Refusal{"AmountForNothingPaid", [] { AmountFor(Currency(), 6, 30, Usd()); }, ErrorCode::kBelowZero,
                Entry::kGivenPayment, "The monthly payment \u201C$0.00\u201D is not above zero."},
        Refusal{"AmountForLessThanACent", [] { AmountFor(Currency::FromCount(49), -0.7108, 27.25, Usd()); },
                ErrorCode::kBelowZero, Entry::kGivenPayment, "is not above zero"},
        Refusal{"TypedPaymentOfZero", [] { ReadLoanQuestion(Unknown::kAmount, "0", "", "6", "30", Usd()); },
                ErrorCode::kBelowZero, Entry::kGivenPayment,
                "The monthly payment \u201C0\u201D is not above zero. Type a monthly payment above zero."},
        // A cent above the interest of 0.5 %: some 20,000 payments.
        Refusal{"TermBeyondTheLongestSchedule",
                [] { TermFor(InUnits(4168, kUsd), InUnits(10000000, kUsd), 0.005, Usd()); },
                ErrorCode::kTermBeyondLimit, Entry::kGivenPayment,
                "At $41.68 a month the loan would take more than 12,000 payments"},
        // -13 is -1,300 %: the first month's interest takes the balance and more.
        Refusal{"TermAtARateThatTakesTheBalance",
                [] { TermFor(InUnits(70000, kUsd), InUnits(10000000, kUsd), -13, Usd()); },
                ErrorCode::kArithmeticFault, Entry::kAnnualRate, "Check the annual rate."},
        Refusal{
            "PaymentBelowTheCostsBeside",
            [] {
              AmountFor(InUnits(100000, kUsd), 6, 30, Usd(), [](Currency) { return InUnits(120000, kUsd); });
            },
            ErrorCode::kPaymentShortOfCosts, Entry::kGivenPayment,
            "$1,000.00 does not cover the $1,200.00 a month paid beside the loan's payment: no loan amount "
            "fits it."},
        Refusal{"AmountBelowZeroPayment", [] { AmountFor(InUnits(-1, kUsd), 6, 30, Usd()); },
                ErrorCode::kBelowZero, Entry::kGivenPayment, "The monthly payment"},
        Refusal{"TermBelowZeroPayment",
                [] { TermFor(InUnits(-70000, kUsd), InUnits(10000000, kUsd), 6, Usd()); },
                ErrorCode::kBelowZero, Entry::kGivenPayment, "is not above zero"},
        Refusal{"TypedPaymentBelowZero",
                [] { ReadLoanQuestion(Unknown::kAmount, "-5", "", "6", "30", Usd()); }, ErrorCode::kBelowZero,
                Entry::kGivenPayment, "The monthly payment \u201C-5\u201D is not above zero."},
        Refusal{"PaymentEmpty", [] { ReadLoanQuestion(Unknown::kAmount, " ", "", "6", "30", Usd()); },
                ErrorCode::kEmpty, Entry::kGivenPayment, "The monthly payment is empty."},
        Refusal{"PaymentNotANumber",
                [] { ReadLoanQuestion(Unknown::kRate, "7OO", "100000", "", "30", Usd()); },
                ErrorCode::kNotANumber, Entry::kGivenPayment,
                "The monthly payment \u201C7OO\u201D cannot be read"},
        Refusal{"GivenEntryNotANumber",
                [] { ReadLoanQuestion(Unknown::kRate, "700", "100000", "", "3O", Usd()); },
                ErrorCode::kNotANumber, Entry::kNumberOfYears, "The number of years"},
        Refusal{"NoLoanForTheTerm", [] { TermFor(InUnits(70000, kUsd), Currency(), 6, Usd()); },
                ErrorCode::kNothingToRepay, Entry::kLoanAmount,
                "The loan amount is $0.00: there is nothing to repay"},
        Refusal{"NoLoanForTheRate", [] { RateFor(InUnits(70000, kUsd), InUnits(-100, kUsd), 30, Usd()); },
                ErrorCode::kNothingToRepay, Entry::kLoanAmount, "nothing to repay"},
        Refusal{"NoRateForNothingPaid", [] { RateFor(Currency(), InUnits(10000000, kUsd), 30, Usd()); },
                ErrorCode::kBelowZero, Entry::kGivenPayment, "is not above zero"},
        // The search reaching either end of the range: every amount fits, or none above 0.
        Refusal{"AmountBeyondTheRange", [] { AmountFor(Currency::Max(), 0, 1, Usd()); },
                ErrorCode::kNoLargestAmount, Entry::kGivenPayment,
                "even the largest amount this program holds would be repaid at these terms"},
        // -5 without a percent sign is -500 % a year: every amount's payment rounds to 0.00.
        Refusal{"AmountAtAFractionFarBelowZero", [] { AmountFor(InUnits(70000, kUsd), -5, 30, Usd()); },
                ErrorCode::kNoLargestAmount, Entry::kGivenPayment,
                "At $700.00 a month even the largest amount this program holds would be repaid"},
        // Where the payment overflows the doubles it is above the payment given.
        Refusal{"AmountAtAHugeRate", [] { AmountFor(InUnits(100, kUsd), 1e300, 30, Usd()); },
                ErrorCode::kPaymentBuysNothing, Entry::kGivenPayment,
                "At $1.00 a month not even a loan of $0.01 is repaid at these terms"},
        Refusal{"AmountAtARateThatTakesTheBalance", [] { AmountFor(InUnits(70000, kUsd), -13, 30, Usd()); },
                ErrorCode::kArithmeticFault, Entry::kAnnualRate, "Check the annual rate."},
        Refusal{"AmountOverNoTerm", [] { AmountFor(InUnits(70000, kUsd), 6, 0, Usd()); },
                ErrorCode::kNoPayments, Entry::kNumberOfYears, "a term of at least one month"},
        // Payments that come to less than the amount: only a rate below 0 repays it.
        Refusal{
            "PaymentsShortOfTheAmount",
            [] { RateFor(InUnits(5000, kUsd), InUnits(10000000, kUsd), 30, Usd()); },
            ErrorCode::kPaymentsShortOfAmount, Entry::kGivenPayment,
            "$50.00 a month over 30 years is $18,000.00 in all, less than the $100,000.00 lent: no rate of "
            "0 % or more repays it."},
        Refusal{"OnePaymentShortOfTheAmount",
                [] { RateFor(InUnits(59955, kUsd), InUnits(10000000, kUsd), 0.01f, Usd()); },
                ErrorCode::kPaymentsShortOfAmount, Entry::kGivenPayment,
                "$599.55 a month over 0.01 years is $599.55 in all, less than the $100,000.00 lent"},
        Refusal{"PaymentsJustShortOfTheAmount",
                [] { RateFor(InUnits(24999, kUsd), InUnits(9000000, kUsd), 30, Usd()); },
                ErrorCode::kPaymentsShortOfAmount, Entry::kGivenPayment,
                "$249.99 a month over 30 years is $89,996.40 in all, less than the $90,000.00 lent"},
        Refusal{"RateOverTooLongATerm",
                [] { RateFor(InUnits(70000, kUsd), InUnits(10000000, kUsd), 1001, Usd()); },
                ErrorCode::kTooManyPayments, Entry::kNumberOfYears, "at most 12,000"},
        Refusal{"AllThreeGiven", [] { UnknownOf("100000", "6", "30"); }, ErrorCode::kNothingToSolve,
                Entry::kNone, "are all given, so the monthly payment leaves nothing to find"},
        Refusal{"OnlyOneGiven", [] { UnknownOf("", "6", " "); }, ErrorCode::kTooLittleToSolve,
                Entry::kAnnualRate, "give the third; only the annual rate is given."},
        Refusal{"NoneGiven", [] { UnknownOf("", "", ""); }, ErrorCode::kTooLittleToSolve, Entry::kNone,
                "none of them is given."}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

struct TextCase {
  const char* locale;
  std::function<LoanSolution()> solve;
  SummaryLine line;
  const char* check;
};

class SolutionTexts : public ::testing::TestWithParam<TextCase> {};

// The answer as the terminal and a window show it, and the sentence that gives it again.
TEST_P(SolutionTexts, SayTheAnswerAndItsCheck) {
  const TextCase& c = GetParam();
  const LoanSolution solution = c.solve();
  const SummaryLine line = SolutionLine(solution, TestLocale(c.locale));
  EXPECT_EQ(line.label, c.line.label);
  EXPECT_EQ(PlainText(line.value), c.line.value);
  EXPECT_EQ(PlainText(SolutionCheck(solution, TestLocale(c.locale))), c.check);
  // The entries the answer is taken to the main window with read back to its terms.
  const SolutionEntries entries = SolutionEntryTexts(solution, TestLocale(c.locale));
  const LoanTerms read = ReadLoanTerms(entries.amount, entries.rate, entries.years, TestLocale(c.locale));
  EXPECT_EQ(read.amount, solution.terms.amount);
  EXPECT_EQ(AnnualRateAsFraction(read), AnnualRateAsFraction(solution.terms)) << entries.rate;
  EXPECT_EQ(PaymentCount(read.years), PaymentCount(solution.terms.years)) << entries.years;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SolutionTexts,
    ::testing::Values(
        TextCase{kUsd,
                 [] { return AmountFor(InUnits(197030, kUsd), 6.25, 30, Usd()); },
                 {"Loan amount", "$320,001.60"},
                 "At $1,970.30 a month: 320,001.60 over 30 years at 6.25%"},
        TextCase{
            kUsd,
            [] { return TermFor(InUnits(70000, kUsd), InUnits(10000000, kUsd), 6, Usd()); },
            {"Term", "21 years (252 payments, the last $125.15)"},
            "At $700.00 a month: 100,000.00 at 6% is repaid in 21 years (252 payments, the last $125.15). In "
            "the main window: $698.86 a month over 21 years"},
        // The main window's own payment for 30 years: its own term, the last payment a little above.
        TextCase{kUsd,
                 [] { return TermFor(InUnits(59955, kUsd), InUnits(10000000, kUsd), 6, Usd()); },
                 {"Term", "30 years (360 payments, the last $600.00)"},
                 "$599.55 is the monthly payment of 100,000.00 over 30 years at 6%: 360 payments, the last "
                 "$600.00"},
        // A cent less is short of that loan: the last payment smaller, one payment more.
        TextCase{kUsd,
                 [] { return TermFor(InUnits(59954, kUsd), InUnits(10000000, kUsd), 6, Usd()); },
                 {"Term", "30 years 1 month (361 payments, the last $10.67)"},
                 "At $599.54 a month: 100,000.00 at 6% is repaid in 30 years 1 month (361 payments, the last "
                 "$10.67). In the main window: $598.96 a month over 30 years 1 month"},
        TextCase{kUsd,
                 [] { return RateFor(InUnits(197030, kUsd), InUnits(32000000, kUsd), 30, Usd()); },
                 {"Annual rate", "6.250%"},
                 "At $1,970.30 a month: 320,000.00 over 30 years at 6.25%"},
        // 253 payments: a year and a month more.
        TextCase{kUsd,
                 [] { return TermFor(InUnits(70000, kUsd), InUnits(10020000, kUsd), 6, Usd()); },
                 {"Term", "21 years 1 month (253 payments, the last $128.74)"},
                 "At $700.00 a month: 100,200.00 at 6% is repaid in 21 years 1 month (253 payments, the last "
                 "$128.74). In the main window: $698.87 a month over 21 years 1 month"},
        TextCase{kUsd,
                 [] { return TermFor(InUnits(100000, kUsd), InUnits(400000, kUsd), 0, Usd()); },
                 {"Term", "4 months (4 payments)"},
                 "At $1,000.00 a month: 4,000.00 at 0% is repaid in 4 months (4 payments)"},
        // The last payment the level payment: not named apart.
        TextCase{kUsd,
                 [] { return TermFor(InUnits(5000000, kUsd), InUnits(10000000, kUsd), 0, Usd()); },
                 {"Term", "2 months (2 payments)"},
                 "At $50,000.00 a month: 100,000.00 at 0% is repaid in 2 months (2 payments)"},
        TextCase{kUsd,
                 [] { return TermFor(InUnits(100000, kUsd), InUnits(50000, kUsd), 6, Usd()); },
                 {"Term", "1 month (1 payment)"},
                 "At $1,000.00 a month: 500.00 at 6% is repaid in 1 month (1 payment). In the main window: "
                 "$502.50 a month over 1 month"},
        // The rounded rate's own payment, and the two rates the payment given lies between.
        TextCase{kUsd,
                 [] { return RateFor(InUnits(70000, kUsd), InUnits(10000000, kUsd), 30, Usd()); },
                 {"Annual rate", "7.511%"},
                 "At 7.511%: $699.97 a month for 100,000.00 over 30 years; $700.00 a month is a rate "
                 "between 7.511% and 7.512%"},
        // The payments come to the amount: 0 %, never "-0.000%".
        TextCase{kUsd,
                 [] { return RateFor(InUnits(25000, kUsd), InUnits(9000000, kUsd), 30, Usd()); },
                 {"Annual rate", "0.000%"},
                 "At $250.00 a month: 90,000.00 over 30 years at 0%"},
        // A rate of 1 % or less is kept as the fraction the percentage rule reads it as.
        TextCase{kUsd,
                 [] { return RateFor(InUnits(29919, kUsd), InUnits(10000000, kUsd), 30, Usd()); },
                 {"Annual rate", "0.500%"},
                 "At $299.19 a month: 100,000.00 over 30 years at 0.5%"},
        TextCase{
            "de_DE",
            [] { return RateFor(InUnits(197030, kUsd), InUnits(32000000, kUsd), 30, TestLocale("de_DE")); },
            {"Annual rate", "6,250\u00A0%"},
            "At 1.970,30\u00A0\u20AC a month: 320.000,00 over 30 years at 6,25\u00A0%"},
        TextCase{kJpy,
                 [] { return AmountFor(InUnits(2000, kJpy), 6, 30, TestLocale(kJpy)); },
                 {"Loan amount", "\uFFE5333,666"},
                 "At \uFFE52,000 a month: 333,666 over 30 years at 6%"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace veltrane
