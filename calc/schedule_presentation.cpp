/*
 * Turns a payment schedule into the headings, cell texts, summary lines and sentences that its
 * readers see. The constructor settles once which columns are shown and which row is widest in
 * each; the other methods only read that and the schedule, locale and fees it stored. Summary
 * figures are built first as typed values and become text in FigureText, so both forms come from
 * the same numbers. Fees change only the payment and total paid figures of the summary: cells,
 * heading and chart sentence use the schedule's own amounts.
 */
#include "calc/schedule_presentation.h"

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "calc/date.h"
#include "calc/internal/magnitude.h"
#include "calc/internal/portable.h"
#include "calc/messages.h"
#include "calc/number_format.h"
#include "calc/utf8.h"

namespace veltrane {
namespace {

// Indexed by the enumerator's value, so the order must be that of ScheduleColumn.
constexpr std::array<std::string_view, kScheduleColumnCount> kHeadings = {
    "Month", "Date", "Year", "Payment", "Extra", "Interest", "Principal", "Balance"};
// In the order of YearColumn, which indexes it.
constexpr std::array<std::string_view, kYearColumnCount> kYearHeadings = {"Year",      "Payments", "Interest",
                                                                          "Principal", "Extra",    "Balance"};

}  // namespace

std::string FigureText(const SummaryFigure& figure, const Locale& locale) {
  switch (figure.kind) {
    case SummaryFigure::Kind::kMoney: return CurrencyText(figure.money, locale);
    case SummaryFigure::Kind::kCount: return CountText(figure.count, locale);
    case SummaryFigure::Kind::kDate: return ShortDateText(figure.date, locale);
    case SummaryFigure::Kind::kPercent: return PercentText(figure.fraction, locale);
    case SummaryFigure::Kind::kText: break;
  }
  return figure.text;
}

// The schedule must not be null, as the body reads it at once, and must not change afterwards,
// since the columns and widest rows are worked out only here. ScheduleText passes a pointer that
// owns nothing, so there the presentation must not outlive the caller's schedule.
SchedulePresentation::SchedulePresentation(std::shared_ptr<const PaymentSchedule> schedule, Locale locale,
                                           std::optional<ScheduleFees> fees)
    : schedule_(std::move(schedule)), locale_(std::move(locale)), fees_(fees) {
  // has_extras() later reads this decision back from the number of columns.
  const bool extras = schedule_->totals.total_extra != Currency();
  for (int c = 0; c < kScheduleColumnCount; ++c)
    if (extras || static_cast<ScheduleColumn>(c) != ScheduleColumn::kExtra)
      columns_.push_back(static_cast<ScheduleColumn>(c));
  const std::vector<ScheduleRow>& rows = schedule_->rows;
  // Without rows WidestRow gives 0 for every column, which is no valid row, so a caller has to
  // look at row_count() first.
  if (rows.empty()) return;
  // In one pass, the first row of the greatest magnitude in each money column.
  constexpr std::array<ScheduleColumn, 5> kMoneyColumns = {
      ScheduleColumn::kPayment, ScheduleColumn::kExtra, ScheduleColumn::kInterest, ScheduleColumn::kPrincipal,
      ScheduleColumn::kBalance};
  // Month and Year keep this last row; the date and money columns are overwritten below.
  widest_rows_.fill(rows.size() - 1);
  std::array<std::uint64_t, kMoneyColumns.size()> widest{};
  std::array<std::size_t, kMoneyColumns.size()> at{};
  // And the last date with the most digits: a two-digit month and day in the
  // latest year (a locale may write 12/1/2056 and 1/1/2057).
  int date_digits = -1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ScheduleRow& row = rows[i];
    const int digits = (row.date.month >= 10) + (row.date.day >= 10);
    // Ties go to the later row: 12/1/2055 scores 1 and gives way to 12/1/2056, also 1, while
    // 1/1/2057 scores 0 and changes nothing. Starting from -1 makes the first row count even when
    // it scores 0.
    if (digits >= date_digits) {
      date_digits = digits;
      widest_rows_[static_cast<std::size_t>(ScheduleColumn::kDate)] = i;
    }
    // The order must be that of kMoneyColumns, because the index k alone ties a figure to its
    // column.
    const std::array<std::uint64_t, kMoneyColumns.size()> figures = {
        Magnitude(row.payment.count()), Magnitude(row.extra.count()), Magnitude(row.interest.count()),
        Magnitude(row.principal.count()), Magnitude(row.balance.count())};
    for (std::size_t k = 0; k < figures.size(); ++k) {
      // Strictly greater, so the first of equal figures stays. With 359 payments of 599.55 and a
      // last one of 600.00, the Payment column ends at row 359.
      if (figures[k] > widest[k] || i == 0) {
        widest[k] = figures[k];
        at[k] = i;
      }
    }
  }
  for (std::size_t k = 0; k < at.size(); ++k)
    widest_rows_[static_cast<std::size_t>(kMoneyColumns[k])] = at[k];
}

std::string_view SchedulePresentation::ColumnHeading(ScheduleColumn column) {
  return kHeadings[static_cast<std::size_t>(column)];
}

std::string_view SchedulePresentation::ColumnHeading(ScheduleColumn column, Frequency frequency) {
  // Numbered by month where the payments are monthly, else by payment.
  if (column == ScheduleColumn::kMonth && frequency != Frequency::kMonthly) return "Payment";
  return ColumnHeading(column);
}

std::string SchedulePresentation::DatesNote(Frequency frequency) {
  if (frequency == Frequency::kMonthly) return std::string(DatesNote());
  return "Interest is " + std::string(ShareOfTheRate(frequency)) +
         " of the annual rate each payment, whatever the time between payments.";
}

// VisitCell hands over the cell's value in its own type, and that type, not the column, picks the
// format. The row is not checked against row_count().
std::string SchedulePresentation::CellText(std::size_t row, ScheduleColumn column) const {
  return VisitCell(
      schedule_->rows[row], column,
      [this](const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        // Decided at compile time, so CountText is never instantiated for a date or an amount.
        if constexpr (std::is_same_v<Value, Date>) return ShortDateText(value, locale_);
        else if constexpr (std::is_same_v<Value, Currency>) return CurrencyText(value, locale_);
        else return CountText(value, locale_);
      },
      PaymentsAYear(schedule_->frequency));
}

std::string SchedulePresentation::Heading() const {
  const std::int64_t payments = schedule_->totals.payments;
  return TermsSentence(CurrencyText(schedule_->terms.amount, locale_),
                       PercentText(schedule_->annual_rate, locale_), CountText(payments, locale_), payments,
                       std::string(), locale_.catalogue(), schedule_->frequency);
}

std::vector<SummaryFigureLine> SchedulePresentation::TermsFigures() const {
  const PaymentSchedule& schedule = *schedule_;
  std::vector<SummaryFigureLine> lines = {
      {"Loan amount", SummaryFigure::Money(schedule.terms.amount)},
      {"Annual rate", SummaryFigure::Percent(schedule.annual_rate)},
      {std::string(PaymentLabel(schedule.frequency)),
       SummaryFigure::Money(WithFee(schedule.totals.level_payment))},
  };
  // front() on an empty vector is undefined, so a schedule without rows has no such line.
  if (!schedule.rows.empty())
    lines.push_back({"First payment", SummaryFigure::OfDate(schedule.rows.front().date)});
  return lines;
}

std::vector<SummaryFigureLine> SchedulePresentation::OutcomeFigures() const {
  const PaymentSchedule& schedule = *schedule_;
  const ScheduleTotals& totals = schedule.totals;
  std::vector<SummaryFigureLine> lines = {{"Payments", SummaryFigure::Count(totals.payments)}};
  // Compared before the fee, which would be added to both alike: 600.00 differs from 599.55, so
  // the line appears.
  if (totals.last_payment != totals.level_payment)
    lines.push_back({"Last payment", SummaryFigure::Money(WithFee(totals.last_payment))});
  if (!schedule.rows.empty()) lines.push_back({"Paid off", SummaryFigure::OfDate(schedule.rows.back().date)});
  // The fees' total replaces the schedule's and is not added to it.
  lines.push_back({"Total paid", SummaryFigure::Money(fees_ ? fees_->total_paid : totals.total_paid)});
  lines.push_back({"Total interest", SummaryFigure::Money(totals.total_interest)});
  return lines;
}

// The addition is passed as a lambda so that it runs inside FigureInRange, which holds the error
// code and the entry to report for it.
Currency SchedulePresentation::WithFee(Currency payment) const {
  if (!fees_) return payment;
  return FigureInRange(ErrorCode::kOfferOutOfRange, Entry::kMonthlyFee, "payment with its monthly fee",
                       [&] { return payment + fees_->monthly; });
}

std::vector<SummaryLine> SchedulePresentation::Summary() const {
  std::vector<SummaryLine> lines;
  for (const auto& figures : {TermsFigures(), OutcomeFigures()})
    for (const SummaryFigureLine& line : figures)
      lines.push_back({line.label, FigureText(line.figure, locale_)});
  return lines;
}

// An entry's place in the list is not its year: ScheduleYears starts with the first row's year, so
// monthly rows beginning at month 25 would give year 3 first.
std::vector<YearFigures> SchedulePresentation::YearlyFigures() const {
  std::vector<YearFigures> years;
  for (const YearRow& year : Years(YearGrouping::kLoanYear))
    years.push_back({year.year, year.interest, year.principal});
  return years;
}

std::vector<YearColumn> SchedulePresentation::YearColumns() const {
  std::vector<YearColumn> columns;
  for (int c = 0; c < kYearColumnCount; ++c)
    if (has_extras() || static_cast<YearColumn>(c) != YearColumn::kExtra)
      columns.push_back(static_cast<YearColumn>(c));
  return columns;
}

std::string_view SchedulePresentation::YearColumnHeading(YearColumn column) {
  return kYearHeadings[static_cast<std::size_t>(column)];
}

// The grouping must be the one the row was summed with, as the row holds only a number: 2027 taken
// for a loan year would be grouped like a count.
std::string SchedulePresentation::YearCellText(const YearRow& year, YearColumn column,
                                               YearGrouping grouping) const {
  switch (column) {
    case YearColumn::kYear: {
      if (grouping == YearGrouping::kLoanYear) return CountText(year.year, locale_);
      // A calendar year is a date's year, four digits as the dates write it,
      // in the locale's digits but never grouped: "2027", not "2,027";
      // "0099", not "99".
      std::u32string digits;
      // Each character has to be a decimal digit, since its distance from '0' is the index: '2'
      // takes digits[2]. The digits are gathered as code points because one may need several bytes
      // in UTF-8.
      for (char digit : IsoYearText(year.year))
        digits += locale_.number_symbols().digits[static_cast<std::size_t>(digit - '0')];
      return EncodeUtf8(digits);
    }
    case YearColumn::kPayments: return CountText(year.payments, locale_);
    case YearColumn::kInterest: return CurrencyText(year.interest, locale_);
    case YearColumn::kPrincipal: return CurrencyText(year.principal, locale_);
    case YearColumn::kExtra: return CurrencyText(year.extra, locale_);
    case YearColumn::kBalance: break;
  }
  return CurrencyText(year.balance, locale_);
}

std::string SchedulePresentation::YearsHeading(YearGrouping grouping) const {
  return Heading() + (grouping == YearGrouping::kCalendarYear ? ", by calendar year" : ", by loan year");
}

std::string SchedulePresentation::ChartDescription() const {
  const PaymentSchedule& schedule = *schedule_;
  // Without rows nothing has been repaid, so the closing balance is the opening one.
  const Currency closing = schedule.rows.empty() ? schedule.opening_balance : schedule.rows.back().balance;
  const double paid = CurrencyToDouble(schedule.totals.total_paid);
  std::string share;
  // Guards the division. For 115,838.45 of 215,838.45 the ratio is about 0.53669, times 1000
  // rounds to 537, and 0.537 is written as 53.7%.
  if (paid != 0) {
    // The share to a tenth of a percent.
    share = PercentText(std::round(CurrencyToDouble(schedule.totals.total_interest) / paid * 1000) / 1000,
                        locale_);
  }
  return ChartSentence(CurrencyText(schedule.opening_balance, locale_), CurrencyText(closing, locale_),
                       CountText(schedule.totals.payments, locale_), schedule.totals.payments, share,
                       CurrencyText(schedule.totals.total_paid, locale_), locale_.catalogue());
}

}  // namespace veltrane
