/*
 * Tests planned loan schedules from the typed text through to the figures and messages a user
 * reads. A table case goes through PlanFor, which reads the extras, then the loan terms, and
 * computes the schedules with and without the extras; ExpectPlanIdentities checks the arithmetic
 * between rows, totals and savings, and the case adds fixed figures of its own. Refusal cases take
 * the same path but expect a CalculationError. The random test builds its plans from numbers
 * instead and relies on the identities alone. Money is compared as integer counts, 10,000 to the
 * currency unit, so $599.55 is 5'995'500 and no comparison needs a tolerance.
 */
#include "calc/plan.h"

#include <memory>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/plan_presentation.h"
#include "decimal_reference.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using testing::ReferenceInterestUnits;
using testing::TestLocale;

// The dates in the tables follow from this one: payment n falls n - 1 months later, so payment 197
// is 16 years 4 months on, at 2043-05-01. Changing it also changes the starts typed as YYYY-MM and
// the messages that quote months.
constexpr Date kFirstPayment{2027, 1, 1};

// An extra as it is typed: its amount, and its start (nullptr: the default).
struct TypedExtra {
  ExtraKind kind;
  const char* amount;
  const char* start;
};

// The amount is read before the start, so if neither can be read, the amount's error is the one
// thrown. Both readers are given the Entry that belongs to this kind of extra, which is how an
// error comes to name the right field.
ExtraPayment Read(const TypedExtra& typed, const Locale& locale) {
  ExtraPayment extra;
  extra.kind = typed.kind;
  extra.amount = ReadExtraAmount(typed.amount, locale, AmountEntry(typed.kind));
  // Only nullptr takes the default; an empty string would go to ReadPaymentRef as typed text. The
  // tables show two of the defaults: a monthly extra starts with payment 1, a yearly one with
  // payment 12.
  extra.start = typed.start == nullptr ? DefaultStart(typed.kind)
                                       : ReadPaymentRef(typed.start, locale, StartEntry(typed.kind));
  return extra;
}

// The terms are kept as text so that a case also runs the locale's number reading. A case that
// gives {} gets these defaults: $100,000 at 6 % over 30 years, which means 360 payments and a
// monthly payment of $599.55 when nothing extra is paid.
struct Loan {
  const char* amount = "100000";
  const char* rate = "6";
  const char* years = "30";
  const char* locale = "en_US";
};

// The extras are read in the order given, then the loan terms, and only then is anything computed,
// so the first bad entry on that path decides which error a refusal case sees. Nothing is caught
// here: a CalculationError from any of these steps reaches the caller.
PlannedSchedule PlanFor(const Loan& loan, const std::vector<TypedExtra>& typed, ExtraEffect effect) {
  const Locale& locale = TestLocale(loan.locale);
  LoanPlan plan;
  plan.first_payment = kFirstPayment;
  plan.effect = effect;
  for (const TypedExtra& extra : typed) plan.extras.push_back(Read(extra, locale));
  return ComputePlannedSchedule(ReadLoanTerms(loan.amount, loan.rate, loan.years, locale), plan, locale);
}

// What holds for every plan's schedule: each payment and its extra are its
// interest and principal; the balance falls by the principal, stays above
// zero until the last payment and ends at exactly zero; no extra is negative
// or takes the balance below zero; the payments fall on the dates of the
// schedule without extras; the totals are the sums; and the principal adds
// up to the opening balance, so that the total paid is the interest and the
// opening balance.
void ExpectPlanIdentities(const PlannedSchedule& planned, bool check_interest) {
  // Nothing below depends on a particular plan, so the tables and the random test can share it.
  // The sums are built from the rows alone, starting at the opening balance, and the reported
  // totals and savings are held against them. The function has to return void because the ASSERT_
  // macros leave it with a bare return.
  const PaymentSchedule& with = planned.with_extras;
  const PaymentSchedule& without = planned.without_extras;
  ASSERT_FALSE(with.rows.empty());
  // Extras may shorten the schedule, but under neither effect may it run past the number of
  // payments in the term.
  ASSERT_LE(with.rows.size(), static_cast<std::size_t>(PaymentCount(with.terms.years)));
  // The size of the currency's smallest unit in counts, which have four decimals. Dollars with two
  // digits give 100, yen with none give 10'000 and dinars with three give 10.
  std::int64_t unit = 1;
  for (int i = with.currency_digits; i < 4; ++i) unit *= 10;
  // The balance is the one before the payment being checked. It may move on only after the row's
  // checks, since both the interest and the new balance are worked out from it.
  std::int64_t balance = with.opening_balance.count(), paid = 0, interest = 0, principal = 0, extras = 0;
  for (std::size_t i = 0; i < with.rows.size(); ++i) {
    const ScheduleRow& row = with.rows[i];
    SCOPED_TRACE("payment " + std::to_string(row.month));
    ASSERT_EQ(row.month, static_cast<std::int32_t>(i + 1));
    // The size test keeps the index inside the schedule without extras should the planned one have
    // more rows.
    if (i < without.rows.size()) {
      EXPECT_EQ(row.date, without.rows[i].date);
    }
    // An extra counts wholly as principal. In the last row of EveryMonth, 5'995'500 + 754'400 and
    // 33'600 + 6'716'300 both come to 6'749'900.
    EXPECT_EQ(row.payment.count() + row.extra.count(), row.interest.count() + row.principal.count());
    EXPECT_EQ(row.balance.count(), balance - row.principal.count());
    EXPECT_GE(row.extra.count(), 0);
    EXPECT_GE(row.balance.count(), 0);
    // Only the last row may reach zero; a zero any earlier would mean that payments are listed
    // after the loan is paid off.
    if (i + 1 < with.rows.size()) {
      EXPECT_GT(row.balance.count(), 0);
    }
    if (check_interest) {
      // The reference works in the currency's smallest units, so the balance is divided by the
      // unit and the result multiplied back. For the first payment of the default loan,
      // 1'000'000'000 / 100 is 10'000'000 cents; half a percent of that is 50'000 cents, or
      // 5'000'000 counts.
      EXPECT_EQ(row.interest.count(),
                ReferenceInterestUnits(balance / unit, with.terms.rate_as_typed) * unit);
    }
    balance = row.balance.count();
    paid += row.payment.count() + row.extra.count();
    interest += row.interest.count();
    principal += row.principal.count();
    extras += row.extra.count();
    // The balance carries over, so one wrong row would make the rows after it fail as well.
    // HasFailure looks at the whole running test, not just at this row.
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_EQ(balance, 0);
  EXPECT_EQ(principal, with.opening_balance.count());
  EXPECT_EQ(paid, interest + with.opening_balance.count());
  EXPECT_EQ(with.totals.payments, static_cast<std::int32_t>(with.rows.size()));
  EXPECT_EQ(with.totals.total_paid.count(), paid);
  EXPECT_EQ(with.totals.total_interest.count(), interest);
  EXPECT_EQ(with.totals.total_extra.count(), extras);
  // The last payment is reported without its extra: EveryMonth ends with 5'995'500 here, although
  // 754'400 more is paid on the same date.
  EXPECT_EQ(with.totals.last_payment, with.rows.back().payment);

  const PlanSavings& savings = planned.savings;
  EXPECT_EQ(savings.payments_without, without.totals.payments);
  EXPECT_EQ(savings.payments_with, with.totals.payments);
  EXPECT_EQ(savings.payoff_without, without.rows.back().date);
  EXPECT_EQ(savings.payoff_with, with.rows.back().date);
  // Positive when the loan ends earlier with the extras: 360 - 197 gives 163 months.
  EXPECT_EQ(savings.months_sooner, without.totals.payments - with.totals.payments);
  // For EveryMonth this is 1'158'384'500 - 573'867'900 = 584'516'600, or $58,451.66.
  EXPECT_EQ(savings.interest_saved.count(), without.totals.total_interest.count() - interest);
  EXPECT_EQ(savings.total_extra.count(), extras);
}

// ---- Plans, each against figures worked out apart from the code --------------

struct RowFigures {
  // Payments are numbered from 1, as in the schedule's rows.
  std::int32_t number;
  std::int64_t payment, extra, interest, principal, balance;  // counts
};

struct PlanCase {
  // Becomes part of the test's name, so it must be unique in the table and use only letters,
  // digits and underscores, as GoogleTest requires.
  const char* name;
  Loan loan;
  // Extras that fall on the same payment are added up. In EveryKindTogether, payment 60 takes the
  // monthly 100, the yearly 500 (due at 24, 36, 48 and 60) and the single 2000: 2600 in all, or
  // 26'000'000 counts.
  std::vector<TypedExtra> extras;
  // kShorterTerm keeps the payment and ends the loan earlier; kLowerPayment works the payment out
  // again over the payments that remain. One extra of $10,000 at payment 13 shows both: 283
  // payments with $599.55 kept, or all 360 with payment 14 down to $538.79.
  ExtraEffect effect;
  // A term that is not a whole number of months is rounded up: 1.1 years is 13.2 months and gives
  // 14 payments.
  std::int32_t payments;
  Date payoff;
  std::int64_t total_interest;
  // What is paid, not what was typed. EveryMonth pays 196 × 2'000'000 + 754'400 = 392'754'400.
  // EveryYearLowerPayment pays 29 extras, at payments 12 to 348, because the regular payment 360
  // leaves nothing for a thirtieth.
  std::int64_t total_extra;
  std::int64_t interest_saved;
  // Only the payments worth pinning, such as the one that takes an extra and the one after it. It
  // may be empty where the totals say enough.
  std::vector<RowFigures> rows;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlanCase. Without it a failure would show the parameter as raw bytes instead of by name.
void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }

class PlanOf : public ::testing::TestWithParam<PlanCase> {};

// The identities would also hold for a schedule built on a wrong monthly payment, as long as its
// rows agree with each other; the fixed figures pin the amounts themselves.
TEST_P(PlanOf, PaysTheExtrasAsPlanned) {
  const PlanCase& c = GetParam();
  const PlannedSchedule planned = PlanFor(c.loan, c.extras, c.effect);
  ExpectPlanIdentities(planned, true);
  const PaymentSchedule& with = planned.with_extras;
  EXPECT_EQ(with.totals.payments, c.payments);
  EXPECT_EQ(with.rows.back().date, c.payoff);
  EXPECT_EQ(with.totals.total_interest.count(), c.total_interest);
  EXPECT_EQ(with.totals.total_extra.count(), c.total_extra);
  EXPECT_EQ(planned.savings.interest_saved.count(), c.interest_saved);
  for (const RowFigures& row : c.rows) {
    // Stops the test before a row past the payoff is indexed. The number given in a case must be
    // at least 1, because the index is one less and a 0 would wrap around.
    ASSERT_LE(static_cast<std::size_t>(row.number), with.rows.size());
    const ScheduleRow& got = with.rows[static_cast<std::size_t>(row.number) - 1];
    EXPECT_EQ(got.payment.count(), row.payment) << "payment " << row.number;
    EXPECT_EQ(got.extra.count(), row.extra) << "payment " << row.number;
    EXPECT_EQ(got.interest.count(), row.interest) << "payment " << row.number;
    EXPECT_EQ(got.principal.count(), row.principal) << "payment " << row.number;
    EXPECT_EQ(got.balance.count(), row.balance) << "payment " << row.number;
  }
}

constexpr ExtraKind kMonthly = ExtraKind::kEveryMonth;
constexpr ExtraKind kYearly = ExtraKind::kEveryYear;
constexpr ExtraKind kOnce = ExtraKind::kOnce;
constexpr ExtraEffect kShorter = ExtraEffect::kShorterTerm;
constexpr ExtraEffect kLower = ExtraEffect::kLowerPayment;

// Rounding to the currency shows in several cases. Typed as 0.005, an extra becomes one cent, 100
// counts, and still saves three cents of interest: 1'158'384'500 - 1'158'384'200. In yen the
// monthly payment is a whole 600, and the extras of 984'910'000 are four of 200'000'000 and a last
// one cut to 184'910'000. In FractionalTermLowerPayment the last payment is two cents above the
// payments' 6'354'500, because it clears whatever rounding has left.
INSTANTIATE_TEST_SUITE_P(
    Plans, PlanOf,
    ::testing::Values(
        // $200 more a month: the last payment's extra is cut to what is left.
        PlanCase{"EveryMonth",
                 {},
                 {{kMonthly, "200", nullptr}},
                 kShorter,
                 197,
                 {2043, 5, 1},
                 573'867'900,
                 392'754'400,
                 584'516'600,
                 {{1, 5'995'500, 2'000'000, 5'000'000, 2'995'500, 997'004'500},
                  {197, 5'995'500, 754'400, 33'600, 6'716'300, 0}}},
        // The payment is computed again after each extra; the extras go on, so the loan still ends early.
        PlanCase{"EveryMonthLowerPayment",
                 {},
                 {{kMonthly, "$200.00", "1"}},
                 kLower,
                 315,
                 {2053, 3, 1},
                 776'497'900,
                 628'956'100,
                 381'886'600,
                 {{2, 5'983'500, 2'000'000, 4'985'000, 2'998'500, 994'006'000},
                  {13, 5'850'700, 2'000'000, 4'819'300, 3'031'400, 960'825'700},
                  {315, 23'800, 956'100, 4'900, 975'000, 0}}},
        PlanCase{"EveryYearFromTheTwelfth",
                 {},
                 {{kYearly, "1000", nullptr}},
                 kShorter,
                 267,
                 {2049, 3, 1},
                 816'351'600,
                 220'000'000,
                 342'032'900,
                 {{12, 5'995'500, 10'000'000, 4'943'900, 11'051'600, 977'720'000},
                  {24, 5'995'500, 10'000'000, 4'826'200, 11'169'300, 954'065'800}}},
        PlanCase{"EveryYearLowerPayment",
                 {},
                 {{kYearly, "1000", "12"}},
                 kLower,
                 360,
                 {2056, 12, 1},
                 1'002'315'300,
                 290'000'000,
                 156'069'200,
                 {{13, 5'934'800, 0, 4'888'600, 1'046'200, 976'673'800},
                  {25, 5'873'300, 0, 4'774'100, 1'099'200, 953'715'300}}},
        PlanCase{"OnceByNumber",
                 {},
                 {{kOnce, "10000", "13"}},
                 kShorter,
                 283,
                 {2050, 7, 1},
                 794'671'400,
                 100'000'000,
                 363'713'100,
                 {{13, 5'995'500, 100'000'000, 4'938'600, 101'056'900, 886'663'100},
                  {14, 5'995'500, 0, 4'433'300, 1'562'200, 885'100'900}}},
        // 2028-01 is payment 13 of a loan whose first payment is in January 2027.
        PlanCase{"OnceByMonth",
                 {},
                 {{kOnce, "10,000", "2028-01"}},
                 kShorter,
                 283,
                 {2050, 7, 1},
                 794'671'400,
                 100'000'000,
                 363'713'100,
                 {{13, 5'995'500, 100'000'000, 4'938'600, 101'056'900, 886'663'100}}},
        PlanCase{"OnceLowerPayment",
                 {},
                 {{kOnce, "10000", "13"}},
                 kLower,
                 360,
                 {2056, 12, 1},
                 1'047'495'300,
                 100'000'000,
                 110'889'200,
                 {{14, 5'387'900, 0, 4'433'300, 954'600, 885'708'500}}},
        // More than is owed: cut to the balance, and the loan ends with it.
        PlanCase{"ExtraThatClearsTheLoan",
                 {},
                 {{kOnce, "200000", "5"}},
                 kShorter,
                 5,
                 {2027, 5, 1},
                 24'949'900,
                 994'972'400,
                 1'133'434'600,
                 {{5, 5'995'500, 994'972'400, 4'979'900, 995'988'000, 0}}},
        PlanCase{"ExtraThatClearsTheLoanLowerPayment",
                 {},
                 {{kOnce, "200000", "5"}},
                 kLower,
                 5,
                 {2027, 5, 1},
                 24'949'900,
                 994'972'400,
                 1'133'434'600,
                 {}},
        // Due after the loan is paid off: never paid.
        PlanCase{"ExtraDueAfterThePayoff",
                 {},
                 {{kMonthly, "200", nullptr}, {kOnce, "5000", "300"}},
                 kShorter,
                 197,
                 {2043, 5, 1},
                 573'867'900,
                 392'754'400,
                 584'516'600,
                 {}},
        PlanCase{"EveryKindTogether",
                 {},
                 {{kMonthly, "100", "2027-06"}, {kYearly, "500", "24"}, {kOnce, "2000", "60"}},
                 kShorter,
                 225,
                 {2045, 9, 1},
                 667'050'900,
                 324'000'000,
                 491'333'600,
                 {{5, 5'995'500, 0, 4'979'900, 1'015'600, 994'972'400},
                  {6, 5'995'500, 1'000'000, 4'974'900, 2'020'600, 992'951'800},
                  {24, 5'995'500, 6'000'000, 4'785'100, 7'210'400, 949'802'700},
                  {60, 5'995'500, 26'000'000, 4'266'100, 27'729'400, 825'490'300}}},
        PlanCase{"EveryKindTogetherLowerPayment",
                 {},
                 {{kMonthly, "100", "2027-06"}, {kYearly, "500", "24"}, {kOnce, "2000", "60"}},
                 kLower,
                 347,
                 {2055, 11, 1},
                 879'761'200,
                 496'019'100,
                 278'623'300,
                 {{7, 5'989'500, 1'000'000, 4'964'800, 2'024'700, 990'927'100}}},
        // Whole yen.
        PlanCase{"Yen",
                 {"100000", "6", "30", "ja_JP"},
                 {{kMonthly, "20000", nullptr}},
                 kShorter,
                 5,
                 {2027, 5, 1},
                 14'910'000,
                 984'910'000,
                 1'140'690'000,
                 {{1, 6'000'000, 200'000'000, 5'000'000, 201'000'000, 799'000'000}}},
        // Three decimals: 1000.0005 (as ar_KW writes it) is 1000.001 dinars, half away from zero.
        PlanCase{"DinarLowerPayment",
                 {"100000", "6", "30", "ar_KW"},
                 {{kYearly, "1000\u066B0005", nullptr}},
                 kLower,
                 360,
                 {2056, 12, 1},
                 1'002'313'980,
                 290'000'290,
                 156'065'120,
                 {{12, 5'995'510, 10'000'010, 4'943'860, 11'051'660, 977'719'820},
                  {13, 5'934'800, 0, 4'888'600, 1'046'200, 976'673'620}}},
        // 1.1 years: 14 payments; after the third, the payment is for 11.
        PlanCase{
            "FractionalTermLowerPayment",
            {"10000", "6", "1.1", "en_US"},
            {{kOnce, "1000", "3"}},
            kLower,
            14,
            {2028, 2, 1},
            3'441'900,
            10'000'000,
            147'200,
            {{4, 6'354'500, 0, 339'200, 6'015'300, 61'832'100}, {14, 6'354'700, 0, 31'600, 6'323'100, 0}}},
        PlanCase{"NothingExtra",
                 {},
                 {{kMonthly, "0", nullptr}},
                 kLower,
                 360,
                 {2056, 12, 1},
                 1'158'384'500,
                 0,
                 0,
                 {}},
        PlanCase{"HalfACentRoundsUp",
                 {},
                 {{kOnce, "0.005", "1"}},
                 kShorter,
                 360,
                 {2056, 12, 1},
                 1'158'384'200,
                 100,
                 300,
                 {{1, 5'995'500, 100, 5'000'000, 995'600, 999'004'400}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without an extra there is nothing after which to compute the payment again, so even the
// lower-payment effect must leave the schedule alone. The interest is compared too, since an equal
// number of rows could hide a changed payment.
TEST(ComputeScheduleWithExtras, WithoutExtrasIsTheScheduleWithout) {
  const PlannedSchedule planned = PlanFor({}, {}, kLower);
  EXPECT_EQ(planned.with_extras.rows.size(), planned.without_extras.rows.size());
  EXPECT_EQ(planned.with_extras.totals.total_interest, planned.without_extras.totals.total_interest);
  EXPECT_EQ(planned.savings.months_sooner, 0);
  EXPECT_EQ(planned.savings.interest_saved.count(), 0);
}

// ---- Refusals, each naming its field ----------------------------------------

struct RefusalCase {
  const char* name;
  Loan loan;
  TypedExtra extra;
  // Tells apart starts that fail in similar ways. "soon" and "2.5" are no payment at all;
  // "2028-13" has the form of a month and is kNotADate; 0, 361 and 2057-01 lie outside payments 1
  // to 360 and are kNoSuchPayment; 2026-12 comes before the first payment and has a code of its
  // own.
  ErrorCode code;
  // An extra's amount and its start are separate entries: for a monthly extra, kMonthlyExtra and
  // kMonthlyExtraStart. A loan that is zero or negative is reported against the extra's amount.
  Entry entry;
  // A part of the message, looked for anywhere in it. The typed text stands between U+2068 and
  // U+2069, the Unicode marks that isolate its writing direction from the sentence around it.
  const char* says;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class PlanRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PlanRefusal, NamesTheField) {
  const RefusalCase& c = GetParam();
  try {
    PlanFor(c.loan, {c.extra}, kShorter);
    // Reached only when PlanFor returns normally. An exception of another type is not caught below
    // and fails the test through GoogleTest.
    FAIL() << "no error";
  } catch (const CalculationError& error) {
    EXPECT_EQ(error.code(), c.code) << error.what();
    EXPECT_EQ(error.entry(), c.entry) << error.what();
    EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
  }
}

// "1,5" cannot be read in en_US, where the comma groups thousands. The last three cases read
// without error and are refused for the loan itself: 0.004 dollars rounds to $0.00 and so counts
// as no loan, just as 0 does.
INSTANTIATE_TEST_SUITE_P(
    Fields, PlanRefusal,
    ::testing::Values(
        RefusalCase{"NegativeAmount",
                    {},
                    {kMonthly, "-5", nullptr},
                    ErrorCode::kBelowZero,
                    Entry::kMonthlyExtra,
                    "The extra paid every month \u201C\u2068-5\u2069\u201D is below zero. Type 0 or more."},
        RefusalCase{"AmountNotANumber",
                    {},
                    {kYearly, "1,5", nullptr},
                    ErrorCode::kNotANumber,
                    Entry::kYearlyExtra,
                    "The extra paid every year \u201C\u20681,5\u2069\u201D cannot be read"},
        RefusalCase{"AmountEmpty",
                    {},
                    {kOnce, "", "3"},
                    ErrorCode::kEmpty,
                    Entry::kOneOffExtra,
                    "The one-off extra is empty."},
        RefusalCase{
            "StartNamesNoPayment",
            {},
            {kMonthly, "200", "soon"},
            ErrorCode::kNotAPayment,
            Entry::kMonthlyExtraStart,
            "The payment the monthly extra starts with \u201C\u2068soon\u2069\u201D names no payment"},
        RefusalCase{"StartNotWhole",
                    {},
                    {kOnce, "200", "2.5"},
                    ErrorCode::kNotAPayment,
                    Entry::kOneOffExtraPayment,
                    "names no payment"},
        RefusalCase{"MonthThatIsNone",
                    {},
                    {kOnce, "200", "2028-13"},
                    ErrorCode::kNotADate,
                    Entry::kOneOffExtraPayment,
                    "is not a month written YYYY-MM"},
        RefusalCase{"PaymentZero",
                    {},
                    {kOnce, "200", "0"},
                    ErrorCode::kNoSuchPayment,
                    Entry::kOneOffExtraPayment,
                    "is not one of the schedule's payments: they are 1 to 360, 2027-01 to 2056-12."},
        RefusalCase{"PaymentAfterTheLast",
                    {},
                    {kYearly, "200", "361"},
                    ErrorCode::kNoSuchPayment,
                    Entry::kYearlyExtraStart,
                    "\u201C\u2068361\u2069\u201D is not one of the schedule's payments"},
        RefusalCase{"MonthAfterTheLast",
                    {},
                    {kOnce, "200", "2057-01"},
                    ErrorCode::kNoSuchPayment,
                    Entry::kOneOffExtraPayment,
                    "\u201C\u20682057-01\u2069\u201D is not one of the schedule's payments"},
        RefusalCase{"MonthBeforeTheFirst",
                    {},
                    {kMonthly, "200", "2026-12"},
                    ErrorCode::kBeforeFirstPayment,
                    Entry::kMonthlyExtraStart,
                    "is before the first payment, in 2027-01."},
        // A schedule of 6 payments has no twelfth for a yearly extra to start with.
        RefusalCase{"YearlyDefaultInAShortTerm",
                    {"1000", "6", "0.5", "en_US"},
                    {kYearly, "10", nullptr},
                    ErrorCode::kNoSuchPayment,
                    Entry::kYearlyExtraStart,
                    "they are 1 to 6, 2027-01 to 2027-06."},
        RefusalCase{"NoLoan",
                    {"0", "6", "30", "en_US"},
                    {kMonthly, "200", nullptr},
                    ErrorCode::kExtrasNeedALoan,
                    Entry::kMonthlyExtra,
                    "the loan amount is $0.00."},
        RefusalCase{"NegativeLoan",
                    {"-100000", "6", "30", "en_US"},
                    {kOnce, "200", "3"},
                    ErrorCode::kExtrasNeedALoan,
                    Entry::kOneOffExtra,
                    "the loan amount is -$100,000.00."},
        RefusalCase{"LessThanACentOfLoan",
                    {"0.004", "6", "30", "en_US"},
                    {kOnce, "1", "1"},
                    ErrorCode::kExtrasNeedALoan,
                    Entry::kOneOffExtra,
                    "the loan amount is $0.00."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckExtraPayment, RefusesAsThePlanWould) {
  const Locale& locale = TestLocale("en_US");
  // The check needs the schedule without extras, because its payments are the ones a start may
  // name.
  const PaymentSchedule without =
      ComputeSchedule(ReadLoanTerms("100000", "6", "30", locale), locale, kFirstPayment);
  // The extra is $1. Payment 360 is the last one and accepted; 361 below is the first number
  // refused.
  EXPECT_NO_THROW(
      CheckExtraPayment({kOnce, Currency::FromCount(10000), PaymentRef::Number(360)}, without, locale));
  EXPECT_THROW(
      CheckExtraPayment({kOnce, Currency::FromCount(10000), PaymentRef::Number(361)}, without, locale),
      CalculationError);
  // One count below zero is the smallest negative amount, a hundredth of a cent, and is already
  // refused.
  EXPECT_THROW(CheckExtraPayment({kOnce, Currency::FromCount(-1), PaymentRef::Number(1)}, without, locale),
               CalculationError);
}

TEST(ReadPaymentRef, ReadsANumberInTheLocaleOrAMonth) {
  struct Case {
    const char* text;
    const char* locale;
    // Decides which of the next two members is compared; the other one only fills its place in the
    // table.
    PaymentRef::By by;
    std::int32_t number;
    YearMonth month;
  };
  // The same grouping is written with a comma in en_US and a point in de_DE. The two escapes are
  // the Arabic-Indic digits 1 and 2. The form YYYY-MM does not depend on the locale, and spaces
  // around it are ignored.
  const Case cases[] = {
      {"18", "en_US", PaymentRef::By::kNumber, 18, {}},
      {"1,000", "en_US", PaymentRef::By::kNumber, 1000, {}},
      {"1.000", "de_DE", PaymentRef::By::kNumber, 1000, {}},
      {"\u0661\u0662", "ar_EG", PaymentRef::By::kNumber, 12, {}},
      {"2028-06", "de_DE", PaymentRef::By::kMonth, 0, {2028, 6}},
      {" 2028-06 ", "en_US", PaymentRef::By::kMonth, 0, {2028, 6}},
  };
  for (const Case& c : cases) {
    const PaymentRef got = ReadPaymentRef(c.text, TestLocale(c.locale), Entry::kOneOffExtraPayment);
    EXPECT_EQ(got.by, c.by) << c.text;
    if (c.by == PaymentRef::By::kNumber) {
      EXPECT_EQ(got.number, c.number) << c.text;
    } else {
      EXPECT_EQ(got.month, c.month) << c.text;
    }
  }
}

// ---- What the savings say ---------------------------------------------------------

TEST(TimeSavedText, SaysYearsAndMonthsSoonerOrLater) {
  struct Case {
    std::int32_t months;
    const char* text;
  };
  // The months are split by 12, so 163 is 13 × 12 + 7. A part that is zero is left out, a part of
  // one takes the singular, and a negative number gives the same words with "later".
  const Case cases[] = {{0, "no sooner"},
                        {1, "1 month sooner"},
                        {7, "7 months sooner"},
                        {12, "1 year sooner"},
                        {13, "1 year 1 month sooner"},
                        {55, "4 years 7 months sooner"},
                        {163, "13 years 7 months sooner"},
                        {-2, "2 months later"},
                        {-24, "2 years later"}};
  for (const Case& c : cases) EXPECT_EQ(TimeSavedText(c.months, TestLocale("en_US")), c.text) << c.months;
}

// The terminal's summary of a plan: each figure once, by the window's names,
// the compared ones under the two headings.
TEST(PlanTextSummary, GivesEachFigureOnceInTheLocalesText) {
  const PlannedSchedule planned = PlanFor({}, {{kMonthly, "200", nullptr}}, kShorter);
  LoanPlan plan;
  plan.first_payment = planned.with_extras.rows.front().date;
  // PlanFor does not hand back the plan it builds, so the same one is put together here; 2'000'000
  // counts from payment 1 must match the typed "200" with its default start.
  plan.extras.push_back({ExtraKind::kEveryMonth, Currency::FromCount(2'000'000), PaymentRef::Number(1)});
  const PlanPresentation presentation(std::make_shared<const PlannedSchedule>(planned), plan,
                                      TestLocale("en_US"));
  std::vector<std::string> lines;
  for (const SummaryTextLine& line : presentation.TextSummary()) {
    // The heading line has an empty label, which is why its expected text begins with a bare
    // colon.
    std::string text = line.label + ":";
    for (const std::string& value : line.values) text += " " + value;
    lines.push_back(text);
  }
  // Comparing the whole list pins the order and catches a missing or repeated line. The figures
  // tie up: $100,000.00 + $57,386.79 is the $157,386.79 paid with extras.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Loan amount: $100,000.00",
                       "Annual rate: 6%",
                       "Monthly payment: $599.55",
                       "First payment: 1/1/2027",
                       ": Without extras With extras",
                       "Payments: 360 197",
                       "Paid off: 12/1/2056 5/1/2043",
                       "Total interest: $115,838.45 $57,386.79",
                       "Total paid: $215,838.45 $157,386.79",
                       "Interest saved: $58,451.66",
                       "Time saved: 13 years 7 months sooner",
                       "Extras paid: $39,275.44",
                   }));
}

// ---- Random plans ---------------------------------------------------------------

TEST(ComputePlannedSchedule, KeepsItsIdentitiesForRandomPlans) {
  // The fixed seed makes the engine repeat its numbers. The standard leaves the distributions'
  // algorithms open, so another standard library may draw other plans from them.
  std::mt19937_64 random(1414);
  const char* locales[] = {"en_US", "ja_JP", "ar_KW"};
  std::uniform_real_distribution<double> unit_interval(0, 1);
  std::uniform_int_distribution<int> extra_count(0, 4), kind(0, 2);
  for (int i = 0; i < 3000; ++i) {
    // The three locales bring currencies of two, no and three decimals. As the effect alternates
    // with i, both effects meet all three within six plans.
    const Locale& locale = TestLocale(locales[i % 3]);
    LoanTerms terms;
    // The exponent runs from 3 to 8, which spreads the loans evenly over the magnitudes from 1,000
    // to 100,000,000. The cast comes before the multiplication, so the amounts are whole currency
    // units.
    terms.amount =
        Currency::FromCount(static_cast<std::int64_t>(std::pow(10.0, 3 + 5 * unit_interval(random))) * 10000);
    terms.rate_as_typed = std::round(unit_interval(random) * 1500) / 100;  // 0 to 15 %, as typed
    // Moves the low rates up: 0 becomes 1.25 and 1 becomes 2.25, so no plan here has a rate below
    // 1.01 %.
    if (terms.rate_as_typed <= 1) terms.rate_as_typed += 1.25;
    // Quarter years from 0.5 to 40.5, which a float holds exactly.
    terms.years = static_cast<float>(std::round((0.5 + 40 * unit_interval(random)) * 4) / 4);
    LoanPlan plan;
    // The day stays between 1 and 28 and so exists in every month: for i = 4, 28 % 31 % 28 is 0,
    // which gives day 1.
    plan.first_payment = {static_cast<std::int16_t>(2000 + i % 50), static_cast<std::uint8_t>(1 + i % 12),
                          static_cast<std::uint8_t>(1 + (i * 7) % 31 % 28)};
    plan.effect = i % 2 == 0 ? ExtraEffect::kShorterTerm : ExtraEffect::kLowerPayment;
    const std::int64_t payments = PaymentCount(terms.years);
    for (int n = extra_count(random); n > 0; --n) {
      ExtraPayment extra;
      extra.kind = static_cast<ExtraKind>(kind(random));
      // Up to a fifth of the loan, so that some clear it at once.
      extra.amount = Currency::FromCount(static_cast<std::int64_t>(
          unit_interval(random) * unit_interval(random) * 0.2 * static_cast<double>(terms.amount.count())));
      // Stays within the term's number of payments: with 6 payments the product is below 5.4, so
      // the start is at most 6.
      extra.start = PaymentRef::Number(
          1 + static_cast<std::int32_t>(unit_interval(random) * 0.9 * static_cast<double>(payments)));
      plan.extras.push_back(extra);
    }
    SCOPED_TRACE(terms.amount.ToPlainDecimal() + " at " + std::to_string(terms.rate_as_typed) + " over " +
                 std::to_string(terms.years) + " years, " + std::to_string(plan.extras.size()) + " extras, " +
                 locales[i % 3]);
    PlannedSchedule planned;
    try {
      planned = ComputePlannedSchedule(terms, plan, locale);
    } catch (const CalculationError& error) {
      // A start past the end of a schedule that a rounded-up payment repays early.
      ASSERT_EQ(error.code(), ErrorCode::kNoSuchPayment) << error.what();
      continue;
    }
    ExpectPlanIdentities(planned, i % 20 == 0);  // the reference is slow; a sample of the plans
    // Stops at the first plan that fails, which the trace above describes.
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace veltrane
