#include "calc/schedule_presentation.h"

#include <cmath>
#include <limits>
#include <utility>

#include "calc/date.h"
#include "calc/magnitude.h"
#include "calc/messages.h"
#include "calc/number_format.h"
#include "calc/portable.h"

namespace veltrane {
namespace {

constexpr std::array<std::string_view, kScheduleColumnCount> kHeadings = {
    "Month", "Date", "Year", "Payment", "Extra", "Interest", "Principal", "Balance"};

// a + b, checked first. The rows of a schedule keep a year's sums in range
// (its interests share one sign, and its principals take a balance of one
// sign towards zero), so this only guards against rows made otherwise.
std::int64_t Sum(std::int64_t a, std::int64_t b, std::int32_t year) {
  std::int64_t sum = 0;
  if (portable::Overflows<portable::Arithmetic::kAdd>(a, b, sum))
    ThrowError(ErrorCode::kScheduleOutOfRange, Entry::kNone, "the figures of year " + std::to_string(year));
  return sum;
}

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

SchedulePresentation::SchedulePresentation(std::shared_ptr<const PaymentSchedule> schedule, Locale locale,
                                           std::optional<ScheduleFees> fees)
    : schedule_(std::move(schedule)), locale_(std::move(locale)), fees_(fees) {
  const bool extras = schedule_->totals.total_extra != Currency();
  for (int c = 0; c < kScheduleColumnCount; ++c)
    if (extras || static_cast<ScheduleColumn>(c) != ScheduleColumn::kExtra)
      columns_.push_back(static_cast<ScheduleColumn>(c));
  const std::vector<ScheduleRow>& rows = schedule_->rows;
  if (rows.empty()) return;
  // In one pass, the first row of the greatest magnitude in each money column.
  constexpr std::array<ScheduleColumn, 5> kMoneyColumns = {
      ScheduleColumn::kPayment, ScheduleColumn::kExtra, ScheduleColumn::kInterest, ScheduleColumn::kPrincipal,
      ScheduleColumn::kBalance};
  widest_rows_.fill(rows.size() - 1);
  std::array<std::uint64_t, kMoneyColumns.size()> widest{};
  std::array<std::size_t, kMoneyColumns.size()> at{};
  // And the last date with the most digits: a two-digit month and day in the
  // latest year (a locale may write 12/1/2056 and 1/1/2057).
  int date_digits = -1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ScheduleRow& row = rows[i];
    const int digits = (row.date.month >= 10) + (row.date.day >= 10);
    if (digits >= date_digits) {
      date_digits = digits;
      widest_rows_[static_cast<std::size_t>(ScheduleColumn::kDate)] = i;
    }
    const std::array<std::uint64_t, kMoneyColumns.size()> figures = {
        Magnitude(row.payment.count()), Magnitude(row.extra.count()), Magnitude(row.interest.count()),
        Magnitude(row.principal.count()), Magnitude(row.balance.count())};
    for (std::size_t k = 0; k < figures.size(); ++k) {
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

std::string SchedulePresentation::CellText(std::size_t row, ScheduleColumn column) const {
  const ScheduleRow& r = schedule_->rows[row];
  switch (column) {
    case ScheduleColumn::kMonth: return CountText(r.month, locale_);
    case ScheduleColumn::kDate: return ShortDateText(r.date, locale_);
    case ScheduleColumn::kYear: return CountText(YearOfMonth(r.month), locale_);
    case ScheduleColumn::kPayment: return CurrencyText(r.payment, locale_);
    case ScheduleColumn::kExtra: return CurrencyText(r.extra, locale_);
    case ScheduleColumn::kInterest: return CurrencyText(r.interest, locale_);
    case ScheduleColumn::kPrincipal: return CurrencyText(r.principal, locale_);
    case ScheduleColumn::kBalance: return CurrencyText(r.balance, locale_);
  }
  return {};
}

std::string SchedulePresentation::Heading() const {
  const std::int64_t payments = schedule_->totals.payments;
  return TermsSentence(CurrencyText(schedule_->terms.amount, locale_),
                       PercentText(schedule_->annual_rate, locale_), CountText(payments, locale_), payments,
                       std::string());
}

std::vector<SummaryFigureLine> SchedulePresentation::TermsFigures() const {
  const PaymentSchedule& schedule = *schedule_;
  std::vector<SummaryFigureLine> lines = {
      {"Loan amount", SummaryFigure::Money(schedule.terms.amount)},
      {"Annual rate", SummaryFigure::Percent(schedule.annual_rate)},
      {"Monthly payment", SummaryFigure::Money(WithFee(schedule.totals.level_payment))},
  };
  if (!schedule.rows.empty())
    lines.push_back({"First payment", SummaryFigure::OfDate(schedule.rows.front().date)});
  return lines;
}

std::vector<SummaryFigureLine> SchedulePresentation::OutcomeFigures() const {
  const PaymentSchedule& schedule = *schedule_;
  const ScheduleTotals& totals = schedule.totals;
  std::vector<SummaryFigureLine> lines = {{"Payments", SummaryFigure::Count(totals.payments)}};
  if (totals.last_payment != totals.level_payment)
    lines.push_back({"Last payment", SummaryFigure::Money(WithFee(totals.last_payment))});
  if (!schedule.rows.empty()) lines.push_back({"Paid off", SummaryFigure::OfDate(schedule.rows.back().date)});
  lines.push_back({"Total paid", SummaryFigure::Money(fees_ ? fees_->total_paid : totals.total_paid)});
  lines.push_back({"Total interest", SummaryFigure::Money(totals.total_interest)});
  return lines;
}

Currency SchedulePresentation::WithFee(Currency payment) const {
  if (!fees_) return payment;
  std::int64_t sum = 0;
  if (portable::Overflows<portable::Arithmetic::kAdd>(payment.count(), fees_->monthly.count(), sum))
    ThrowError(ErrorCode::kOfferOutOfRange, Entry::kMonthlyFee, "payment with its monthly fee");
  return Currency::FromCount(sum);
}

std::vector<SummaryLine> SchedulePresentation::Summary() const {
  std::vector<SummaryLine> lines;
  for (const auto& figures : {TermsFigures(), OutcomeFigures()})
    for (const SummaryFigureLine& line : figures)
      lines.push_back({line.label, FigureText(line.figure, locale_)});
  return lines;
}

std::vector<YearFigures> SchedulePresentation::YearlyFigures() const {
  const std::vector<ScheduleRow>& rows = schedule_->rows;
  if (rows.empty()) return {};
  // Counts, as the rows come in month order.
  std::vector<YearFigures> years(static_cast<std::size_t>(YearOfMonth(rows.back().month)));
  std::vector<std::array<std::int64_t, 2>> sums(years.size());
  for (const ScheduleRow& row : rows) {
    const std::int32_t year = YearOfMonth(row.month);
    std::array<std::int64_t, 2>& sum = sums[static_cast<std::size_t>(year - 1)];
    sum[0] = Sum(sum[0], row.interest.count(), year);
    sum[1] = Sum(sum[1], row.principal.count(), year);
  }
  for (std::size_t i = 0; i < years.size(); ++i)
    years[i] = {static_cast<std::int32_t>(i + 1), Currency::FromCount(sums[i][0]),
                Currency::FromCount(sums[i][1])};
  return years;
}

std::string SchedulePresentation::ChartDescription() const {
  const PaymentSchedule& schedule = *schedule_;
  const Currency closing = schedule.rows.empty() ? schedule.opening_balance : schedule.rows.back().balance;
  const double paid = CurrencyToDouble(schedule.totals.total_paid);
  std::string share;
  if (paid != 0) {
    // The share to a tenth of a percent.
    share = PercentText(std::round(CurrencyToDouble(schedule.totals.total_interest) / paid * 1000) / 1000,
                        locale_);
  }
  return ChartSentence(CurrencyText(schedule.opening_balance, locale_), CurrencyText(closing, locale_),
                       CountText(schedule.totals.payments, locale_), schedule.totals.payments, share,
                       CurrencyText(schedule.totals.total_paid, locale_));
}

}  // namespace veltrane
