/*
 * Checks what a user reads about a loan with extra payments: the comparison with the plain loan,
 * the savings, the plan in words, the chart's description and the lines that announce a changed
 * payment. PresentationOf computes a schedule and wraps it with its plan, and Texts turns the
 * lines into strings that can be compared in one go. The payment-change cases also look up each
 * line's payment numbers in the schedule table, to hold the wording to the rows. The sample loan
 * is 100,000 at 6 % over 30 years.
 */
#include "calc/plan_presentation.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/messages.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

// A macro, not a constant, since only string literals join with their neighbours at compile time,
// as the expected texts below need.
#define FSI "\u2068"  // the isolates about each figure of a sentence
#define PDI "\u2069"

constexpr Date kFirstPayment{2027, 1, 1};

// The amount is text in the locale's own notation, hence "100.000" for de_DE. The one plan goes
// both into the calculation and into the presentation, so the sentences describe the schedule that
// was computed.
PlanPresentation PresentationOf(const std::vector<ExtraPayment>& extras, const char* locale_name = "en_US",
                                const char* amount = "100000",
                                ExtraEffect effect = ExtraEffect::kShorterTerm) {
  const Locale& locale = TestLocale(locale_name);
  LoanPlan plan{kFirstPayment, extras, effect};
  return PlanPresentation(std::make_shared<const PlannedSchedule>(
                              ComputePlannedSchedule(ReadLoanTerms(amount, "6", "30", locale), plan, locale)),
                          plan, locale);
}

std::vector<std::vector<std::string>> Texts(const PlanPresentation& presentation) {
  std::vector<std::vector<std::string>> lines;
  for (const ComparisonLine& line : presentation.Comparison())
    lines.push_back({line.label, FigureText(line.without, presentation.locale()),
                     FigureText(line.with, presentation.locale())});
  for (const SummaryFigureLine& line : presentation.Savings())
    lines.push_back({line.label, FigureText(line.figure, presentation.locale())});
  return lines;
}

const ExtraPayment kMonthly200{ExtraKind::kEveryMonth, Currency::FromCount(2'000'000), PaymentRef::Number(1)};

// $200 more every month from the first payment: 197 payments instead of 360.
TEST(PlanPresentation, ComparesTheLoanWithAndWithoutTheExtras) {
  // The expected figures fit together: 115,838.45 - 57,386.79 = 58,451.66 of interest saved, and
  // 360 - 197 = 163 payments, or 13 years 7 months. Payment 197 falls 196 months after January
  // 2027, in May 2043. The extras come to less than 197 × 200 = 39,400 because they count what was
  // paid, not what was planned.
  const PlanPresentation presentation = PresentationOf({kMonthly200});
  EXPECT_TRUE(presentation.has_extras());
  EXPECT_EQ(Texts(presentation), (std::vector<std::vector<std::string>>{
                                     {"Payments", "360", "197"},
                                     {"Paid off", "12/1/2056", "5/1/2043"},
                                     {"Total interest", "$115,838.45", "$57,386.79"},
                                     {"Total paid", "$215,838.45", "$157,386.79"},
                                     {"Interest saved", "$58,451.66"},
                                     {"Time saved", "13 years 7 months sooner"},
                                     {"Extras paid", "$39,275.44"},
                                 }));
  EXPECT_EQ(presentation.SavingsSentence(),
            "Interest saved $58,451.66. Time saved 13 years 7 months sooner. Extras paid $39,275.44.");
  // The table shows the schedule with the extras, and its Extra column.
  EXPECT_EQ(presentation.with_extras().row_count(), 197u);
  EXPECT_TRUE(presentation.with_extras().has_extras());
  EXPECT_EQ(presentation.with_extras().CellText(0, ScheduleColumn::kExtra), "$200.00");
  // The shares are interest over total paid: 57,386.79 / 157,386.79 is 36.5 %, and 115,838.45 /
  // 215,838.45 is 53.7 %.
  EXPECT_EQ(presentation.ChartDescription(),
            "The balance goes from " FSI "$100,000.00" PDI " to " FSI "$0.00" PDI " over " FSI "197" PDI
            " payments, and interest is " FSI "36.5%" PDI " of the " FSI "$157,386.79" PDI
            " paid. Without the extras: The balance goes from " FSI "$100,000.00" PDI " to " FSI "$0.00" PDI
            " over " FSI "360" PDI " payments, and interest is " FSI "53.7%" PDI " of the " FSI
            "$215,838.45" PDI " paid.");
}

// Each figure keeps its kind, for a spreadsheet's cells.
TEST(PlanPresentation, KeepsEachFigureAsTheValueItIs) {
  const PlanPresentation presentation = PresentationOf({kMonthly200});
  const std::vector<ComparisonLine> lines = presentation.Comparison();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].with.kind, SummaryFigure::Kind::kCount);
  EXPECT_EQ(lines[0].with.count, 197);
  EXPECT_EQ(lines[1].with.kind, SummaryFigure::Kind::kDate);
  EXPECT_EQ(lines[1].with.date, (Date{2043, 5, 1}));
  EXPECT_EQ(lines[2].without.kind, SummaryFigure::Kind::kMoney);
  EXPECT_EQ(lines[2].without.money.count(), 1'158'384'500);
}

TEST(PlanPresentation, WritesThePlan) {
  // The locale shapes amounts and dates, while a start given as a month keeps the form YYYY-MM.
  const PlanPresentation presentation = PresentationOf(
      {kMonthly200,
       {ExtraKind::kEveryYear, Currency::FromCount(10'000'000), PaymentRef::InMonth({2027, 12})},
       {ExtraKind::kOnce, Currency::FromCount(50'000'000), PaymentRef::Number(13)}},
      "de_DE", "100.000");
  std::vector<std::vector<std::string>> lines;
  for (const SummaryLine& line : presentation.PlanLines()) lines.push_back({line.label, line.value});
  EXPECT_EQ(lines, (std::vector<std::vector<std::string>>{
                       {"First payment", "1.1.2027"},
                       {"Extra every month", FSI "200,00\u00A0\u20AC" PDI ", from payment 1"},
                       {"Extra every year", FSI "1.000,00\u00A0\u20AC" PDI ", from 2027-12"},
                       {"One-off extra", FSI "5.000,00\u00A0\u20AC" PDI ", with payment 13"},
                       {"Extra payments", "shorten the term"},
                   }));
}

// Extras that lower the payment say what it becomes, as the table has it: a
// payment "from payment N" only where it holds for a run of payments, and
// payments that change with each payment said to; extras that shorten the
// term leave it as it is.
struct PaymentChangeCase {
  const char* name;
  std::vector<ExtraPayment> extras;
  ExtraEffect effect;
  const char* locale;
  // Empty where the extras shorten the term, so both loops of the test then run zero times.
  std::vector<std::vector<std::string>> lines;  // label, figure
};

class PaymentChanges : public ::testing::TestWithParam<PaymentChangeCase> {};

TEST_P(PaymentChanges, SayTheNewPayment) {
  const PaymentChangeCase& change = GetParam();
  const PlanPresentation presentation = PresentationOf(change.extras, change.locale, "100000", change.effect);
  const SchedulePresentation& table = presentation.with_extras();
  const std::vector<ScheduleRow>& rows = table.schedule().rows;
  // The row whose Month cell the label ends a word of `words` with.
  const auto row_named = [&](const std::string& label, const std::string& words) {
    // Searching with the words in front keeps "payment 13" from matching row 3. The comparison
    // uses the table's own cell text, so Arabic digits work too. row_count() comes back when no
    // row fits.
    std::size_t row = 0;
    while (row < table.row_count() && !label.ends_with(words + table.CellText(row, ScheduleColumn::kMonth)))
      ++row;
    return row;
  };
  std::vector<std::vector<std::string>> lines;
  for (const SummaryFigureLine& line : presentation.PaymentChanges()) {
    const std::string figure = FigureText(line.figure, presentation.locale());
    lines.push_back({line.label, figure});
    if (line.figure.kind == SummaryFigure::Kind::kMoney) {
      // The row it names has that payment, and is the first with it; the one after it too, but alone.
      const std::size_t row = row_named(line.label, "payment ");
      // Covers both a label that names no row and the read of row + 1 below.
      ASSERT_LT(row + 1, table.row_count()) << line.label;
      EXPECT_EQ(table.CellText(row, ScheduleColumn::kPayment), figure) << line.label;
      // Row - 1 exists because no line names payment 1: an extra with payment 1 first changes
      // payment 2.
      EXPECT_NE(rows[row - 1].payment, rows[row].payment) << line.label;
      // Both sides are truth values: the label says " at " exactly when the next payment differs,
      // and otherwise promises a run of at least two equal payments.
      EXPECT_EQ(line.label.find(" at ") != std::string::npos, rows[row + 1].payment != rows[row].payment)
          << line.label;
      continue;
    }
    // Payments N to M, each unlike the next, from the first's payment to the last's.
    const std::size_t last = row_named(line.label, " to ");
    ASSERT_LT(last, table.row_count()) << line.label;
    // In "Monthly payment from payment 2 to 314" the phrase starts at 15 and is 14 long, so the
    // number starts at 29 and ends before the space at 30.
    const std::size_t from = line.label.find(" from payment ") + std::strlen(" from payment ");
    std::size_t first = 0;
    while (first < last && line.label.compare(from, line.label.find(' ', from) - from,
                                              table.CellText(first, ScheduleColumn::kMonth)) != 0)
      ++first;
    // The search stops at `last` when nothing matches, so equality means the first number was not
    // found.
    ASSERT_LT(first, last) << line.label;
    for (std::size_t row = first; row < last; ++row)
      EXPECT_NE(rows[row].payment, rows[row + 1].payment) << row;
    EXPECT_NE(figure.find(table.CellText(first, ScheduleColumn::kPayment)), std::string::npos) << figure;
    EXPECT_NE(figure.find(table.CellText(last, ScheduleColumn::kPayment)), std::string::npos) << figure;
  }
  EXPECT_EQ(lines, change.lines);
  // The terminal's table says the same, plainly.
  const std::string text = presentation.Text();
  for (const std::vector<std::string>& line : change.lines) {
    const std::size_t at = text.find(line[0]);
    ASSERT_NE(at, std::string::npos) << line[0];
    // Both sides go through PlainText, so whatever it changes in the terminal's text it changes in
    // the expected figure too.
    EXPECT_NE(PlainText(text).find(PlainText(line[1])), std::string::npos) << line[0];
  }
}

// With the effect kLowerPayment an extra lowers the payments after its own, so this one leads to a
// new payment from 13.
const ExtraPayment kOnce10000At12{ExtraKind::kOnce, Currency::FromCount(100'000'000), PaymentRef::Number(12)};
// Falls with payments 12, 24 and on to 348, so the last level year starts at payment 349.
const ExtraPayment kYearly1000{ExtraKind::kEveryYear, Currency::FromCount(10'000'000),
                               PaymentRef::Number(12)};
// Starts at 24 to leave the one-off's lower payment in force from 13 to 24, a run long enough to
// be called level.
const ExtraPayment kMonthly200From24{ExtraKind::kEveryMonth, Currency::FromCount(2'000'000),
                                     PaymentRef::Number(24)};

// Payments that fall each month still end early, at 314 and 307 rather than 360, since the fixed
// extra goes on while the payment shrinks. The Arabic row expects the payment number in the label
// in the locale's digits as well. The shorter-term rows repeat extras from above and expect no
// line.
INSTANTIATE_TEST_SUITE_P(
    PlanPresentation, PaymentChanges,
    ::testing::Values(
        PaymentChangeCase{"OnceLowered",
                          {kOnce10000At12},
                          ExtraEffect::kLowerPayment,
                          "en_US",
                          {{"Monthly payment from payment 13", "$538.85"}}},
        // Lower each month: no two payments alike, so no payment holds "from" one.
        PaymentChangeCase{"EveryMonthLowered",
                          {kMonthly200},
                          ExtraEffect::kLowerPayment,
                          "en_US",
                          {{"Monthly payment from payment 2 to 314",
                            "falls each month, " FSI "$598.35" PDI " to " FSI "$7.26" PDI}}},
        // Level for a year at a time, down to the last year's.
        PaymentChangeCase{"EveryYearLowered",
                          {kYearly1000},
                          ExtraEffect::kLowerPayment,
                          "en_US",
                          {{"Monthly payment from payment 13", "$593.48"},
                           {"Last level payment from payment 349", "$185.50"}}},
        // Level after the one-off, then lower each month.
        PaymentChangeCase{"OnceThenEveryMonthLowered",
                          {kOnce10000At12, kMonthly200From24},
                          ExtraEffect::kLowerPayment,
                          "en_US",
                          {{"Monthly payment from payment 13", "$538.85"},
                           {"Monthly payment from payment 25 to 307",
                            "falls each month, " FSI "$537.62" PDI " to " FSI "$6.24" PDI}}},
        PaymentChangeCase{"LocaleDigits",
                          {kOnce10000At12},
                          ExtraEffect::kLowerPayment,
                          "ar_EG",
                          {{"Monthly payment from payment \u0661\u0663",
                            "\u200F\u0665\u0663\u0668\u066B\u0668\u0665\u00A0\u062C.\u0645.\u200F"}}},
        PaymentChangeCase{"OnceShortened", {kOnce10000At12}, ExtraEffect::kShorterTerm, "en_US", {}},
        PaymentChangeCase{"EveryMonthShortened", {kMonthly200}, ExtraEffect::kShorterTerm, "en_US", {}}),
    [](const ::testing::TestParamInfo<PaymentChangeCase>& info) { return std::string(info.param.name); });

// Extras of nothing leave the plain schedule, with nothing to compare.
TEST(PlanPresentation, ExtrasOfNothingAreNoPlan) {
  const PlanPresentation none = PresentationOf({});
  const PlanPresentation zero = PresentationOf({{ExtraKind::kEveryMonth, Currency(), PaymentRef::Number(1)}});
  // An empty plan and a plan with an amount of 0 must look alike: no Extra column, and a chart
  // description that has no second part to compare with.
  for (const PlanPresentation* presentation : {&none, &zero}) {
    EXPECT_FALSE(presentation->has_extras());
    EXPECT_FALSE(presentation->with_extras().has_extras());
    EXPECT_EQ(presentation->with_extras().Columns().size(), 7u);
    EXPECT_EQ(presentation->ChartDescription(), presentation->with_extras().ChartDescription());
  }
}

}  // namespace
}  // namespace veltrane
