// The schedule's columns, and what a row holds in each: the one mapping from
// a column to its value, which the window's table, the terminal table, the
// PDF, the spreadsheet and the CSV all read through.
//
//   CellValue<ScheduleColumn::kYear>(row 13) == 2       a std::int32_t
//   CellValue<ScheduleColumn::kDate>(row 1) == {2027, 1, 1}
//   VisitCell(row, ScheduleColumn::kBalance, visit)      visit(row.balance)
#pragma once

#include <cstddef>
#include <utility>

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

}  // namespace veltrane
