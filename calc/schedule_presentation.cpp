/*
 * Turns a computed schedule into the text and yearly sums a reader sees, in one locale. The
 * constructor takes a share in the schedule and scans its rows once for the likely widest cells;
 * the other methods are const and build their result anew from the schedule and locale on each
 * call. Row positions found by that scan are kept, so the schedule's rows must not change while a
 * presentation uses them. Single figures and totals are read as the schedule holds them, and only
 * the yearly sums and the interest share are worked out here.
 */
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

// Indexed by the value of ScheduleColumn, so the order must match the enum. A missing entry would
// still compile and give an empty heading.
constexpr std::array<std::string_view, kScheduleColumnCount> kHeadings = {"Month",    "Year",      "Payment",
                                                                         "Interest", "Principal", "Balance"};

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

SchedulePresentation::SchedulePresentation(std::shared_ptr<const PaymentSchedule> schedule, Locale locale)
    : schedule_(std::move(schedule)), locale_(std::move(locale)) {
  // Read through the member, as the parameter has been moved from by now. The pointer must not be
  // null.
  const std::vector<ScheduleRow>& rows = schedule_->rows;
  // With no rows, size() - 1 below would wrap around; the widest rows stay 0, which is then no
  // valid row.
  if (rows.empty()) return;
  // In one pass, the first row of the greatest magnitude in each money column.
  widest_rows_.fill(rows.size() - 1);
  std::array<std::uint64_t, 4> widest{};
  std::array<std::size_t, 4> at{};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ScheduleRow& row = rows[i];
    // In the order of the enum from kPayment on, since k is added to kPayment below. Magnitudes
    // let negative figures compete by size.
    const std::array<std::uint64_t, 4> figures = {Magnitude(row.payment.count()), Magnitude(row.interest.count()),
                                                  Magnitude(row.principal.count()), Magnitude(row.balance.count())};
    for (std::size_t k = 0; k < figures.size(); ++k) {
      // Strictly greater, so the first of equal figures stays. For 100000 at 6 % over 30 years,
      // Interest and Balance give row 0 (500.00 and 99900.45), Payment and Principal row 359
      // (600.00 and 597.01).
      if (figures[k] > widest[k] || i == 0) {
        widest[k] = figures[k];
        at[k] = i;
      }
    }
  }
  for (std::size_t k = 0; k < at.size(); ++k)
    widest_rows_[static_cast<std::size_t>(ScheduleColumn::kPayment) + k] = at[k];
}

std::string_view SchedulePresentation::ColumnHeading(ScheduleColumn column) {
  return kHeadings[static_cast<std::size_t>(column)];
}

std::string SchedulePresentation::CellText(std::size_t row, ScheduleColumn column) const {
  // The index is not checked here; the caller keeps it below row_count().
  const ScheduleRow& r = schedule_->rows[row];
  switch (column) {
    case ScheduleColumn::kMonth: return CountText(r.month, locale_);
    case ScheduleColumn::kYear: return CountText(YearOfMonth(r.month), locale_);
    case ScheduleColumn::kPayment: return CurrencyText(r.payment, locale_);
    case ScheduleColumn::kInterest: return CurrencyText(r.interest, locale_);
    case ScheduleColumn::kPrincipal: return CurrencyText(r.principal, locale_);
    case ScheduleColumn::kBalance: return CurrencyText(r.balance, locale_);
  }
  // Reached only by a value outside the enum.
  return {};
}

std::string SchedulePresentation::DateText(std::size_t row) const {
  return ShortDateText(schedule_->rows[row].date, locale_);
}

std::string SchedulePresentation::ExtraText(std::size_t row) const {
  return CurrencyText(schedule_->rows[row].extra, locale_);
}

std::string SchedulePresentation::Heading() const {
  // The payments actually listed, which extra payments can make fewer than the term's.
  const std::int64_t payments = schedule_->totals.payments;
  return TermsSentence(CurrencyText(schedule_->terms.amount, locale_), PercentText(schedule_->annual_rate, locale_),
                       CountText(payments, locale_), payments, std::string());
}

std::vector<SummaryLine> SchedulePresentation::Summary() const {
  const ScheduleTotals& totals = schedule_->totals;
  const auto money = [this](Currency amount) { return CurrencyText(amount, locale_); };
  std::vector<SummaryLine> lines = {
      {"Loan amount", money(schedule_->terms.amount)},
      {"Annual rate", PercentText(schedule_->annual_rate, locale_)},
      {"Monthly payment", money(totals.level_payment)},
      {"Payments", CountText(totals.payments, locale_)},
  };
  // Compared exactly: 600.00 against 599.55 adds the line, between Payments and Total paid.
  if (totals.last_payment != totals.level_payment) lines.push_back({"Last payment", money(totals.last_payment)});
  lines.push_back({"Total paid", money(totals.total_paid)});
  lines.push_back({"Total interest", money(totals.total_interest)});
  return lines;
}

std::vector<YearFigures> SchedulePresentation::YearlyFigures() const {
  const std::vector<ScheduleRow>& rows = schedule_->rows;
  // rows.back() below needs at least one row.
  if (rows.empty()) return {};
  // Counts, as the rows come in month order.
  std::vector<YearFigures> years(static_cast<std::size_t>(YearOfMonth(rows.back().month)));
  // Interest, then principal, as raw counts so that each addition goes through the checked Sum.
  std::vector<std::array<std::int64_t, 2>> sums(years.size());
  for (const ScheduleRow& row : rows) {
    const std::int32_t year = YearOfMonth(row.month);
    // Month 12 goes to index 0 and month 13 to index 1. This relies on months starting at 1 and
    // none lying in a later year than the last row's.
    std::array<std::int64_t, 2>& sum = sums[static_cast<std::size_t>(year - 1)];
    sum[0] = Sum(sum[0], row.interest.count(), year);
    sum[1] = Sum(sum[1], row.principal.count(), year);
  }
  for (std::size_t i = 0; i < years.size(); ++i)
    years[i] = {static_cast<std::int32_t>(i + 1), Currency::FromCount(sums[i][0]), Currency::FromCount(sums[i][1])};
  return years;
}

std::string SchedulePresentation::ChartDescription() const {
  const PaymentSchedule& schedule = *schedule_;
  // With no rows nothing has been repaid, so the balance closes where it opened.
  const Currency closing = schedule.rows.empty() ? schedule.opening_balance : schedule.rows.back().balance;
  const double paid = CurrencyToDouble(schedule.totals.total_paid);
  std::string share;
  // Guards the division; when nothing was paid, the share stays empty. Otherwise 115838.45 /
  // 215838.45 is about 0.53669, times 1000 rounds to 537, and 0.537 reads as 53.7%.
  if (paid != 0) {
    // The share to a tenth of a percent.
    share = PercentText(std::round(CurrencyToDouble(schedule.totals.total_interest) / paid * 1000) / 1000, locale_);
  }
  return ChartSentence(CurrencyText(schedule.opening_balance, locale_), CurrencyText(closing, locale_),
                       CountText(schedule.totals.payments, locale_), schedule.totals.payments, share,
                       CurrencyText(schedule.totals.total_paid, locale_));
}

}  // namespace veltrane
