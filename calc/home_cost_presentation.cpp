/*
 * Turns a schedule and its home costs into labelled figures, table cells and sentences in one
 * locale. The constructor computes the costs once; after that the methods only read the same
 * costs_, columns_ and schedule rows. HomeFigures() depends on the home value alone, while the
 * cost, monthly and total figures follow columns_, so a home value without costs still gets its
 * lines. Summary() joins the four groups as text, and TextSummary() appends them to lines the
 * caller already has.
 */
#include "calc/home_cost_presentation.h"

#include <cmath>
#include <utility>

#include "calc/currency.h"
#include "calc/date.h"
#include "calc/messages.h"
#include "calc/number_format.h"

namespace veltrane {
namespace {

// A ratio to a tenth of a percent, as a person reads a loan-to-value.
double ToATenthOfAPercent(double fraction) { return std::round(fraction * 1000) / 1000; }

// The value is digits × 10^exponent: 78 and -2 give 0.78. It serves the texts here; the limit
// itself is worked out in whole numbers by ComputeHomeCosts().
double AsDouble(const TypedRate& rate) {
  double value = static_cast<double>(rate.digits) * std::pow(10.0, rate.exponent);
  return rate.negative ? -value : value;
}

std::string_view TotalLabel(HomeCostColumn column) {
  switch (column) {
    case HomeCostColumn::kPropertyTax: return "Total property tax";
    case HomeCostColumn::kInsurance: return "Total home insurance";
    case HomeCostColumn::kServiceCharge: return "Total service charge";
    case HomeCostColumn::kMortgageInsurance: return "Total mortgage insurance";
    case HomeCostColumn::kTotal: break;
  }
  return "Total with home costs";
}

// A label as a string made from its text at run time. A literal of 9 to 15
// characters the compiler writes into the string as immediates, cutting its
// words ("Down pay" and "ment"), which the package's lint then reads as
// misspelt in the library.
[[gnu::noinline]] std::string Label(const char* text) { return text; }

}  // namespace

// schedule_ is declared before costs_ and so is set first; the costs are computed from the member
// because the parameter has been moved from. The pointer must not be null.
HomeCostPresentation::HomeCostPresentation(std::shared_ptr<const PaymentSchedule> schedule,
                                           const HomeCosts& costs, Locale locale)
    : schedule_(std::move(schedule)),
      locale_(std::move(locale)),
      costs_(ComputeHomeCosts(costs, *schedule_)),
      columns_(HomeCostColumns(costs)) {
  if (columns_.empty()) return;
  Currency widest;
  for (std::size_t i = 0; i < schedule_->rows.size(); ++i) {
    const Currency total = costs_.Row(schedule_->rows[i], i).total;
    // The strict comparison keeps the first of equal totals, and row 0 where no total is above
    // zero.
    if (total > widest) {
      widest = total;
      widest_total_ = i;
    }
  }
}

Currency HomeCostPresentation::CellValue(std::size_t row, HomeCostColumn column) const {
  // `row` both picks the schedule row and tells Row() whether insurance is still paid; it must be
  // below rows.size().
  return HomeCostCellValue(costs_.Row(schedule_->rows[row], row), column);
}

std::string HomeCostPresentation::CellText(std::size_t row, HomeCostColumn column) const {
  return CurrencyText(CellValue(row, column), locale_);
}

std::vector<SummaryFigureLine> HomeCostPresentation::HomeFigures() const {
  const HomeCosts& costs = costs_.costs;
  if (!costs.home_value) return {};
  std::vector<SummaryFigureLine> lines = {{Label("Home value"), SummaryFigure::Money(*costs.home_value)}};
  // ComputeHomeCosts() sets both of these whenever a home value is set, so the check above covers
  // them as well.
  const Currency down = *costs_.down_payment;
  const double ltv = *costs_.loan_to_value;
  // A loan of exactly the home value takes this branch, with a down payment of zero. For 320,000
  // on 400,000 the ratio is 0.8 and the down payment's share 1 - 0.8, rounded to 20%.
  if (down >= Currency()) {
    lines.push_back({Label("Down payment"),
                     SummaryFigure::Text(CurrencyText(down, locale_) + " (" +
                                         Isolated(PercentText(ToATenthOfAPercent(1 - ltv), locale_)) +
                                         " of the home value)")});
    lines.push_back({Label("Loan-to-value"), SummaryFigure::Percent(ToATenthOfAPercent(ltv))});
  } else {
    // The down payment is negative here and is shown with its sign turned: 307,692.31 - 320,000 is
    // -12,307.69, written as 12,307.69 above the home value.
    lines.push_back(
        {Label("Down payment"),
         SummaryFigure::Text("none: the loan is " + Isolated(CurrencyText(Currency() - down, locale_)) +
                             " above the home value")});
    lines.push_back(
        {"Loan-to-value", SummaryFigure::Text(Isolated(PercentText(ToATenthOfAPercent(ltv), locale_)) +
                                              ", above the home value")});
  }
  return lines;
}

std::vector<SummaryFigureLine> HomeCostPresentation::CostFigures() const {
  std::vector<SummaryFigureLine> lines;
  for (HomeCostColumn column : columns_) {
    if (column == HomeCostColumn::kTotal) continue;
    // The monthly costs are wrapped as a row to use the common column lookup; its empty total is
    // never asked for, since kTotal was skipped above.
    const Currency monthly = HomeCostCellValue({costs_.monthly, Currency()}, column);
    lines.push_back({std::string(ColumnHeading(column)) + " a month", SummaryFigure::Money(monthly)});
  }
  return lines;
}

std::string HomeCostPresentation::EndText() const {
  const HomeCosts& costs = costs_.costs;
  const std::string ratio = Isolated(PercentText(AsDouble(costs.mortgage_insurance_end.ratio), locale_));
  switch (costs_.course) {
    case MortgageInsuranceCourse::kNotSet: break;
    case MortgageInsuranceCourse::kNotCharged:
      return "never charged: the loan-to-value is " + ratio + " or less already";
    case MortgageInsuranceCourse::kEnds: {
      // insured_payments counts from 1 and the rows from 0: payment 25 is rows[24].
      const auto last = static_cast<std::size_t>(costs_.insured_payments - 1);
      return "with payment " + Isolated(CountText(costs_.insured_payments, locale_)) + ", " +
             Isolated(ShortDateText(schedule_->rows[last].date, locale_));
    }
    case MortgageInsuranceCourse::kToTheEnd:
      return costs.home_value ? "with the last payment, as asked"
                              : "with the last payment: no home value is given";
  }
  return {};
}

std::vector<SummaryFigureLine> HomeCostPresentation::MonthlyFigures() const {
  std::vector<SummaryFigureLine> lines;
  const std::vector<ScheduleRow>& rows = schedule_->rows;
  if (!any() || rows.empty()) return lines;
  lines.push_back({"Monthly cost with home costs", SummaryFigure::Money(costs_.Row(rows[0], 0).total)});
  // As an index, the number of insured payments is the first row without insurance: 25 gives
  // rows[25], payment 26. Where insurance ends with the last payment, the index equals rows.size()
  // and the line is left out.
  const auto after = static_cast<std::size_t>(costs_.insured_payments);
  if (costs_.course == MortgageInsuranceCourse::kEnds && after < rows.size())
    lines.push_back({"Monthly cost after mortgage insurance ends",
                     SummaryFigure::Money(costs_.Row(rows[after], after).total)});
  if (costs_.course != MortgageInsuranceCourse::kNotSet)
    lines.push_back({"Mortgage insurance ends", SummaryFigure::Text(EndText())});
  return lines;
}

std::vector<SummaryFigureLine> HomeCostPresentation::TotalFigures() const {
  std::vector<SummaryFigureLine> lines;
  const HomeCostRow totals{costs_.totals.costs, costs_.totals.total};
  for (HomeCostColumn column : columns_) {
    lines.push_back(
        {std::string(TotalLabel(column)), SummaryFigure::Money(HomeCostCellValue(totals, column))});
  }
  return lines;
}

std::vector<SummaryLine> HomeCostPresentation::Summary() const {
  std::vector<SummaryLine> lines;
  for (const auto& figures : {HomeFigures(), CostFigures(), MonthlyFigures(), TotalFigures()})
    for (const SummaryFigureLine& line : figures)
      lines.push_back({line.label, FigureText(line.figure, locale_)});
  return lines;
}

std::vector<SummaryTextLine> HomeCostPresentation::TextSummary(std::vector<SummaryTextLine> before) const {
  // Summary() returns a fresh vector, so its strings can be moved out.
  for (SummaryLine& line : Summary()) before.push_back({std::move(line.label), {std::move(line.value)}});
  return before;
}

std::string HomeCostPresentation::MortgageInsuranceNote() const {
  const HomeCosts& costs = costs_.costs;
  const std::string ratio = Isolated(PercentText(AsDouble(costs.mortgage_insurance_end.ratio), locale_));
  switch (costs_.course) {
    case MortgageInsuranceCourse::kNotSet: break;
    case MortgageInsuranceCourse::kNotCharged:
      return "No mortgage insurance is charged: the loan-to-value is " + ratio + " or less already.";
    case MortgageInsuranceCourse::kEnds:
      // EndText() supplies the middle of this sentence, so its wording has to fit both here and in
      // the summary line.
      return "Mortgage insurance ends " + EndText() + ", when the balance reaches " + ratio +
             " of the home value.";
    case MortgageInsuranceCourse::kToTheEnd:
      return costs.home_value
                 ? "Mortgage insurance runs to the last payment, as asked."
                 : "Mortgage insurance runs to the last payment: with no home value, there is no "
                   "loan-to-value at which it ends.";
  }
  return {};
}

std::vector<MonthlyHomeCosts> HomeCostPresentation::YearlyCosts(YearGrouping grouping) const {
  std::vector<MonthlyHomeCosts> years;
  for (const HomeCostRow& year : Years(grouping)) years.push_back(year.costs);
  return years;
}

std::string HomeCostPresentation::YearCellText(const HomeCostRow& year, HomeCostColumn column) const {
  return CurrencyText(HomeCostCellValue(year, column), locale_);
}

std::size_t HomeCostPresentation::WidestYear(const std::vector<HomeCostRow>& years, HomeCostColumn column) {
  std::size_t widest = 0;
  // >= keeps the last of equal years, where the constructor keeps the first of equal rows: 100,
  // 120, 120 gives 2. An empty list gives 0, which is then no valid index.
  for (std::size_t i = 1; i < years.size(); ++i)
    if (HomeCostCellValue(years[i], column) >= HomeCostCellValue(years[widest], column)) widest = i;
  return widest;
}

}  // namespace veltrane
