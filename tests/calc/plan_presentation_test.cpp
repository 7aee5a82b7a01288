#include "calc/plan_presentation.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

#define FSI "\u2068"  // the isolates about each figure of a sentence
#define PDI "\u2069"

constexpr Date kFirstPayment{2027, 1, 1};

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

// Extras that lower the payment say what it becomes, as the table has it;
// extras that shorten the term leave it as it is.
struct PaymentChangeCase {
  const char* name;
  std::vector<ExtraPayment> extras;
  ExtraEffect effect;
  const char* locale;
  std::vector<std::vector<std::string>> lines;  // label, the payment's text, its row's Payment cell
};

class PaymentChanges : public ::testing::TestWithParam<PaymentChangeCase> {};

TEST_P(PaymentChanges, SayTheNewPayment) {
  const PaymentChangeCase& change = GetParam();
  const PlanPresentation presentation = PresentationOf(change.extras, change.locale, "100000", change.effect);
  const SchedulePresentation& table = presentation.with_extras();
  std::vector<std::vector<std::string>> lines;
  for (const SummaryFigureLine& line : presentation.PaymentChanges()) {
    ASSERT_EQ(line.figure.kind, SummaryFigure::Kind::kMoney);
    // The row the line names: the first with this payment, after one that differs.
    std::size_t row = 0;
    while (row < table.row_count() &&
           !(table.schedule().rows[row].payment == line.figure.money &&
             (row == 0 || table.schedule().rows[row - 1].payment != line.figure.money) &&
             line.label.ends_with(" " + table.CellText(row, ScheduleColumn::kMonth))))
      ++row;
    ASSERT_LT(row, table.row_count()) << line.label;
    lines.push_back({line.label, FigureText(line.figure, presentation.locale()),
                     table.CellText(row, ScheduleColumn::kPayment)});
  }
  EXPECT_EQ(lines, change.lines);
  // The terminal's table says the same.
  const std::string text = presentation.Text();
  for (const std::vector<std::string>& line : change.lines) {
    const std::size_t at = text.find(line[0]);
    ASSERT_NE(at, std::string::npos) << line[0];
    EXPECT_NE(text.find(line[1], at), std::string::npos) << line[0];
  }
}

const ExtraPayment kOnce10000At12{ExtraKind::kOnce, Currency::FromCount(100'000'000), PaymentRef::Number(12)};

INSTANTIATE_TEST_SUITE_P(
    PlanPresentation, PaymentChanges,
    ::testing::Values(
        PaymentChangeCase{"OnceLowered",
                          {kOnce10000At12},
                          ExtraEffect::kLowerPayment,
                          "en_US",
                          {{"Monthly payment from payment 13", "$538.85", "$538.85"}}},
        PaymentChangeCase{"EveryMonthLowered",
                          {kMonthly200},
                          ExtraEffect::kLowerPayment,
                          "en_US",
                          {{"Monthly payment from payment 2", "$598.35", "$598.35"},
                           {"Last level payment from payment 314", "$7.26", "$7.26"}}},
        PaymentChangeCase{"LocaleDigits",
                          {kOnce10000At12},
                          ExtraEffect::kLowerPayment,
                          "ar_EG",
                          {{"Monthly payment from payment \u0661\u0663",
                            "\u200F\u0665\u0663\u0668\u066B\u0668\u0665\u00A0\u062C.\u0645.\u200F",
                            "\u200F\u0665\u0663\u0668\u066B\u0668\u0665\u00A0\u062C.\u0645.\u200F"}}},
        PaymentChangeCase{"OnceShortened", {kOnce10000At12}, ExtraEffect::kShorterTerm, "en_US", {}},
        PaymentChangeCase{"EveryMonthShortened", {kMonthly200}, ExtraEffect::kShorterTerm, "en_US", {}}),
    [](const ::testing::TestParamInfo<PaymentChangeCase>& info) { return std::string(info.param.name); });

// Extras of nothing leave the plain schedule, with nothing to compare.
TEST(PlanPresentation, ExtrasOfNothingAreNoPlan) {
  const PlanPresentation none = PresentationOf({});
  const PlanPresentation zero = PresentationOf({{ExtraKind::kEveryMonth, Currency(), PaymentRef::Number(1)}});
  for (const PlanPresentation* presentation : {&none, &zero}) {
    EXPECT_FALSE(presentation->has_extras());
    EXPECT_FALSE(presentation->with_extras().has_extras());
    EXPECT_EQ(presentation->with_extras().Columns().size(), 7u);
    EXPECT_EQ(presentation->ChartDescription(), presentation->with_extras().ChartDescription());
  }
}

}  // namespace
}  // namespace veltrane
