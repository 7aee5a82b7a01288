// The home costs beside a schedule as a person reads them, made in one place
// so that the schedule window's part, table and chart, the terminal, the PDF
// and the spreadsheet say the same.
//
//   320000 at 6.25 % over 30 years from 2027-01-01, home value 400000,
//   property tax 1.2%, insurance 1800, mortgage insurance 0.5%, en_US:
//     HomeFigures()     Home value $400,000.00, Down payment $80,000.00 (20% of the home value),
//                       Loan-to-value 80%
//     MonthlyFigures()  Monthly cost with home costs $2,653.63,
//                       Monthly cost after mortgage insurance ends $2,520.30,
//                       Mortgage insurance ends "with payment 25, 1/1/2029"
//     TotalFigures()    Total property tax $144,000.00, Total home insurance $54,000.00,
//                       Total mortgage insurance $3,333.25, Total with home costs $…
//     Columns()         Property tax, Home insurance, Mortgage insurance, Total
//   a home value of 307,692.31 instead: Down payment "none: the loan is $12,307.69 above the
//   home value", Loan-to-value "104%, above the home value"
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "calc/home_costs.h"
#include "calc/locale.h"
#include "calc/schedule.h"
#include "calc/schedule_column.h"
#include "calc/schedule_presentation.h"

namespace veltrane {

inline constexpr std::string_view kHomeCostsHeading = "Home costs";

class HomeCostPresentation {
 public:
  // Throws what ComputeHomeCosts throws.
  HomeCostPresentation(std::shared_ptr<const PaymentSchedule> schedule, const HomeCosts& costs,
                       Locale locale);

  const PaymentSchedule& schedule() const { return *schedule_; }
  const HomeCostSchedule& costs() const { return costs_; }
  const Locale& locale() const { return locale_; }
  // Some cost is set: else there is nothing beside the schedule to show.
  bool any() const { return !columns_.empty(); }

  // The columns of the costs set, then Total (HomeCostColumns).
  const std::vector<HomeCostColumn>& Columns() const { return columns_; }
  static std::string_view ColumnHeading(HomeCostColumn column) { return HomeCostColumnHeading(column); }
  static std::string_view LegendName(HomeCostColumn column) { return HomeCostLegendName(column); }
  // A row's cost in a column, and its text; `row` counts from 0.
  Currency CellValue(std::size_t row, HomeCostColumn column) const;
  std::string CellText(std::size_t row, HomeCostColumn column) const;
  // A row whose text in `column` is the widest, for sizing the column: the
  // first for a cost (mortgage insurance only stops), the largest for Total.
  std::size_t WidestRow(HomeCostColumn column) const {
    return column == HomeCostColumn::kTotal ? widest_total_ : 0;
  }

  // Where a home value is set: Home value, Down payment, Loan-to-value.
  std::vector<SummaryFigureLine> HomeFigures() const;
  // Each cost set a month; mortgage insurance as while it runs.
  std::vector<SummaryFigureLine> CostFigures() const;
  // Monthly cost with home costs (the first payment's), after mortgage
  // insurance ends (where it ends before the last payment), and when it ends.
  std::vector<SummaryFigureLine> MonthlyFigures() const;
  // Each cost's total over the loan, and the total paid with them.
  std::vector<SummaryFigureLine> TotalFigures() const;
  // All of them as texts, in that order: what the summary gains.
  std::vector<SummaryLine> Summary() const;

  // What the mortgage insurance does, in a sentence for the part: "Mortgage
  // insurance ends with payment 25, 1/1/2029, when the balance reaches 78% of
  // the home value."; empty where none is set.
  std::string MortgageInsuranceNote() const;

  // The summary's lines for a terminal, after `before` (a plan's TextSummary).
  std::vector<SummaryTextLine> TextSummary(std::vector<SummaryTextLine> before) const;

  // Year by year as the schedule's years go (ScheduleYears: by loan year,
  // months 1 to 12 year 1, or by calendar year), the sums of each cost.
  std::vector<MonthlyHomeCosts> YearlyCosts(YearGrouping grouping = YearGrouping::kLoanYear) const;
  // The same with each year's total (HomeCostYears), one for each of the
  // schedule's years, and a year's cell text in a column.
  std::vector<HomeCostRow> Years(YearGrouping grouping) const {
    return HomeCostYears(costs_, *schedule_, grouping);
  }
  std::string YearCellText(const HomeCostRow& year, HomeCostColumn column) const;
  // Which of `years` has the widest text in `column`: the largest figure.
  static std::size_t WidestYear(const std::vector<HomeCostRow>& years, HomeCostColumn column);

 private:
  std::string EndText() const;

  std::shared_ptr<const PaymentSchedule> schedule_;
  Locale locale_;
  HomeCostSchedule costs_;
  std::vector<HomeCostColumn> columns_;
  std::size_t widest_total_ = 0;
};

}  // namespace veltrane
