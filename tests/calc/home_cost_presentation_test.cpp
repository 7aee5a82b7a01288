/*
 * Runs the home cost presentation end to end, from typed texts to the figures shown, and compares
 * the results with literals or with sums made here. A loan is read and turned into a payment
 * schedule, the cost texts are read into costs, and a HomeCostPresentation built on both answers
 * for the summary, table cells, yearly sums and note. The CSV and text tests give the same
 * schedule to the export functions. Most expectations rest on one loan of 320,000 at 6.25% over 30
 * years, so a change to it, or to the first payment date, moves figures throughout.
 */
#include "calc/home_cost_presentation.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calc/messages.h"
#include "calc/schedule_presentation.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::TestLocale;

// A January start makes calendar years and loan years coincide, and puts payment 25 on 1/1/2029,
// as the summary and the note expect.
constexpr Date kFirstPayment{2027, 1, 1};

}  // namespace

// Stands outside the unnamed namespace because gtest finds PrintTo by argument-dependent lookup,
// which does not look into an unnamed namespace nested in the type's own.
void PrintTo(const SummaryLine& line, std::ostream* out) { *out << line.label << ": " << line.value; }

namespace {

// Returns a shared_ptr because HomeCostPresentation is constructed from one; the CSV tests
// dereference the same pointer.
std::shared_ptr<const PaymentSchedule> Schedule(const char* amount, const char* rate, const char* years) {
  const Locale& locale = TestLocale("en_US");
  return std::make_shared<const PaymentSchedule>(
      ComputeSchedule(ReadLoanTerms(amount, rate, years, locale), locale, kFirstPayment));
}

HomeCostPresentation Present(const HomeCostTexts& texts, const char* amount = "320000") {
  const Locale& locale = TestLocale("en_US");
  const HomeCostsRead read = ReadHomeCosts(texts, locale);
  // EXPECT rather than ASSERT, since gtest's fatal assertions can only be used in functions
  // returning void. After a fault the test is marked failed but still goes on with whatever costs
  // were read.
  EXPECT_THAT(read.faults, IsEmpty());
  return HomeCostPresentation(Schedule(amount, "6.25", "30"), read.costs, locale);
}

// Lets the expected tables be typed as ordinary text, by passing the values through PlainText.
// Labels are compared exactly as they come.
std::vector<SummaryLine> Plain(const std::vector<SummaryLine>& lines) {
  std::vector<SummaryLine> plain;
  for (const SummaryLine& line : lines) plain.push_back({line.label, PlainText(line.value)});
  return plain;
}

struct SummaryCase {
  const char* name;
  // Six texts in a fixed order: home value, property tax, home insurance, service charge, mortgage
  // insurance, and the loan-to-value at which that insurance ends. An empty text leaves a cost
  // unset; an empty last one means 78%.
  HomeCostTexts texts;
  const char* amount;
  std::vector<SummaryLine> summary;
};

// Shows the case's name in gtest's output, which matters here because the suite is instantiated
// without a name generator and its tests are numbered.
void PrintTo(const SummaryCase& c, std::ostream* out) { *out << c.name; }

class HomeCostSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(HomeCostSummary, SaysEachFigureInItsOrder) {
  const SummaryCase& c = GetParam();
  // Comparing whole vectors makes a missing, additional or misplaced line fail, as well as a wrong
  // figure.
  EXPECT_EQ(Plain(Present(c.texts, c.amount).Summary()), c.summary);
}

// In the first case the month is 1,970.30 + 400.00 + 150.00 + 133.33 = 2,653.63, and 25 insured
// payments of 133.33 make 3,333.25. The loan's own payments total 709,303.05, not 360 × 1,970.30 =
// 709,308.00, because the last payment is smaller; totals with costs build on the former.
// AlreadyBelow still lists the monthly mortgage insurance figure, yet leaves it out of the monthly
// cost and totals it as zero.
INSTANTIATE_TEST_SUITE_P(
    Homes, HomeCostSummary,
    ::testing::Values(
        SummaryCase{"EndsAt78",
                    {"400000", "1.2%", "1800", "", "0.5%", ""},
                    "320000",
                    {{"Home value", "$400,000.00"},
                     {"Down payment", "$80,000.00 (20% of the home value)"},
                     {"Loan-to-value", "80%"},
                     {"Property tax a month", "$400.00"},
                     {"Home insurance a month", "$150.00"},
                     {"Mortgage insurance a month", "$133.33"},
                     {"Monthly cost with home costs", "$2,653.63"},
                     {"Monthly cost after mortgage insurance ends", "$2,520.30"},
                     {"Mortgage insurance ends", "with payment 25, 1/1/2029"},
                     {"Total property tax", "$144,000.00"},
                     {"Total home insurance", "$54,000.00"},
                     {"Total mortgage insurance", "$3,333.25"},
                     {"Total with home costs", "$910,636.30"}}},
        // A loan above the home value is said, and no down payment.
        SummaryCase{"LoanAboveTheValue",
                    {"307692.31", "", "", "250", "", ""},
                    "320000",
                    {{"Home value", "$307,692.31"},
                     {"Down payment", "none: the loan is $12,307.69 above the home value"},
                     {"Loan-to-value", "104%, above the home value"},
                     {"Service charge a month", "$250.00"},
                     {"Monthly cost with home costs", "$2,220.30"},
                     {"Total service charge", "$90,000.00"},
                     {"Total with home costs", "$799,303.05"}}},
        SummaryCase{"NoHomeValue",
                    {"", "", "", "", "0.5%", ""},
                    "320000",
                    {{"Mortgage insurance a month", "$133.33"},
                     {"Monthly cost with home costs", "$2,103.63"},
                     {"Mortgage insurance ends", "with the last payment: no home value is given"},
                     {"Total mortgage insurance", "$47,998.80"},
                     {"Total with home costs", "$757,301.85"}}},
        SummaryCase{"AlreadyBelow",
                    {"500000", "", "", "", "0.5%", ""},
                    "320000",
                    {{"Home value", "$500,000.00"},
                     {"Down payment", "$180,000.00 (36% of the home value)"},
                     {"Loan-to-value", "64%"},
                     {"Mortgage insurance a month", "$133.33"},
                     {"Monthly cost with home costs", "$1,970.30"},
                     {"Mortgage insurance ends", "never charged: the loan-to-value is 78% or less already"},
                     {"Total mortgage insurance", "$0.00"},
                     {"Total with home costs", "$709,303.05"}}}));

// A home value alone is not a cost: it gives three home figures but no column and no monthly
// figure.
TEST(HomeCostPresentation, NoCostSetAddsNothing) {
  const HomeCostPresentation presentation = Present({"400000", "", "", "", "", ""});
  EXPECT_FALSE(presentation.any());
  EXPECT_THAT(presentation.Columns(), IsEmpty());
  EXPECT_THAT(presentation.MonthlyFigures(), IsEmpty());
  EXPECT_EQ(presentation.HomeFigures().size(), 3u);
}

// The table's columns, their cells, and the chart's yearly sums.
TEST(HomeCostPresentation, ColumnsCellsAndYears) {
  const HomeCostPresentation presentation = Present({"400000", "1.2%", "", "", "0.5%", ""});
  EXPECT_THAT(
      presentation.Columns(),
      ElementsAre(HomeCostColumn::kPropertyTax, HomeCostColumn::kMortgageInsurance, HomeCostColumn::kTotal));
  // CellText takes a zero-based row, so 24 is payment 25, the last one insured, and 25 is payment
  // 26, whose total is 1,970.30 + 400.00.
  EXPECT_EQ(PlainText(presentation.CellText(24, HomeCostColumn::kMortgageInsurance)), "$133.33");
  EXPECT_EQ(PlainText(presentation.CellText(25, HomeCostColumn::kMortgageInsurance)), "$0.00");
  EXPECT_EQ(PlainText(presentation.CellText(25, HomeCostColumn::kTotal)), "$2,370.30");
  const std::vector<MonthlyHomeCosts> years = presentation.YearlyCosts();
  ASSERT_EQ(years.size(), 30u);
  // Currency counts are ten-thousandths of a dollar: 4800'0000 is $4,800.00, twelve months of tax
  // at $400.00.
  EXPECT_EQ(years[0].property_tax, Currency::FromCount(4800'0000));
  EXPECT_EQ(years[1].mortgage_insurance, Currency::FromCount(12 * 133'3300));
  // Payments 1 to 24 fill the first two years, so only payment 25 is insured in the third.
  EXPECT_EQ(years[2].mortgage_insurance, Currency::FromCount(133'3300));
  EXPECT_EQ(years[3].mortgage_insurance, Currency());
  // Checked without PlainText, so the invisible isolates U+2068 and U+2069 around each inserted
  // value are part of the expectation.
  EXPECT_EQ(presentation.MortgageInsuranceNote(),
            "Mortgage insurance ends with payment \u206825\u2069, \u20681/1/2029\u2069, when the balance "
            "reaches \u206878%\u2069 of the home value.");
}

// Columns exactly as before without home costs; each cost set and Total after Balance with them.
TEST(HomeCostCsv, AddsAColumnForEachCostSetAndTotal) {
  const Locale& locale = TestLocale("en_US");
  const std::shared_ptr<const PaymentSchedule> schedule = Schedule("320000", "6.25", "30");
  EXPECT_EQ(ScheduleCsv(*schedule, ComputeHomeCosts({}, *schedule)), ScheduleCsv(*schedule));
  const HomeCosts costs = ReadHomeCosts({"400000", "1.2%", "", "", "0.5%", ""}, locale).costs;
  const std::string csv = ScheduleCsv(*schedule, ComputeHomeCosts(costs, *schedule));
  // Covers the header and the first row together. The row's total is 1970.30 + 400.00 + 133.33 =
  // 2503.63, written without grouping separators.
  const std::string head =
      "Month,Date,Year,Payment (USD),Extra (USD),Interest (USD),Principal (USD),Balance (USD),"
      "Property tax (USD),Mortgage insurance (USD),Total (USD)\r\n"
      "1,2027-01-01,1,1970.30,0.00,1666.67,303.63,319696.37,400.00,133.33,2503.63\r\n";
  EXPECT_EQ(csv.substr(0, head.size()), head);
  EXPECT_NE(csv.find("\r\n26,2029-02-01,3,1970.30,0.00,"), std::string::npos);
  // The pattern runs over the line end into the next payment's number, which ties these cells to
  // payment 25; the one below ties its cells to payment 26 in the same way.
  EXPECT_NE(csv.find(",400.00,133.33,2503.63\r\n26,"), std::string::npos) << "payment 25 is the last insured";
  EXPECT_NE(csv.find(",400.00,0.00,2370.30\r\n27,"), std::string::npos);
}

// Each year's costs and total against the payments' own rows, summed here per
// year as plain counts: every cost with mortgage insurance ending in the
// middle of a year (payment 25 of a monthly loan), by calendar and by loan
// year, monthly and every two weeks, from January and from mid-June.
struct YearCostsCase {
  const char* name;
  Date first_payment;
  Frequency frequency;
  // Used only to work out the expected loan year, and has to agree with frequency: 12 for monthly,
  // 26 for every two weeks.
  int payments_a_year;
  YearGrouping grouping;
};

void PrintTo(const YearCostsCase& c, std::ostream* out) { *out << c.name; }

class HomeCostYearsTest : public ::testing::TestWithParam<YearCostsCase> {};

TEST_P(HomeCostYearsTest, EachYearSumsItsPaymentsRows) {
  const YearCostsCase& c = GetParam();
  const Locale& locale = TestLocale("en_US");
  const auto schedule = std::make_shared<const PaymentSchedule>(
      ComputeSchedule(ReadLoanTerms("320000", "6.25", "30", locale), locale, c.first_payment, c.frequency));
  const HomeCostsRead read = ReadHomeCosts({"400000", "1.2%", "1800", "250", "0.5%", ""}, locale);
  ASSERT_THAT(read.faults, IsEmpty());
  const HomeCostPresentation presentation(schedule, read.costs, locale);
  // The check near the end for a year insured only in part needs a course that ends before the
  // loan does.
  ASSERT_EQ(presentation.costs().course, MortgageInsuranceCourse::kEnds);
  // The total has to stay last: the summing loop stops one short of the end, and the total is
  // added to sum[4] by hand.
  constexpr std::array<HomeCostColumn, 5> kColumns = {
      HomeCostColumn::kPropertyTax, HomeCostColumn::kInsurance, HomeCostColumn::kServiceCharge,
      HomeCostColumn::kMortgageInsurance, HomeCostColumn::kTotal};
  ASSERT_THAT(presentation.Columns(),
              ElementsAre(kColumns[0], kColumns[1], kColumns[2], kColumns[3], kColumns[4]));

  // Keyed by the payment's calendar year or its loan year; the total is the
  // payment, its extra and the four costs, added up here.
  std::map<std::int32_t, std::array<std::int64_t, 5>> sums;
  for (std::size_t i = 0; i < schedule->rows.size(); ++i) {
    const ScheduleRow& row = schedule->rows[i];
    // Payments count from 1, hence the shift before dividing: monthly payment 25 gives 24 / 12 + 1
    // = 3, and payment 24 gives 23 / 12 + 1 = 2.
    const std::int32_t key =
        c.grouping == YearGrouping::kCalendarYear ? row.date.year : (row.month - 1) / c.payments_a_year + 1;
    // A key seen for the first time gets an array of zeros, since map's operator[]
    // value-initializes it.
    std::array<std::int64_t, 5>& sum = sums[key];
    std::int64_t total = row.payment.count() + row.extra.count();
    for (std::size_t k = 0; k + 1 < kColumns.size(); ++k) {
      const std::int64_t cost = presentation.CellValue(i, kColumns[k]).count();
      sum[k] += cost;
      total += cost;
    }
    sum[4] += total;
  }

  const std::vector<HomeCostRow> years = presentation.Years(c.grouping);
  const std::vector<YearRow> schedule_years = ScheduleYears(*schedule, c.grouping);
  // Both sizes are asserted before the loop because y indexes years and schedule_years without a
  // bounds check.
  ASSERT_EQ(years.size(), sums.size());
  ASSERT_EQ(years.size(), schedule_years.size());
  std::size_t y = 0;
  bool mortgage_insurance_ends_within_a_year = false;
  // The map iterates by ascending key, so y walks the years in step with it; the check on the year
  // catches any mismatch.
  for (const auto& [key, sum] : sums) {
    EXPECT_EQ(schedule_years[y].year, key);
    for (std::size_t k = 0; k < kColumns.size(); ++k)
      EXPECT_EQ(HomeCostCellValue(years[y], kColumns[k]).count(), sum[k])
          << "year " << key << ", column " << k;
    const std::int64_t insured = years[y].costs.mortgage_insurance.count();
    // What the year would cost if all its payments were insured. A sum strictly between zero and
    // this marks the year in which the insurance stops, such as 133.33 against 1,599.96 for 2029
    // with the January start.
    const std::int64_t full =
        presentation.costs().monthly.mortgage_insurance.count() * schedule_years[y].payments;
    mortgage_insurance_ends_within_a_year |= insured > 0 && insured < full;
    ++y;
  }
  // Keeps the cases meaningful: if the insurance happened to end exactly at a year's end, a wrong
  // split within a year could go unnoticed.
  EXPECT_TRUE(mortgage_insurance_ends_within_a_year);
  // The chart's yearly costs are the same sums.
  const std::vector<MonthlyHomeCosts> chart = presentation.YearlyCosts(c.grouping);
  ASSERT_EQ(chart.size(), years.size());
  for (std::size_t i = 0; i < chart.size(); ++i) EXPECT_EQ(chart[i].Sum(), years[i].costs.Sum());
}

// The mid-June start makes the groupings differ: the first calendar year holds 7 payments, and the
// 360 payments touch 31 calendar years but 30 loan years. The lambda names the tests, so each name
// must be unique and a valid gtest name.
INSTANTIATE_TEST_SUITE_P(
    Loans, HomeCostYearsTest,
    ::testing::Values(
        YearCostsCase{
            "CalendarFromJanuary", {2027, 1, 1}, Frequency::kMonthly, 12, YearGrouping::kCalendarYear},
        YearCostsCase{
            "CalendarFromMidJune", {2027, 6, 15}, Frequency::kMonthly, 12, YearGrouping::kCalendarYear},
        YearCostsCase{"LoanYearFromMidJune", {2027, 6, 15}, Frequency::kMonthly, 12, YearGrouping::kLoanYear},
        YearCostsCase{
            "CalendarBiweekly", {2027, 3, 31}, Frequency::kBiweekly, 26, YearGrouping::kCalendarYear},
        YearCostsCase{"LoanYearBiweekly", {2027, 3, 31}, Frequency::kBiweekly, 26, YearGrouping::kLoanYear}),
    [](const ::testing::TestParamInfo<YearCostsCase>& info) { return std::string(info.param.name); });

// The yearly CSV and table: exactly as before without a cost; with costs,
// each cost set and Total after Balance, as the payments' CSV has them.
TEST(HomeCostYearsCsv, AddsAColumnForEachCostSetAndTotal) {
  const Locale& locale = TestLocale("en_US");
  const std::shared_ptr<const PaymentSchedule> schedule = Schedule("320000", "6.25", "30");
  const YearGrouping calendar = YearGrouping::kCalendarYear;
  EXPECT_EQ(ScheduleYearsCsv(*schedule, ComputeHomeCosts({}, *schedule), calendar),
            ScheduleYearsCsv(*schedule, calendar));
  // Has a home value but no cost, so even a presentation that is passed in must leave the text
  // table unchanged.
  const HomeCostPresentation none(schedule, ReadHomeCosts({"400000", "", "", "", "", ""}, locale).costs,
                                  locale);
  EXPECT_EQ(ScheduleYearsText(*schedule, locale, calendar, &none),
            ScheduleYearsText(*schedule, locale, calendar));

  const HomeCostPresentation costs(
      schedule, ReadHomeCosts({"400000", "1.2%", "", "", "0.5%", ""}, locale).costs, locale);
  const std::string csv = ScheduleYearsCsv(*schedule, costs.costs(), calendar);
  const std::string plain = ScheduleYearsCsv(*schedule, calendar);
  const std::string head =
      "Year,Payments,Interest (USD),Principal (USD),Extra (USD),Balance (USD),"
      "Property tax (USD),Mortgage insurance (USD),Total (USD)\r\n";
  EXPECT_EQ(csv.substr(0, head.size()), head);
  // 2029: twelve months of tax at 400.00, one of mortgage insurance at
  // 133.33, twelve payments of 1,970.30 with them.
  const std::size_t at = plain.find("\r\n2029,");
  ASSERT_NE(at, std::string::npos);
  // Takes the 2029 row from the CSV without costs, so its interest, principal and balance need not
  // be typed here. The search for the end starts at at + 2 to skip the line break that opens the
  // match; that break stays in the piece and anchors it to the start of a row.
  const std::string plain_2029 = plain.substr(at, plain.find("\r\n", at + 2) - at);
  // The total is 12 × 1970.30 = 23643.60, plus 4800.00 and 133.33.
  EXPECT_NE(csv.find(plain_2029 + ",4800.00,133.33,28576.93\r\n"), std::string::npos);
  const std::string text = ScheduleYearsText(*schedule, locale, calendar, &costs);
  EXPECT_NE(text.find("Balance  Property tax  Mortgage insurance       Total\n"), std::string::npos);
  // Ending the pattern with the next row's year pins these cells to 2029. The text table breaks
  // lines with \n alone, unlike the CSV, and its padding is part of what is checked.
  EXPECT_NE(text.find("$4,800.00             $133.33  $28,576.93\n2030"), std::string::npos);
}

}  // namespace
}  // namespace veltrane
