#include "calc/schedule.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decimal_reference.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

using testing::ReferenceInterestUnits;

std::int64_t UnitOf(int digits) {
  std::int64_t unit = 1;
  for (int i = digits; i < 4; ++i) unit *= 10;
  return unit;
}

constexpr Date kFirstPayment{2027, 1, 31};

// Every identity a schedule keeps, for any terms: the rows are numbered from
// 1 and dated a month apart from the first payment, each payment is its
// interest plus its principal, each balance is the one before less the
// principal, each interest is the exact product rounded, the level payment
// is paid but in the last row, the balance ends at zero, and the totals are
// the sums.
void ExpectIdentities(const PaymentSchedule& schedule, Date first_payment = kFirstPayment) {
  const std::int64_t unit = UnitOf(schedule.currency_digits);
  ASSERT_FALSE(schedule.rows.empty());
  ASSERT_EQ(schedule.totals.payments, static_cast<std::int32_t>(schedule.rows.size()));
  Currency balance = schedule.opening_balance;
  std::int64_t paid = 0, interest = 0, principal = 0;
  for (std::size_t i = 0; i < schedule.rows.size(); ++i) {
    const ScheduleRow& row = schedule.rows[i];
    SCOPED_TRACE("month " + std::to_string(row.month));
    ASSERT_EQ(row.month, static_cast<std::int32_t>(i + 1));
    // A month apart: the same day, or the month's last.
    const int months = (first_payment.month - 1) + static_cast<int>(i);
    EXPECT_EQ(row.date.year, first_payment.year + months / 12);
    EXPECT_EQ(row.date.month, months % 12 + 1);
    EXPECT_EQ(row.date.day, std::min<int>(first_payment.day, DaysInMonth(row.date.year, row.date.month)));
    EXPECT_EQ(row.extra.count(), 0);
    EXPECT_EQ(row.payment.count(), row.interest.count() + row.principal.count());
    EXPECT_EQ(row.balance.count(), balance.count() - row.principal.count());
    EXPECT_EQ(row.interest.count(),
              ReferenceInterestUnits(balance.count() / unit, schedule.terms.rate_as_typed) * unit);
    for (Currency figure : {row.payment, row.interest, row.principal, row.balance})
      EXPECT_EQ(figure.count() % unit, 0);
    if (i + 1 < schedule.rows.size()) {
      EXPECT_EQ(row.payment, schedule.totals.level_payment);
      EXPECT_NE(row.balance.count(), 0);
    }
    balance = row.balance;
    paid += row.payment.count();
    interest += row.interest.count();
    principal += row.principal.count();
  }
  EXPECT_EQ(balance.count(), 0);
  EXPECT_EQ(schedule.totals.last_payment, schedule.rows.back().payment);
  EXPECT_EQ(schedule.totals.total_paid.count(), paid);
  EXPECT_EQ(schedule.totals.total_interest.count(), interest);
  EXPECT_EQ(schedule.totals.total_principal.count(), principal);
  EXPECT_EQ(schedule.totals.total_principal, schedule.opening_balance);
  EXPECT_EQ(schedule.totals.total_extra.count(), 0);
}

PaymentSchedule ScheduleFor(const char* amount, const char* rate, const char* years,
                            const char* locale = "en_US") {
  const Locale& in = TestLocale(locale);
  return ComputeSchedule(ReadLoanTerms(amount, rate, years, in), in, kFirstPayment);
}

// ---- The sample -------------------------------------------------------------

// Interest is the typed rate's decimal ÷ 12 exactly: month 23 is 97,691.00 ×
// 0.5 % = 488.455, which rounds up, where the binary rate (0.004999999999999893)
// gives 488.45; the last payment and the totals follow.
TEST(ComputeSchedule, ListsTheSampleMonthByMonth) {
  const PaymentSchedule schedule = ScheduleFor("100000", "6", "30");
  ExpectIdentities(schedule);
  EXPECT_EQ(schedule.currency_code, "USD");
  EXPECT_EQ(schedule.currency_digits, 2);
  EXPECT_EQ(schedule.annual_rate, 0.06);
  EXPECT_EQ(schedule.opening_balance.count(), 1'000'000'000);
  EXPECT_EQ(schedule.totals.payments, 360);
  EXPECT_EQ(schedule.totals.level_payment.count(), 5'995'500);  // $599.55, as the window shows it
  struct Row {
    std::size_t index;
    std::int64_t payment, interest, principal, balance;
  };
  const Row rows[] = {
      {0, 5'995'500, 5'000'000, 995'500, 999'004'500},
      {1, 5'995'500, 4'995'000, 1'000'500, 998'004'000},
      {21, 5'995'500, 4'890'100, 1'105'400, 976'910'000},
      {22, 5'995'500, 4'884'600, 1'110'900, 975'799'100},  // 488.455 rounds up
      {358, 5'995'500, 59'500, 5'936'000, 5'970'100},
      {359, 6'000'000, 29'900, 5'970'100, 0},  // the last pays what is left
  };
  for (const Row& row : rows) {
    const ScheduleRow& got = schedule.rows[row.index];
    EXPECT_EQ(got.payment.count(), row.payment) << row.index;
    EXPECT_EQ(got.interest.count(), row.interest) << row.index;
    EXPECT_EQ(got.principal.count(), row.principal) << row.index;
    EXPECT_EQ(got.balance.count(), row.balance) << row.index;
  }
  EXPECT_EQ(schedule.totals.total_paid.count(), 2'158'384'500);
  EXPECT_EQ(schedule.totals.total_interest.count(), 1'158'384'500);
  // From 31 January: the last day of each shorter month, 29 February in 2028.
  EXPECT_EQ(schedule.rows[1].date, (Date{2027, 2, 28}));
  EXPECT_EQ(schedule.rows[2].date, (Date{2027, 3, 31}));
  EXPECT_EQ(schedule.rows[13].date, (Date{2028, 2, 29}));
  EXPECT_EQ(schedule.rows[359].date, (Date{2056, 12, 31}));
}

// From a day the shorter months lack: each payment on that day, or on the
// month's last where it is shorter, and the day again in the month after;
// February 2027 has 28 days, February 2028 29. A negative amount takes the
// checked months, the others the unchecked.
TEST(ComputeSchedule, DatesEachPaymentOnTheFirstPaymentsDayOrTheMonthsLast) {
  struct Case {
    int first_day;
    const char* amount;
    int days[14];  // January 2027 to February 2028
  };
  const Case cases[] = {
      {28, "100000", {28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28}},
      {29, "100000", {29, 28, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29}},
      {30, "100000", {30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 29}},
      {31, "100000", {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 29}},
      {31, "-100000", {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 29}},
  };
  const Locale& en_US = TestLocale("en_US");
  for (const Case& c : cases) {
    const Date first{2027, 1, static_cast<std::uint8_t>(c.first_day)};
    const PaymentSchedule schedule = ComputeSchedule(ReadLoanTerms(c.amount, "6", "30", en_US), en_US, first);
    for (int i = 0; i < 14; ++i) {
      const Date expected{static_cast<std::int16_t>(2027 + i / 12), static_cast<std::uint8_t>(i % 12 + 1),
                          static_cast<std::uint8_t>(c.days[i])};
      EXPECT_EQ(schedule.rows[static_cast<std::size_t>(i)].date, expected)
          << "from " << IsoDateText(first) << " of " << c.amount << ", payment " << i + 1 << ": "
          << IsoDateText(schedule.rows[static_cast<std::size_t>(i)].date);
    }
  }
}

// ---- Terms of every kind ----------------------------------------------------

struct TermsCase {
  const char* name;
  const char* amount;
  const char* rate;
  const char* years;
  const char* locale;
  std::int32_t payments;
  std::int64_t level_payment;  // counts
  std::int64_t last_payment;
};

// Row names, not bytes, in test listings (and so in CTest's test names).
void PrintTo(const TermsCase& c, std::ostream* out) { *out << c.name; }

class ScheduleOfTerms : public ::testing::TestWithParam<TermsCase> {};

TEST_P(ScheduleOfTerms, KeepsItsIdentitiesAndEndsWhereItShould) {
  const TermsCase& c = GetParam();
  const PaymentSchedule schedule = ScheduleFor(c.amount, c.rate, c.years, c.locale);
  ExpectIdentities(schedule);
  EXPECT_EQ(schedule.totals.payments, c.payments);
  EXPECT_EQ(schedule.totals.level_payment.count(), c.level_payment);
  EXPECT_EQ(schedule.totals.last_payment.count(), c.last_payment);
}

INSTANTIATE_TEST_SUITE_P(
    Terms, ScheduleOfTerms,
    ::testing::Values(
        // 30 months at 0.125 % a month.
        TermsCase{"HalfYears", "1000", "1.5", "2.5", "en_US", 30, 339'800, 340'700},
        // 13.2 months in the formula: 14 payments, the last a fifth of one.
        TermsCase{"FractionalMonths", "10000", "6", "1.1", "en_US", 14, 7'847'400, 1'572'900},
        // 24.9999996 months as 32 bits hold 2.0833333 years: 25, never 26.
        TermsCase{"AlmostWholeMonths", "100000", "6", "2.0833333", "en_US", 25, 42'651'900, 42'650'700},
        TermsCase{"NoInterest", "100000", "0", "2", "en_US", 24, 41'666'700, 41'665'900},
        TermsCase{"NegativeAmount", "-100000", "6", "30", "en_US", 360, -5'995'500, -6'000'000},
        // -0.06 is a fraction: -6 % a year, so interest is negative.
        TermsCase{"NegativeRate", "100000", "-0.06", "30", "en_US", 360, 984'800, 989'600},
        // The payment shows as $0.00: the cent is paid with the last payment.
        TermsCase{"PaymentOfNothing", "0.01", "6", "30", "en_US", 360, 0, 100},
        TermsCase{"NoAmount", "0", "6", "30", "en_US", 1, 0, 0},
        TermsCase{"AmountBelowACent", "0.004", "6", "30", "en_US", 1, 0, 0},
        // 0.9999996 months: one payment, of the balance and its interest, a
        // little less than the formula's payment for the shorter term.
        TermsCase{"OneMonth", "100000", "6", "0.0833333", "en_US", 1, 1'005'000'400, 1'005'000'000},
        // ¥600 a month against 599.55: the last payment is what the overpaying leaves.
        TermsCase{"Yen", "100000", "6", "30", "ja_JP", 360, 6'000'000, 1'600'000},
        TermsCase{"Dinar", "100000", "6", "30", "ar_KW", 360, 5'995'510, 5'991'010},
        // The monthly rate's rarest ways, end to end: a balance of fils too
        // large for the quick path at a rate of 100 a year (10,000 %) ...
        TermsCase{"DinarsBeyondTheQuickPath", "50000000000000", "10000", "0.0833333", "ar_KW", 1,
                  4'666'667'188'546'254'380, 4'666'666'666'666'666'670},
        // ... and a rate so small that its interest is less than half a cent on any balance.
        TermsCase{"RateBelowHalfAnyUnit", "100000", "0.000000000000000000000000000000000000001", "1", "en_US",
                  12, 83'333'300, 83'333'700},
        // 1,000 years: the payment is the interest to the cent, so the whole
        // amount is paid with the last one.
        TermsCase{"MostPayments", "100000", "6", "1000", "en_US", 12000, 5'000'000, 1'005'000'000}),
    [](const auto& info) { return std::string(info.param.name); });

// A rate with a percent sign is that percentage whatever its size, in the
// interest of each month as in the payment: the first month's interest is
// the amount times the percentage ÷ 12.
TEST(ComputeSchedule, TakesARateWithAPercentSignForThePercentageItIs) {
  struct Case {
    const char* amount;
    const char* rate;
    const char* years;
    const char* locale;
    std::int64_t first_interest;  // in counts of 1/10,000
  };
  const Case cases[] = {
      {"25000", "0.9%", "5", "en_US", 187'500},       // 25,000 × 0.9 % ÷ 12 = 18.75
      {"25000", "0.9", "5", "en_US", 18'750'000},     // without the sign, 90 %: 1,875.00
      {"100.000", "%6", "30", "tr_TR", 5'000'000},    // 500.00
      {"100000", "150%", "1", "en_US", 125'000'000},  // 12,500.00
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.rate);
    const PaymentSchedule schedule = ScheduleFor(c.amount, c.rate, c.years, c.locale);
    ASSERT_FALSE(schedule.rows.empty());
    EXPECT_EQ(schedule.rows.front().interest.count(), c.first_interest);
    ExpectIdentities(schedule);
  }
}

TEST(ComputeSchedule, MirrorsANegativeAmount) {
  const PaymentSchedule positive = ScheduleFor("100000", "6", "30");
  const PaymentSchedule negative = ScheduleFor("-100000", "6", "30");
  ASSERT_EQ(positive.rows.size(), negative.rows.size());
  for (std::size_t i = 0; i < positive.rows.size(); ++i) {
    EXPECT_EQ(negative.rows[i].payment.count(), -positive.rows[i].payment.count()) << i;
    EXPECT_EQ(negative.rows[i].interest.count(), -positive.rows[i].interest.count()) << i;
    EXPECT_EQ(negative.rows[i].balance.count(), -positive.rows[i].balance.count()) << i;
  }
}

TEST(ComputeSchedule, TakesTheCurrencyOfTheMonetaryLocale) {
  struct Case {
    const char* numeric;
    const char* monetary;
    const char* code;
    int digits;
  };
  const Case cases[] = {
      {"en_US", "ja_JP", "JPY", 0}, {"en_US", "de_DE", "EUR", 2}, {"de_DE", "ar_KW", "KWD", 3}};
  for (const Case& c : cases) {
    const Locale locale = Locale::FromNames(c.numeric, c.monetary);
    const PaymentSchedule schedule =
        ComputeSchedule(ReadLoanTerms("100000", "6", "30", locale), locale, kFirstPayment);
    EXPECT_EQ(schedule.currency_code, c.code);
    EXPECT_EQ(schedule.currency_digits, c.digits);
  }
}

// ---- The term ---------------------------------------------------------------

TEST(PaymentCount, RoundsUpToAWholeMonthButForAlmostWholeOnes) {
  struct Case {
    float years;
    std::int64_t payments;
  };
  const Case cases[] = {
      {30, 360},
      {2.5f, 30},
      {1.1f, 14},
      {2.0833333f, 25},
      {2.0833335f, 25},
      {1 / 12.0f, 1},
      {0.0001f, 1},
      {0.00008f, 0},
      {0, 0},
      {-1, -12},
      {1000, 12000},
      {1000.00006f, 12000},
      {1000.1f, 12002},
      {3e38f, 1'000'000'000'000'000},
      {std::nanf(""), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PaymentCount(c.years), c.payments) << c.years;
}

struct TermErrorCase {
  const char* name;
  const char* years;
  const char* locale;
  ErrorCode code;
  const char* text;  // the years as the error names them
};

void PrintTo(const TermErrorCase& c, std::ostream* out) { *out << c.name; }

class ScheduleTermError : public ::testing::TestWithParam<TermErrorCase> {};

TEST_P(ScheduleTermError, NamesTheNumberOfYears) {
  const TermErrorCase& c = GetParam();
  try {
    ScheduleFor("100000", "6", c.years, c.locale);
    FAIL() << "no error";
  } catch (const CalculationError& error) {
    EXPECT_EQ(error.code(), c.code);
    EXPECT_EQ(error.entry(), Entry::kNumberOfYears);
    EXPECT_EQ(error.text(), c.text);
    EXPECT_NE(std::string(error.what()).find(c.text), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terms, ScheduleTermError,
    ::testing::Values(
        TermErrorCase{"Zero", "0", "en_US", ErrorCode::kNoPayments, "0"},
        TermErrorCase{"Negative", "-1,5", "de_DE", ErrorCode::kNoPayments, "-1,5"},
        TermErrorCase{"UnderAMonthByRounding", "0.00008", "en_US", ErrorCode::kNoPayments, "0.00008"},
        TermErrorCase{"JustOverTheLimit", "1000.1", "en_US", ErrorCode::kTooManyPayments, "1,000.1"},
        TermErrorCase{"FarOverTheLimit", "1.500", "de_DE", ErrorCode::kTooManyPayments, "1.500"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The range of Currency ------------------------------------------------------

TEST(ComputeSchedule, ReportsAFigureBeyondTheRange) {
  struct Case {
    const char* amount;
    const char* locale;
    ErrorCode code;
    Entry entry;
    const char* text;
  };
  const Case cases[] = {
      // The payment is in range; paid 360 times it is not.
      {"900000000000000", "en_US", ErrorCode::kScheduleOutOfRange, Entry::kNone, "the total paid"},
      // The largest amount in whole yen is beyond the range.
      {"922337203685477.5807", "ja_JP", ErrorCode::kOutOfRange, Entry::kLoanAmount, "922337203685477.5807"},
  };
  for (const Case& c : cases) {
    try {
      ScheduleFor(c.amount, "6", "30", c.locale);
      ADD_FAILURE() << c.amount << ": no error";
    } catch (const CalculationError& error) {
      EXPECT_EQ(error.code(), c.code) << c.amount;
      EXPECT_EQ(error.entry(), c.entry) << c.amount;
      EXPECT_EQ(error.text(), c.text) << c.amount;
    }
  }
}

TEST(ComputeSchedule, ReportsWhatThePaymentFormulaCannotCompute) {
  // A rate of -1200 % a year leaves nothing to discount by.
  EXPECT_THROW(ScheduleFor("100000", "-12", "30"), CalculationError);
}

// ---- Random loans -------------------------------------------------------------

TEST(ComputeSchedule, EndsAtZeroForRandomLoans) {
  std::mt19937_64 random(918);
  const char* locales[] = {"en_US", "ja_JP", "ar_KW", "de_DE"};
  std::uniform_int_distribution<int> decade(0, 11);
  std::uniform_real_distribution<double> unit_interval(0, 1);
  for (int i = 0; i < 3000; ++i) {
    const Locale& locale = TestLocale(locales[i % 4]);
    LoanTerms terms;
    // Amounts from a cent to a hundred billion, some negative.
    const double scale = std::pow(10.0, decade(random));
    const auto count = static_cast<std::int64_t>(unit_interval(random) * scale * 100) * 100 + (i % 7) * 13;
    terms.amount = Currency::FromCount(i % 10 == 0 ? -count : count);
    // Rates from -5 % to 30 %, a tenth of them as fractions, a few of none.
    const double percent = i % 25 == 0 ? 0 : -5 + 35 * unit_interval(random);
    terms.rate_as_typed = i % 10 == 1 ? percent / 100 : percent;
    if (terms.rate_as_typed > -1 && terms.rate_as_typed <= 1 && i % 10 != 1) terms.rate_as_typed = 2;
    terms.years = static_cast<float>(0.1 + 50 * unit_interval(random));
    SCOPED_TRACE(terms.amount.ToPlainDecimal() + " " + std::to_string(terms.rate_as_typed) + " " +
                 std::to_string(terms.years) + " " + locales[i % 4]);
    const PaymentSchedule schedule = ComputeSchedule(terms, locale, kFirstPayment);
    // No more payments than months in the term, counted up to a whole one.
    EXPECT_LE(schedule.totals.payments, std::ceil(static_cast<double>(terms.years) * 12));
    EXPECT_EQ(schedule.rows.back().balance.count(), 0);
    std::int64_t principal = 0;
    for (const ScheduleRow& row : schedule.rows) principal += row.principal.count();
    EXPECT_EQ(principal, schedule.opening_balance.count());
    if (schedule.rows.size() > 1) {
      EXPECT_EQ(CurrencyText(schedule.rows.front().payment, locale),
                CurrencyText(MonthlyPayment(terms), locale));
    }
    if (i % 50 == 0) ExpectIdentities(schedule);  // the reference is slow; a sample of the loans
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace veltrane
