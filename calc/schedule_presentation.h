// The payment schedule as a person reads it, made in one place so that the
// window's table, summary and chart, the PDF and the terminal table read
// alike: each cell's text, the summary's lines in their order, each year's
// interest and principal, and what the chart shows in one sentence. Months
// and years are whole numbers as the numeric locale writes them (month 1000
// is "1,000"), money is the monetary locale's. The CSV is not made from it: a
// spreadsheet gets plain decimals.
//
//   100000 at 6 % over 30 years from 2027-01-01, en_US:
//     Heading()                  "$100,000.00 at 6% a year, 360 monthly payments"
//     Summary()                  Loan amount $100,000.00, Annual rate 6%, Monthly payment $599.55,
//                                First payment 1/1/2027, Payments 360, Last payment $600.00,
//                                Paid off 12/1/2056, Total paid $215,838.45, Total interest $115,838.45
//     CellText(0, kBalance)      "$99,900.45"      CellText(359, kYear)  "30"
//     CellText(0, kDate)         "1/1/2027"        Columns()             all but kExtra
//     YearlyFigures()[0]         year 1: interest $5,966.60, principal $1,228.00
//     Years(kCalendarYear)[0]    2027: 12 payments, interest $5,966.60, principal $1,228.00,
//                                balance $98,772.00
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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/currency.h"
#include "calc/date.h"
#include "calc/locale.h"
#include "calc/schedule.h"
#include "calc/schedule_column.h"

namespace veltrane {

// One line of the summary: "Total interest", "$115,838.45".
struct SummaryLine {
  std::string label;
  std::string value;

  bool operator==(const SummaryLine&) const = default;
};

// A figure of a summary as the value it is, so that a spreadsheet gets a
// number or a date where the window shows its text (FigureText).
struct SummaryFigure {
  enum class Kind { kMoney, kCount, kDate, kPercent, kText };
  Kind kind = Kind::kText;
  Currency money;          // kMoney
  std::int64_t count = 0;  // kCount
  Date date;               // kDate
  double fraction = 0;     // kPercent: 0.06 for 6 %
  std::string text;        // kText

  static SummaryFigure Money(Currency money) { return {Kind::kMoney, money, 0, {}, 0, {}}; }
  static SummaryFigure Count(std::int64_t count) { return {Kind::kCount, {}, count, {}, 0, {}}; }
  static SummaryFigure OfDate(Date date) { return {Kind::kDate, {}, 0, date, 0, {}}; }
  static SummaryFigure Percent(double fraction) { return {Kind::kPercent, {}, 0, {}, fraction, {}}; }
  static SummaryFigure Text(std::string text) { return {Kind::kText, {}, 0, {}, 0, std::move(text)}; }
};

// Money in the monetary locale, counts grouped and percentages in the
// numeric locale, dates as its short date.
std::string FigureText(const SummaryFigure& figure, const Locale& locale);

// "Total interest" and its figure.
struct SummaryFigureLine {
  std::string label;
  SummaryFigure figure;
};

// What was paid in one year of the schedule (months 1 to 12 are year 1).
struct YearFigures {
  std::int32_t year = 0;
  Currency interest;
  Currency principal;

  bool operator==(const YearFigures&) const = default;
};

// The yearly table's columns, in their order; Extra only for a schedule with
// extras (SchedulePresentation::YearColumns).
enum class YearColumn { kYear, kPayments, kInterest, kPrincipal, kExtra, kBalance };
inline constexpr int kYearColumnCount = 6;

class HomeCostPresentation;

// A line of a summary in a terminal: a label and one value, or a value under
// each of two headings, which a line without a label gives.
struct SummaryTextLine {
  std::string label;
  std::vector<std::string> values;
};

// The schedule as the terminal table ScheduleText writes (schedule.h), with
// `summary` in place of the schedule's own: an offer's (offer_presentation.h),
// a plan's (plan_presentation.h). Each value ends where the last column does.
std::string ScheduleText(const PaymentSchedule& schedule, const Locale& locale,
                         const std::vector<SummaryTextLine>& summary);
// The same with the home costs' columns after Balance (home_cost_presentation.h).
std::string ScheduleText(const PaymentSchedule& schedule, const Locale& locale,
                         const std::vector<SummaryTextLine>& summary, const HomeCostPresentation* home_costs);
// The schedule's years as a terminal table: the yearly heading, then a row a
// year, every column right-aligned.
std::string ScheduleYearsText(const PaymentSchedule& schedule, const Locale& locale, YearGrouping grouping);
// The same with the home costs' columns after Balance, each the year's sum.
std::string ScheduleYearsText(const PaymentSchedule& schedule, const Locale& locale, YearGrouping grouping,
                              const HomeCostPresentation* home_costs);
std::string ScheduleText(const PaymentSchedule& schedule, const Locale& locale,
                         const std::vector<SummaryLine>& summary);

// An offer's fees in a schedule's figures (offer_presentation.h): the
// monthly fee in the monthly and last payments, and every fee in the total paid.
struct ScheduleFees {
  Currency monthly;
  Currency total_paid;
};

class SchedulePresentation {
 public:
  SchedulePresentation(std::shared_ptr<const PaymentSchedule> schedule, Locale locale,
                       std::optional<ScheduleFees> fees = std::nullopt);

  const PaymentSchedule& schedule() const { return *schedule_; }
  const Locale& locale() const { return locale_; }
  std::size_t row_count() const { return schedule_->rows.size(); }

  // The columns shown, in their order: all of them where some payment has an
  // extra, else all but Extra.
  const std::vector<ScheduleColumn>& Columns() const { return columns_; }
  bool has_extras() const { return columns_.size() == kScheduleColumnCount; }

  // The column's heading: "Month", "Date", "Year", "Payment", "Extra", "Interest", "Principal", "Balance".
  static std::string_view ColumnHeading(ScheduleColumn column);
  // The same at a frequency: the first column is "Payment" but for monthly payments.
  static std::string_view ColumnHeading(ScheduleColumn column, Frequency frequency);
  // The text of one cell; `row` counts from 0 and is below row_count().
  std::string CellText(std::size_t row, ScheduleColumn column) const;
  // Said where the dates are shown.
  static std::string_view DatesNote() {
    return "Interest is a twelfth of the annual rate each month, whatever the month's length.";
  }
  // The same at a frequency: "Interest is a 26th of the annual rate each
  // payment, whatever the time between payments."
  static std::string DatesNote(Frequency frequency);
  // A row whose text in `column` is likely the widest, for sizing the column
  // without making every text: the figure of the greatest magnitude, the last
  // row for Month and Year, for Date the last whose month and day have the
  // most digits.
  std::size_t WidestRow(ScheduleColumn column) const {
    return widest_rows_[static_cast<std::size_t>(column)];
  }

  // The terms and the number of payments listed, in one sentence.
  std::string Heading() const;
  // Loan amount, Annual rate (after the percentage rule: a typed 0.9 is 90%),
  // Monthly payment (at another frequency its PaymentLabel), First payment.
  std::vector<SummaryFigureLine> TermsFigures() const;
  // Payments, Last payment (only where it differs from the monthly one),
  // Paid off (the last payment's date), Total paid, Total interest.
  std::vector<SummaryFigureLine> OutcomeFigures() const;
  // The terms' and the outcome's figures as texts, in that order.
  std::vector<SummaryLine> Summary() const;
  // Loan year by loan year, the sums of the rows' interest and principal.
  std::vector<YearFigures> YearlyFigures() const;

  // The schedule's years (ScheduleYears), and their table: its columns (all
  // but Extra without extras), headings "Year", "Payments", "Interest",
  // "Principal", "Extra", "Balance", and each cell's text. A calendar year is
  // written as the dates write it, "2027"; a loan year and the payments as
  // counts, "1,000".
  std::vector<YearRow> Years(YearGrouping grouping) const { return ScheduleYears(*schedule_, grouping); }
  std::vector<YearColumn> YearColumns() const;
  static std::string_view YearColumnHeading(YearColumn column);
  std::string YearCellText(const YearRow& year, YearColumn column, YearGrouping grouping) const;
  // The heading with the grouping: "…, 360 monthly payments, by calendar year".
  std::string YearsHeading(YearGrouping grouping) const;
  // The chart's balance and its share of interest, for screen readers.
  std::string ChartDescription() const;

 private:
  // A payment with the monthly fee, where there are fees.
  Currency WithFee(Currency payment) const;

  std::shared_ptr<const PaymentSchedule> schedule_;
  Locale locale_;
  std::optional<ScheduleFees> fees_;
  std::array<std::size_t, kScheduleColumnCount> widest_rows_{};
  std::vector<ScheduleColumn> columns_;
};

}  // namespace veltrane
