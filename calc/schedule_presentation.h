// The payment schedule as a person reads it, made in one place so that the
// window's table, summary and chart, the PDF and the terminal table read
// alike: each cell's text, the summary's lines in their order, each year's
// interest and principal, and what the chart shows in one sentence. Months
// and years are whole numbers as the numeric locale writes them (month 1000
// is "1,000"), money is the monetary locale's. The CSV is not made from it: a
// spreadsheet gets plain decimals.
//
//   100000 at 6 % over 30 years, en_US:
//     Heading()                  "$100,000.00 at 6% a year, 360 monthly payments"
//     Summary()                  Loan amount $100,000.00, Annual rate 6%, Monthly payment $599.55,
//                                Payments 360, Last payment $600.00, Total paid $215,838.45,
//                                Total interest $115,838.45
//     CellText(0, kBalance)      "$99,900.45"      CellText(359, kYear)  "30"
//     YearlyFigures()[0]         year 1: interest $5,966.60, principal $1,228.00
//     ChartDescription()         "The balance goes from $100,000.00 to $0.00 over 360 payments,
//                                 and interest is 53.7% of the $215,838.45 paid."
//
// Texts are made when asked for, none stored: a table asks for the cells it
// shows. Making the presentation costs one pass over the rows (WidestRow).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/currency.h"
#include "calc/locale.h"
#include "calc/schedule.h"

namespace veltrane {

// The table's columns, in their order.
enum class ScheduleColumn { kMonth, kYear, kPayment, kInterest, kPrincipal, kBalance };
inline constexpr int kScheduleColumnCount = 6;

// One line of the summary: "Total interest", "$115,838.45".
struct SummaryLine {
  std::string label;
  std::string value;

  bool operator==(const SummaryLine&) const = default;
};

// What was paid in one year of the schedule (months 1 to 12 are year 1).
struct YearFigures {
  std::int32_t year = 0;
  Currency interest;
  Currency principal;

  bool operator==(const YearFigures&) const = default;
};

// The schedule as the terminal table ScheduleText writes (schedule.h), with
// `more` lines after the summary's own, aligned with them: an offer's fees
// and rates.
std::string ScheduleText(const PaymentSchedule& schedule, const Locale& locale,
                         const std::vector<SummaryLine>& more);

class SchedulePresentation {
 public:
  SchedulePresentation(std::shared_ptr<const PaymentSchedule> schedule, Locale locale);

  const PaymentSchedule& schedule() const { return *schedule_; }
  const Locale& locale() const { return locale_; }
  std::size_t row_count() const { return schedule_->rows.size(); }

  // The column's heading: "Month", "Year", "Payment", "Interest", "Principal", "Balance".
  static std::string_view ColumnHeading(ScheduleColumn column);
  // The text of one cell; `row` counts from 0 and is below row_count().
  std::string CellText(std::size_t row, ScheduleColumn column) const;
  // The payment's date as the numeric locale writes short dates ("1/31/27"),
  // and its extra as money ("$200.00", "$0.00" where none): the terminal
  // table shows them beside the columns, the Extra only where HasExtras().
  std::string DateText(std::size_t row) const;
  std::string ExtraText(std::size_t row) const;
  bool HasExtras() const { return schedule_->totals.total_extra != Currency(); }
  // Said where the dates are shown.
  static std::string_view DatesNote() {
    return "Interest is a twelfth of the annual rate each month, whatever the month's length.";
  }
  // A row whose text in `column` is likely the widest, for sizing the column
  // without making every text: the figure of the greatest magnitude, the last
  // row for Month and Year.
  std::size_t WidestRow(ScheduleColumn column) const {
    return widest_rows_[static_cast<std::size_t>(column)];
  }

  // The terms and the number of payments listed, in one sentence.
  std::string Heading() const;
  // Loan amount, Annual rate (after the percentage rule: a typed 0.9 is 90%),
  // Monthly payment, Payments, Last payment (only where it differs from the
  // monthly one), Total paid, Total interest.
  std::vector<SummaryLine> Summary() const;
  // Year by year, the sums of the rows' interest and principal.
  std::vector<YearFigures> YearlyFigures() const;
  // The chart's balance and its share of interest, for screen readers.
  std::string ChartDescription() const;

 private:
  std::shared_ptr<const PaymentSchedule> schedule_;
  Locale locale_;
  std::array<std::size_t, kScheduleColumnCount> widest_rows_{};
};

}  // namespace veltrane
