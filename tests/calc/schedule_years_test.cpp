/*
 * Checks the grouping of a payment schedule into calendar years or loan years, and how those years
 * are written as table cells, text and CSV. Expected sums are rebuilt independently from the
 * schedule's own rows with plain integers, then compared year by year with what ScheduleYears
 * returns. That covers several currencies, month-end dates and plans with extra payments. The
 * writing tests use literal strings instead, because digits, grouping and zero padding differ
 * between a calendar year and a loan year.
 */
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/date.h"
#include "calc/plan.h"
#include "calc/schedule.h"
#include "calc/schedule_presentation.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

// One loan, with its terms typed as a user of that locale would write them. The name also becomes
// the test's suffix, so it must be unique and made of characters that a GoogleTest name accepts.
struct YearsCase {
  const char* name;
  const char* locale;
  const char* amount;
  const char* rate;
  const char* years;
  Date first_payment;
  // Equals 13 minus the first payment's month, for a loan that runs past that December: June gives
  // 7, December gives 1.
  std::int32_t first_calendar_payments;  // payments dated in the first calendar year
};

// The amounts follow their locale: "80.000" is eighty thousand in de_DE, while "12345.678" in
// ar_KW has three decimals. The 1.5 year loan has 18 payments, so its second loan year is a
// partial one.
const YearsCase kCases[] = {
    {"January", "en_US", "100000", "6", "30", {2027, 1, 1}, 12},
    {"June", "en_US", "250000", "4.5", "15", {2027, 6, 15}, 7},
    {"December", "en_US", "100000", "6", "30", {2027, 12, 1}, 1},
    {"ThirtyFirstIntoLeapFebruary", "en_US", "50000", "7", "10", {2027, 10, 31}, 3},
    {"TwentyNinthOfLeapFebruary", "de_DE", "80.000", "3", "5", {2028, 2, 29}, 11},
    {"ThirtiethNoDecimals", "ja_JP", "3000000", "2", "3", {2027, 3, 30}, 10},
    {"ThreeDecimals", "ar_KW", "12345.678", "5", "2", {2027, 9, 30}, 4},
    {"NoInterest", "en_US", "1000", "0", "1.5", {2027, 8, 1}, 5},
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case; it
// has to stay in the same namespace as YearsCase.
void PrintTo(const YearsCase& c, std::ostream* out) { *out << c.name; }

// A year's sums kept as plain counts of the smallest unit.
struct Sums {
  std::int32_t payments = 0;
  std::int64_t interest = 0, principal = 0, extra = 0, balance = 0;
};

// The rows grouped by a key, each figure added up on its own.
template <typename KeyOf>
std::map<std::int32_t, Sums> SumRows(const PaymentSchedule& schedule, KeyOf key_of) {
  std::map<std::int32_t, Sums> sums;
  for (const ScheduleRow& row : schedule.rows) {
    // operator[] starts an unseen year at zero sums. The map keeps its keys ascending, which is
    // the order ExpectYears requires of the years.
    Sums& sum = sums[key_of(row)];
    ++sum.payments;
    sum.interest += row.interest.count();
    sum.principal += row.principal.count();
    sum.extra += row.extra.count();
    // Overwritten rather than added: a year's balance is what is owed after its last row, so the
    // rows must come in payment order.
    sum.balance = row.balance.count();
  }
  return sums;
}

void ExpectYears(const std::vector<YearRow>& years, const std::map<std::int32_t, Sums>& expected) {
  // A fatal failure here leaves this function, which keeps the iterator below from running past
  // the end of the map. The calling test still goes on.
  ASSERT_EQ(years.size(), expected.size());
  auto sum = expected.begin();
  for (const YearRow& year : years) {
    EXPECT_EQ(year.year, sum->first);
    EXPECT_EQ(year.payments, sum->second.payments) << "year " << year.year;
    EXPECT_EQ(year.interest.count(), sum->second.interest) << "year " << year.year;
    EXPECT_EQ(year.principal.count(), sum->second.principal) << "year " << year.year;
    EXPECT_EQ(year.extra.count(), sum->second.extra) << "year " << year.year;
    EXPECT_EQ(year.balance.count(), sum->second.balance) << "year " << year.year;
    ++sum;
  }
}

class ScheduleYearsOfLoan : public ::testing::TestWithParam<YearsCase> {};

TEST_P(ScheduleYearsOfLoan, CalendarAndLoanYearsAreTheirRowsSums) {
  const YearsCase& c = GetParam();
  const Locale& locale = TestLocale(c.locale);
  const PaymentSchedule schedule =
      ComputeSchedule(ReadLoanTerms(c.amount, c.rate, c.years, locale), locale, c.first_payment);
  // Calendar years are grouped by the payment's date, so the first and last may hold fewer than 12
  // payments.
  const std::vector<YearRow> calendar = ScheduleYears(schedule, YearGrouping::kCalendarYear);
  ExpectYears(calendar,
              SumRows(schedule, [](const ScheduleRow& row) { return std::int32_t{row.date.year}; }));
  // Months count from 1, so adding 11 before the integer division puts months 1 to 12 in year 1
  // and month 13 in year 2.
  ExpectYears(ScheduleYears(schedule, YearGrouping::kLoanYear),
              SumRows(schedule, [](const ScheduleRow& row) { return (row.month + 11) / 12; }));
  // Needed because a failure inside ExpectYears does not stop this test, and front() and back() on
  // an empty vector are undefined.
  ASSERT_FALSE(calendar.empty());
  EXPECT_EQ(calendar.front().year, c.first_payment.year);
  EXPECT_EQ(calendar.front().payments, c.first_calendar_payments);
  // The years together are the schedule's totals, and the last ends the loan.
  std::int64_t interest = 0;
  for (const YearRow& year : calendar) interest += year.interest.count();
  EXPECT_EQ(interest, schedule.totals.total_interest.count());
  EXPECT_EQ(calendar.back().balance, Currency());
}

INSTANTIATE_TEST_SUITE_P(Loans, ScheduleYearsOfLoan, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Computes the same loan with and without its extras: 200 with each payment from the first, and a
// single 10,000 in March 2030. The tests' expected sums depend on these amounts and on the June
// start.
PlannedSchedule SampleWithExtras(const Locale& locale) {
  LoanPlan plan;
  plan.first_payment = {2027, 6, 1};
  plan.extras = {
      {ExtraKind::kEveryMonth, ReadExtraAmount("200", locale, Entry::kMonthlyExtra), PaymentRef::Number(1)},
      {ExtraKind::kOnce, ReadExtraAmount("10000", locale, Entry::kOneOffExtra),
       PaymentRef::InMonth({2030, 3})}};
  return ComputePlannedSchedule(ReadLoanTerms("100000", "6", "30", locale), plan, locale);
}

// The extras, and the shorter schedule they make, are summed in the years too.
TEST(ScheduleYears, SumsThePlansExtras) {
  const Locale& locale = TestLocale("en_US");
  const PlannedSchedule planned = SampleWithExtras(locale);
  const PaymentSchedule& schedule = planned.with_extras;
  const std::vector<YearRow> years = ScheduleYears(schedule, YearGrouping::kCalendarYear);
  ExpectYears(years, SumRows(schedule, [](const ScheduleRow& row) { return std::int32_t{row.date.year}; }));
  std::int64_t extra = 0;
  for (const YearRow& year : years) extra += year.extra.count();
  EXPECT_EQ(extra, schedule.totals.total_extra.count());
  // June to December 2027 is seven payments, hence 7 * 200 = 1,400 in extras.
  EXPECT_EQ(years.front().extra.count(), 7 * 200 * Currency::kCountsPerUnit);
  // Index 3 is 2030, counting from 2027: twelve monthly extras plus the one-off make 12,400.
  EXPECT_EQ(years[3].extra.count(), (12 * 200 + 10000) * Currency::kCountsPerUnit);  // 2030
  EXPECT_EQ(years.back().year, schedule.rows.back().date.year);
  // Paying extra must end the loan in an earlier calendar year, not just a few months sooner.
  EXPECT_LT(years.size(), ScheduleYears(planned.without_extras, YearGrouping::kCalendarYear).size());
}

TEST(ScheduleYears, AsTextAndCsv) {
  const Locale& locale = TestLocale("en_US");
  const PaymentSchedule schedule =
      ComputeSchedule(ReadLoanTerms("100000", "6", "30", locale), locale, {2027, 1, 1});
  const SchedulePresentation presentation(std::make_shared<const PaymentSchedule>(schedule), locale);
  const std::vector<YearRow> years = presentation.Years(YearGrouping::kCalendarYear);
  ASSERT_EQ(years.size(), 30u);
  std::vector<std::string> headings, first;
  // Headings and cells are gathered in the same column order, so both lists also show that Extra
  // is left out when the loan has no extras.
  for (YearColumn column : presentation.YearColumns()) {
    headings.emplace_back(SchedulePresentation::YearColumnHeading(column));
    first.push_back(presentation.YearCellText(years[0], column, YearGrouping::kCalendarYear));
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"Year", "Payments", "Interest", "Principal", "Balance"}));
  // The first year's figures add up to its payments: 5,966.60 + 1,228.00 = 7,194.60, or 12 *
  // 599.55.
  EXPECT_EQ(first, (std::vector<std::string>{"2027", "12", "$5,966.60", "$1,228.00", "$98,772.00"}));
  // A calendar year in the locale's digits, never grouped.
  const Locale& arabic = TestLocale("ar_EG");
  // Only the locale changes here; the schedule is still the dollar one computed under en_US.
  const SchedulePresentation in_arabic(std::make_shared<const PaymentSchedule>(schedule), arabic);
  EXPECT_EQ(in_arabic.YearCellText(years[0], YearColumn::kYear, YearGrouping::kCalendarYear),
            "\u0662\u0660\u0662\u0667");
  // A loan year is a count, grouped as the locale groups; a calendar year never is.
  EXPECT_EQ(presentation.YearCellText({1000, 12, {}, {}, {}, {}}, YearColumn::kYear, YearGrouping::kLoanYear),
            "1,000");

  const std::string text = ScheduleYearsText(schedule, locale, YearGrouping::kCalendarYear);
  EXPECT_NE(text.find(", by calendar year\n\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nYear  Payments   Interest  Principal     Balance\n"
                      "2027        12  $5,966.60  $1,228.00  $98,772.00\n"),
            std::string::npos)
      << text;

  const std::string csv = ScheduleYearsCsv(schedule, YearGrouping::kCalendarYear);
  // The inner find locates the end of the header row and + 2 steps over its line break; the outer
  // find then ends the first data row. Unlike the table, the CSV keeps the Extra column at 0.00
  // and writes figures without symbols or grouping.
  EXPECT_EQ(csv.substr(0, csv.find("\r\n", csv.find("\r\n") + 2) + 2),
            "Year,Payments,Interest (USD),Principal (USD),Extra (USD),Balance (USD)\r\n"
            "2027,12,5966.60,1228.00,0.00,98772.00\r\n");
  // The file ends in "\r\n" at size() - 2, so searching back from size() - 3 skips that one and
  // finds the break before the last row. Its 228.49 + 6966.56 is 0.45 more than twelve level
  // payments, because of the larger final payment.
  EXPECT_EQ(csv.substr(csv.rfind("\r\n", csv.size() - 3) + 2), "2056,12,228.49,6966.56,0.00,0.00\r\n");
}

// A calendar year is written in four digits, as the payments' dates write it,
// in the presentation (window, text, PDF) and the CSV alike; a loan year stays a count.
class EarlyCalendarYears : public ::testing::TestWithParam<Date> {};

TEST_P(EarlyCalendarYears, AreWrittenAsTheDatesWriteThem) {
  const Locale& locale = TestLocale("en_US");
  const PaymentSchedule schedule =
      ComputeSchedule(ReadLoanTerms("1000", "6", "1", locale), locale, GetParam());
  const SchedulePresentation presentation(std::make_shared<const PaymentSchedule>(schedule), locale);
  const std::vector<YearRow> years = presentation.Years(YearGrouping::kCalendarYear);
  // Twelve payments from December put one in the first calendar year and eleven in the next.
  ASSERT_EQ(years.size(), 2u);
  const std::string csv = ScheduleYearsCsv(schedule, YearGrouping::kCalendarYear);
  const std::string text = ScheduleYearsText(schedule, locale, YearGrouping::kCalendarYear);
  // The first row is the sole payment of its year and the last row ends the second, so these two
  // dates match years[0] and years[1].
  const Date last_of[] = {schedule.rows.front().date, schedule.rows.back().date};
  for (std::size_t y = 0; y < years.size(); ++y) {
    const std::string short_date = ShortDateText(last_of[y], locale);  // "12/1/0099"
    // The en_US short date ends in its year, so the last four characters are the expected text;
    // the assertion below confirms this against the ISO date.
    const std::string year = short_date.substr(short_date.size() - 4);
    ASSERT_EQ(year, IsoDateText(last_of[y]).substr(0, 4));
    EXPECT_EQ(presentation.YearCellText(years[y], YearColumn::kYear, YearGrouping::kCalendarYear), year);
    // The line break before and the comma after tie the match to the first field of a row, so the
    // digits of an amount cannot satisfy it.
    EXPECT_NE(csv.find("\r\n" + year + ","), std::string::npos) << csv;
    EXPECT_NE(text.find("\n" + year + " "), std::string::npos) << text;
  }
  // The first loan year stays "1" with its 12 payments, not "0001", whatever the starting date.
  EXPECT_NE(ScheduleYearsCsv(schedule, YearGrouping::kLoanYear).find("\r\n1,12,"), std::string::npos);
}

// Starting in 99 and 999 also crosses into 100 and 1000, where the number of digits changes. The
// suffix is the ISO year, such as "0099", since the dashes of a full date are not allowed in a
// test name.
INSTANTIATE_TEST_SUITE_P(FirstPaid, EarlyCalendarYears,
                         ::testing::Values(Date{99, 12, 1}, Date{999, 12, 1}, Date{1, 12, 1},
                                           Date{2027, 12, 1}),
                         [](const auto& info) { return IsoDateText(info.param).substr(0, 4); });

}  // namespace
}  // namespace veltrane
