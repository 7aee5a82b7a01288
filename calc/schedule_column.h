// The schedule's columns, and what a row holds in each: the one mapping from
// a column to its value, which the window's table, the terminal table, the
// PDF, the spreadsheet and the CSV all read through.
//
//   CellValue<ScheduleColumn::kYear>(row 13) == 2       a std::int32_t
//   CellValue<ScheduleColumn::kDate>(row 1) == {2027, 1, 1}
//   VisitCell(row, ScheduleColumn::kBalance, visit)      visit(row.balance)
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/home_costs.h"
#include "calc/schedule.h"

namespace veltrane {

// The table's columns, in their order. Extra is shown only for a schedule
// with extras (SchedulePresentation::Columns).
enum class ScheduleColumn { kMonth, kDate, kYear, kPayment, kExtra, kInterest, kPrincipal, kBalance };
inline constexpr int kScheduleColumnCount = 8;

// A row's value in a column, as the value it is: the month (the payment's
// number) and the year as std::int32_t, the date as Date, money as Currency.
// The year is the loan year at the schedule's payments a year.
template <ScheduleColumn kColumn>
constexpr auto CellValue(const ScheduleRow& row, int payments_a_year = kMonthsAYear) {
  if constexpr (kColumn == ScheduleColumn::kMonth) return row.month;
  else if constexpr (kColumn == ScheduleColumn::kDate) return row.date;
  else if constexpr (kColumn == ScheduleColumn::kYear) return YearOfPayment(row.month, payments_a_year);
  else if constexpr (kColumn == ScheduleColumn::kPayment) return row.payment;
  else if constexpr (kColumn == ScheduleColumn::kExtra) return row.extra;
  else if constexpr (kColumn == ScheduleColumn::kInterest) return row.interest;
  else if constexpr (kColumn == ScheduleColumn::kPrincipal) return row.principal;
  else return row.balance;
}

// visit(CellValue<column>(row)), for a column known only when running.
template <typename Visit>
constexpr decltype(auto) VisitCell(const ScheduleRow& row, ScheduleColumn column, Visit&& visit,
                                   int payments_a_year = kMonthsAYear) {
  switch (column) {
    case ScheduleColumn::kMonth: break;
    case ScheduleColumn::kDate: return visit(CellValue<ScheduleColumn::kDate>(row));
    case ScheduleColumn::kYear: return visit(CellValue<ScheduleColumn::kYear>(row, payments_a_year));
    case ScheduleColumn::kPayment: return visit(CellValue<ScheduleColumn::kPayment>(row));
    case ScheduleColumn::kExtra: return visit(CellValue<ScheduleColumn::kExtra>(row));
    case ScheduleColumn::kInterest: return visit(CellValue<ScheduleColumn::kInterest>(row));
    case ScheduleColumn::kPrincipal: return visit(CellValue<ScheduleColumn::kPrincipal>(row));
    case ScheduleColumn::kBalance: return visit(CellValue<ScheduleColumn::kBalance>(row));
  }
  return visit(CellValue<ScheduleColumn::kMonth>(row));
}

// visit(value) for each column's value in the columns' order, every column
// known when compiling: for a loop over many rows.
template <typename Visit>
constexpr void ForEachCell(const ScheduleRow& row, Visit&& visit, int payments_a_year = kMonthsAYear) {
  [&]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
    (visit(CellValue<static_cast<ScheduleColumn>(kIndex)>(row, payments_a_year)), ...);
  }
  (std::make_index_sequence<kScheduleColumnCount>{});
}

// The home costs' columns, after Balance: one for each cost set, then Total
// where any is (HomeCostColumns).
enum class HomeCostColumn { kPropertyTax, kInsurance, kServiceCharge, kMortgageInsurance, kTotal };
inline constexpr int kHomeCostColumnCount = 5;

// A row's home cost in a column.
constexpr Currency HomeCostCellValue(const HomeCostRow& row, HomeCostColumn column) {
  switch (column) {
    case HomeCostColumn::kPropertyTax: return row.costs.property_tax;
    case HomeCostColumn::kInsurance: return row.costs.insurance;
    case HomeCostColumn::kServiceCharge: return row.costs.service_charge;
    case HomeCostColumn::kMortgageInsurance: return row.costs.mortgage_insurance;
    case HomeCostColumn::kTotal: break;
  }
  return row.total;
}

// The columns of the costs set, in their order; none where no cost is set.
inline std::vector<HomeCostColumn> HomeCostColumns(const HomeCosts& costs) {
  std::vector<HomeCostColumn> columns;
  if (costs.property_tax) columns.push_back(HomeCostColumn::kPropertyTax);
  if (costs.insurance) columns.push_back(HomeCostColumn::kInsurance);
  if (costs.service_charge) columns.push_back(HomeCostColumn::kServiceCharge);
  if (costs.mortgage_insurance) columns.push_back(HomeCostColumn::kMortgageInsurance);
  if (!columns.empty()) columns.push_back(HomeCostColumn::kTotal);
  return columns;
}

// "Property tax", "Home insurance", "Service charge", "Mortgage insurance", "Total".
constexpr std::string_view HomeCostColumnHeading(HomeCostColumn column) {
  switch (column) {
    case HomeCostColumn::kPropertyTax: return "Property tax";
    case HomeCostColumn::kInsurance: return "Home insurance";
    case HomeCostColumn::kServiceCharge: return "Service charge";
    case HomeCostColumn::kMortgageInsurance: return "Mortgage insurance";
    case HomeCostColumn::kTotal: break;
  }
  return "Total";
}

// A cost's shorter name, for a chart's legend, where the four of them stand
// beside interest, principal and the balance in less room than a table's
// headings have.
constexpr std::string_view HomeCostLegendName(HomeCostColumn column) {
  switch (column) {
    case HomeCostColumn::kPropertyTax: return "Tax";
    case HomeCostColumn::kInsurance: return "Home ins.";
    case HomeCostColumn::kServiceCharge: return "Charges";
    case HomeCostColumn::kMortgageInsurance: return "Mortgage ins.";
    case HomeCostColumn::kTotal: break;
  }
  return "Total";
}

}  // namespace veltrane
