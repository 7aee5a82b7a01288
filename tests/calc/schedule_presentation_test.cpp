/*
 * Checks the texts and figures a SchedulePresentation gives out against values worked out here
 * from the rows of the same PaymentSchedule. Typed terms pass through ReadLoanTerms and
 * ComputeSchedule, and the result is wrapped together with its locale, so the tests run the path
 * from typed text to shown text. The parameterized tests rebuild the summary, cells, yearly sums
 * and widest rows for varied loans, while the plain tests pin exact wording and amounts as
 * literals. The last group moves the first payment through the months of a year and adds up the
 * shown cells by calendar year.
 */
#include "calc/schedule_presentation.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "calc/number_format.h"
#include "test_locales.h"

namespace veltrane {
namespace {

// The marks that set a figure apart in a sentence: first strong isolate, pop
// directional isolate.
#define FSI "\u2068"
#define LRM "\u200E"  // the mark that says a sentence runs left to right
#define PDI "\u2069"

using testing::TestLocale;

// The terms are text as a user types it in the loan's own locale: "-5.000" under de_DE is minus
// five thousand, and a rate of "0.9" is a fraction, shown as 90%. Only the summary test reads
// rate_text, and name only labels test listings, so loans built inside a test leave both empty.
struct Loan {
  const char* name;
  const char* locale;
  const char* amount;
  const char* rate;
  const char* years;
  const char* rate_text;  // the annual rate as the summary shows it
};

// The cell test relies on this being the first of January: it derives each date from the row index
// alone, with no starting month to add and no day to clamp.
constexpr Date kFirstPayment{2027, 1, 1};

// Amount, rate and years are read in the same locale that later formats them, and the schedule is
// handed over as shared and const.
SchedulePresentation PresentationOf(const Loan& loan) {
  const Locale& locale = TestLocale(loan.locale);
  return SchedulePresentation(
      std::make_shared<const PaymentSchedule>(
          ComputeSchedule(ReadLoanTerms(loan.amount, loan.rate, loan.years, locale), locale, kFirstPayment)),
      locale);
}

// Loans of two payments or more, whose first payment is the level one.
const Loan kLoans[] = {
    {"Sample", "en_US", "100000", "6", "30", "6%"},
    {"EveryPaymentAlike", "en_US", "1200", "0", "1", "0%"},       // no last payment line
    {"RepaidEarly", "en_US", "5.4", "0", "30", "0%"},             // in 270 payments
    {"RateAsAFraction", "en_US", "100000", "0.9", "1.1", "90%"},  // 14 payments, the last smaller
    {"NoDecimals", "ja_JP", "100000", "6", "30", "6%"},
    {"ThreeDecimalsArabicDigits", "ar_KW", "100000", "6", "30", "\u0666\u066A\u061C"},
    {"NegativeAmount", "de_DE", "-5.000", "3", "2", "3\u00A0%"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Loan;
// without it a failing case would be listed as raw bytes.
void PrintTo(const Loan& loan, std::ostream* out) { *out << loan.name; }

class SchedulePresentationOfLoan : public ::testing::TestWithParam<Loan> {};

// Each value of the summary is the figure summed or taken from the rows.
TEST_P(SchedulePresentationOfLoan, SummaryIsTheRowsFigures) {
  const SchedulePresentation presentation = PresentationOf(GetParam());
  const PaymentSchedule& schedule = presentation.schedule();
  const Locale& locale = presentation.locale();
  const std::vector<ScheduleRow>& rows = schedule.rows;
  // With a single row the first payment would also be the last, and rows.front() would no longer
  // stand for the level payment.
  ASSERT_GE(rows.size(), 2u);
  // The sums are kept in whole counts of 1/10,000, so $599.55 adds 5,995,500 and no rounding
  // enters the totals.
  std::int64_t paid = 0, interest = 0;
  for (const ScheduleRow& row : rows) {
    paid += row.payment.count();
    interest += row.interest.count();
  }
  // The vectors are compared element by element, so the order of the lines is tested along with
  // their texts.
  std::vector<SummaryLine> expected = {
      {"Loan amount", CurrencyText(schedule.terms.amount, locale)},
      {"Annual rate", GetParam().rate_text},
      {"Monthly payment", CurrencyText(rows.front().payment, locale)},
      {"First payment", ShortDateText(kFirstPayment, locale)},
      {"Payments", CountText(static_cast<std::int64_t>(rows.size()), locale)},
  };
  // The sample ends with $600.00 after payments of $599.55 and gets the line; 1,200 at 0% over 12
  // months is 100.00 each time and does not.
  if (rows.back().payment != rows.front().payment)
    expected.push_back({"Last payment", CurrencyText(rows.back().payment, locale)});
  expected.push_back({"Paid off", ShortDateText(rows.back().date, locale)});
  expected.push_back({"Total paid", CurrencyText(Currency::FromCount(paid), locale)});
  expected.push_back({"Total interest", CurrencyText(Currency::FromCount(interest), locale)});
  EXPECT_EQ(presentation.Summary(), expected);
}

// Every cell is its row's figure in the locale's text; the year counts 12 rows,
// and the months fall a month apart from the first payment's.
TEST_P(SchedulePresentationOfLoan, CellsAreTheRowsFigures) {
  const SchedulePresentation presentation = PresentationOf(GetParam());
  const Locale& locale = presentation.locale();
  const std::vector<ScheduleRow>& rows = presentation.schedule().rows;
  ASSERT_EQ(presentation.row_count(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Zero-based, so index 12 is month 13, dated January 2028, in year 2 of the loan.
    const auto number = static_cast<std::int64_t>(i);
    const Date date{static_cast<std::int16_t>(kFirstPayment.year + number / 12),
                    static_cast<std::uint8_t>(number % 12 + 1), 1};
    // The entries stand in the order of the ScheduleColumn values, because the loop below casts
    // its index to that type. A column added or moved there has to be added or moved here too.
    const std::string expected[] = {
        CountText(number + 1, locale),           ShortDateText(date, locale),
        CountText(number / 12 + 1, locale),      CurrencyText(rows[i].payment, locale),
        CurrencyText(Currency(), locale),        CurrencyText(rows[i].interest, locale),
        CurrencyText(rows[i].principal, locale), CurrencyText(rows[i].balance, locale)};
    for (int column = 0; column < kScheduleColumnCount; ++column)
      ASSERT_EQ(presentation.CellText(i, static_cast<ScheduleColumn>(column)), expected[column])
          << "row " << i << ", column " << column;
  }
}

// Year k holds months 12k − 11 to 12k; the years together are the totals.
TEST_P(SchedulePresentationOfLoan, YearlyFiguresSumEachYearsRows) {
  const SchedulePresentation presentation = PresentationOf(GetParam());
  const PaymentSchedule& schedule = presentation.schedule();
  std::vector<YearFigures> expected;
  for (std::size_t i = 0; i < schedule.rows.size(); ++i) {
    // Index 0 opens the first year, so back() below is never called on an empty vector. A loan of
    // 14 payments opens year 2 at index 12 and leaves it with two rows.
    if (i % 12 == 0) expected.push_back({static_cast<std::int32_t>(i / 12 + 1), {}, {}});
    expected.back().interest =
        Currency::FromCount(expected.back().interest.count() + schedule.rows[i].interest.count());
    expected.back().principal =
        Currency::FromCount(expected.back().principal.count() + schedule.rows[i].principal.count());
  }
  const std::vector<YearFigures> years = presentation.YearlyFigures();
  EXPECT_EQ(years, expected);
  std::int64_t interest = 0, principal = 0;
  for (const YearFigures& year : years) {
    interest += year.interest.count();
    principal += year.principal.count();
  }
  // The principal parts add up to the opening balance because the last payment brings the balance
  // to zero.
  EXPECT_EQ(interest, schedule.totals.total_interest.count());
  EXPECT_EQ(principal, schedule.opening_balance.count());
}

// The row named for each money column holds a figure as large as any in it.
TEST_P(SchedulePresentationOfLoan, WidestRowHoldsTheLargestFigure) {
  const SchedulePresentation presentation = PresentationOf(GetParam());
  const std::vector<ScheduleRow>& rows = presentation.schedule().rows;
  // Compares magnitudes: a negative loan has negative figures, and the one furthest from zero is
  // the largest here.
  const auto size = [](Currency amount) { return amount.count() < 0 ? -amount.count() : amount.count(); };
  const ScheduleColumn money[] = {ScheduleColumn::kPayment, ScheduleColumn::kExtra, ScheduleColumn::kInterest,
                                  ScheduleColumn::kPrincipal, ScheduleColumn::kBalance};
  // The index k picks the same column here as in money above, so the two lists must keep one
  // order.
  const auto figure = [&rows](std::size_t row, int k) {
    const Currency figures[] = {rows[row].payment, rows[row].extra, rows[row].interest, rows[row].principal,
                                rows[row].balance};
    return figures[k];
  };
  // Month and year numbers never fall from one row to the next, so the last row holds the largest.
  for (ScheduleColumn column : {ScheduleColumn::kMonth, ScheduleColumn::kYear})
    EXPECT_EQ(presentation.WidestRow(column), rows.size() - 1);
  // No date has more characters than the Date column's row (en_US writes no
  // leading zeros, so 12/1/2056 is longer than the last payment's 1/1/2057).
  const std::size_t date_row = presentation.WidestRow(ScheduleColumn::kDate);
  for (std::size_t i = 0; i < rows.size(); ++i)
    ASSERT_LE(presentation.CellText(i, ScheduleColumn::kDate).size(),
              presentation.CellText(date_row, ScheduleColumn::kDate).size())
        << "row " << i;
  for (int k = 0; k < 5; ++k) {
    // Rows that tie for the largest figure are equally good answers, so the test compares figures
    // and not row indexes. In the Extra column, where all figures are zero, it accepts whichever
    // row is named.
    const std::size_t widest = presentation.WidestRow(money[k]);
    for (std::size_t i = 0; i < rows.size(); ++i)
      ASSERT_LE(size(figure(i, k)), size(figure(widest, k))) << "column " << k << ", row " << i;
  }
}

// GoogleTest requires these names to be unique, not empty, and made of letters, digits or
// underscores, which binds the name of each loan added to kLoans.
INSTANTIATE_TEST_SUITE_P(Loans, SchedulePresentationOfLoan, ::testing::ValuesIn(kLoans),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SchedulePresentation, ShowsTheSampleLoan) {
  // Takes the sample by position, so it must stay first in kLoans.
  const SchedulePresentation presentation = PresentationOf(kLoans[0]);
  EXPECT_EQ(presentation.Heading(),
            LRM FSI "$100,000.00" PDI " at " FSI "6%" PDI " a year, " FSI "360" PDI " monthly payments");
  // The total is 359 × 599.55 + 600.00 = 215,838.45, and the interest is that less the 100,000
  // lent.
  EXPECT_EQ(presentation.Summary(), (std::vector<SummaryLine>{
                                        {"Loan amount", "$100,000.00"},
                                        {"Annual rate", "6%"},
                                        {"Monthly payment", "$599.55"},
                                        {"First payment", "1/1/2027"},
                                        {"Payments", "360"},
                                        {"Last payment", "$600.00"},
                                        {"Paid off", "12/1/2056"},
                                        {"Total paid", "$215,838.45"},
                                        {"Total interest", "$115,838.45"},
                                    }));
  // No Extra column in a schedule without extras.
  std::vector<std::string> headings, first_row;
  for (ScheduleColumn column : presentation.Columns()) {
    headings.emplace_back(SchedulePresentation::ColumnHeading(column));
    first_row.push_back(presentation.CellText(0, column));
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"Month", "Date", "Year", "Payment", "Interest", "Principal",
                                                "Balance"}));
  // The first month's interest is 100,000 × 6% ÷ 12 = 500.00, which leaves 99.55 of the payment
  // for principal.
  EXPECT_EQ(first_row,
            (std::vector<std::string>{"1", "1/1/2027", "1", "$599.55", "$500.00", "$99.55", "$99,900.45"}));
  const std::vector<YearFigures> years = presentation.YearlyFigures();
  ASSERT_EQ(years.size(), 30u);
  // $5,966.60 of interest and $1,228.00 of principal make $7,194.60, which is 12 × $599.55.
  EXPECT_EQ(years.front(),
            (YearFigures{1, Currency::FromCount(59'666'000), Currency::FromCount(12'280'000)}));
  // The share is 115,838.45 ÷ 215,838.45 = 0.5367, written with one decimal.
  EXPECT_EQ(presentation.ChartDescription(),
            "The balance goes from " FSI "$100,000.00" PDI " to " FSI "$0.00" PDI " over " FSI "360" PDI
            " payments, and interest is " FSI "53.7%" PDI " of the " FSI "$215,838.45" PDI " paid.");
}

TEST(SchedulePresentation, GroupsTheMonthsAsTheLocaleDoes) {
  // 1,000 years make 12,000 payments, enough for both the month and the year numbers to reach a
  // thousands separator. Index 11999 is month 12,000 and year 11999 / 12 + 1 = 1,000.
  const SchedulePresentation presentation = PresentationOf({"", "de_DE", "100.000", "6", "1000", ""});
  EXPECT_EQ(presentation.CellText(999, ScheduleColumn::kMonth), "1.000");
  EXPECT_EQ(presentation.CellText(11999, ScheduleColumn::kMonth), "12.000");
  EXPECT_EQ(presentation.CellText(11999, ScheduleColumn::kYear), "1.000");
}

// A schedule that ends early names the payments it lists, not those of the term.
TEST(SchedulePresentation, HeadingCountsThePaymentsListed) {
  struct Case {
    const char* amount;
    const char* rate;
    const char* years;
    const char* text;
  };
  // 5.40 over 360 months is 1.5 cents, which rounds to a payment of 2 cents and repays the loan in
  // 270. An amount of zero still lists one payment, which calls for the singular.
  const Case cases[] = {
      {"5.4", "0", "30",
       LRM FSI "$5.40" PDI " at " FSI "0%" PDI " a year, " FSI "270" PDI " monthly payments"},
      {"0", "6", "30", LRM FSI "$0.00" PDI " at " FSI "6%" PDI " a year, " FSI "1" PDI " monthly payment"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PresentationOf({"", "en_US", c.amount, c.rate, c.years, ""}).Heading(), c.text) << c.amount;
}

// With a total paid of zero, interest has no percentage of it, so the sentence needs another
// ending.
TEST(SchedulePresentation, ChartDescriptionOfNothingPaid) {
  EXPECT_EQ(PresentationOf({"", "en_US", "0", "6", "30", ""}).ChartDescription(),
            "The balance goes from " FSI "$0.00" PDI " to " FSI "$0.00" PDI " over " FSI "1" PDI
            " payment, and nothing is paid.");
}

// A loan first paid in each month of the year, on a day the shorter months
// clamp: each calendar year's figures, as the yearly table writes them, are
// those of the payments dated in that year, read back from the payments' own
// cells to the cent and added up.
struct FirstMonth {
  const char* name;
  Date first_payment;
  std::int32_t first_year_payments;
};

// Each date is the last day of its month in 2027, and the count is 13 less the month number: a
// loan first paid in October has 3 payments that year.
const FirstMonth kFirstMonths[] = {
    {"January", {2027, 1, 31}, 12}, {"February", {2027, 2, 28}, 11}, {"March", {2027, 3, 31}, 10},
    {"April", {2027, 4, 30}, 9},    {"May", {2027, 5, 31}, 8},       {"June", {2027, 6, 30}, 7},
    {"July", {2027, 7, 31}, 6},     {"August", {2027, 8, 31}, 5},    {"September", {2027, 9, 30}, 4},
    {"October", {2027, 10, 31}, 3}, {"November", {2027, 11, 30}, 2}, {"December", {2027, 12, 31}, 1},
};

void PrintTo(const FirstMonth& month, std::ostream* out) { *out << month.name; }

// "$1,234.56" as 123456 cents: the digits of a positive en_US amount.
std::int64_t CentsOf(const std::string& text) {
  // Separators and the decimal point are skipped alike, so the result is in cents only if the text
  // shows exactly two decimals.
  std::int64_t cents = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') cents = cents * 10 + (c - '0');
  return cents;
}

class CalendarYearsOfLoan : public ::testing::TestWithParam<FirstMonth> {};

TEST_P(CalendarYearsOfLoan, EachYearIsThePaymentsDatedInIt) {
  const FirstMonth& month = GetParam();
  const Locale& locale = TestLocale("en_US");
  // Built directly because PresentationOf fixes the first payment, which is what varies here.
  const SchedulePresentation presentation(
      std::make_shared<const PaymentSchedule>(
          ComputeSchedule(ReadLoanTerms("187654.32", "5.375", "25", locale), locale, month.first_payment)),
      locale);
  constexpr YearGrouping kCalendar = YearGrouping::kCalendarYear;
  // The amounts are in cents, and balance is overwritten by each payment so that the year's last
  // one remains.
  struct Sums {
    std::int32_t payments = 0;
    std::int64_t interest = 0, principal = 0;
    std::string balance;
  };
  std::vector<std::pair<std::int32_t, Sums>> expected;
  for (std::size_t i = 0; i < presentation.row_count(); ++i) {
    const std::int32_t year = presentation.schedule().rows[i].date.year;
    // The year as the payment's date writes it: 1/31/2027.
    const std::string date = presentation.CellText(i, ScheduleColumn::kDate);
    ASSERT_EQ(date.substr(date.size() - 4), std::to_string(year));
    // Rows are in date order, so a change of year starts a new entry and no earlier year comes
    // back. The empty check must come first, since back() needs an element.
    if (expected.empty() || expected.back().first != year) expected.push_back({year, {}});
    Sums& sums = expected.back().second;
    ++sums.payments;
    sums.interest += CentsOf(presentation.CellText(i, ScheduleColumn::kInterest));
    sums.principal += CentsOf(presentation.CellText(i, ScheduleColumn::kPrincipal));
    sums.balance = presentation.CellText(i, ScheduleColumn::kBalance);
  }
  const std::vector<YearRow> years = presentation.Years(kCalendar);
  // Stops the test on a mismatch, because the loop below indexes expected by the position in
  // years.
  ASSERT_EQ(years.size(), expected.size());
  EXPECT_EQ(years.front().payments, month.first_year_payments);
  // 300 payments: the first and the last year share twelve months between them.
  EXPECT_EQ(years.size(), month.first_year_payments == 12 ? 25u : 26u);
  std::int64_t interest = 0;
  for (std::size_t y = 0; y < years.size(); ++y) {
    const auto& [year, sums] = expected[y];
    const auto cell = [&](YearColumn column) {
      return presentation.YearCellText(years[y], column, kCalendar);
    };
    // A calendar year is written without a separator, as 2027 and not 2,027.
    EXPECT_EQ(cell(YearColumn::kYear), std::to_string(year));
    EXPECT_EQ(cell(YearColumn::kPayments), std::to_string(sums.payments)) << year;
    // Adding shown cells gives the exact sum because the figures of a dollar schedule are whole
    // cents; hidden fractions would make the two sides drift apart.
    EXPECT_EQ(CentsOf(cell(YearColumn::kInterest)), sums.interest) << year;
    EXPECT_EQ(CentsOf(cell(YearColumn::kPrincipal)), sums.principal) << year;
    EXPECT_EQ(cell(YearColumn::kBalance), sums.balance) << year;
    interest += sums.interest;
  }
  // Ties the years back to the schedule's own total, so a payment left out of both sides above
  // would still show.
  EXPECT_EQ(interest, CentsOf(CurrencyText(presentation.schedule().totals.total_interest, locale)));
}

INSTANTIATE_TEST_SUITE_P(FirstPaidIn, CalendarYearsOfLoan, ::testing::ValuesIn(kFirstMonths),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrane
