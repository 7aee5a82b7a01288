#include "calc/schedule.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/minor_unit.h"
#include "calc/terms_text.h"

namespace veltrane {
namespace {

constexpr double kWholeMonthTolerance = 0.001;
constexpr double kLargestCount = 1e15;  // far beyond any limit, well inside std::int64_t

[[noreturn]] void ThrowBeyondRange(const char* figure, std::int32_t month = 0) {
  std::string what = figure;
  if (month > 0) what += " of month " + std::to_string(month);
  ThrowError(ErrorCode::kScheduleOutOfRange, Entry::kNone, what);
}

Currency Plus(Currency a, Currency b, const char* figure, std::int32_t month = 0) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a.count(), b.count(), &sum)) ThrowBeyondRange(figure, month);
  return Currency::FromCount(sum);
}

Currency Minus(Currency a, Currency b, const char* figure, std::int32_t month = 0) {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(a.count(), b.count(), &difference)) ThrowBeyondRange(figure, month);
  return Currency::FromCount(difference);
}

int SignOf(Currency amount) { return (amount.count() > 0) - (amount.count() < 0); }

// The rows, in one pass, with the smallest unit a constant so that dividing by
// it is cheap. The totals are summed as the rows are made.
template <std::int64_t kUnit>
void ListPayments(PaymentSchedule& schedule, std::int32_t payments, const ExactRate& monthly_rate) {
  const Currency level = schedule.totals.level_payment;
  const int opening_sign = SignOf(schedule.opening_balance);
  Currency balance = schedule.opening_balance;
  Currency total_paid, total_interest;
  schedule.rows.reserve(static_cast<std::size_t>(payments));
  for (std::int32_t month = 1;; ++month) {
    const std::optional<Currency> interest = monthly_rate.Times<kUnit>(balance);
    if (!interest) ThrowBeyondRange("the interest", month);
    ScheduleRow row{month, level, *interest, Minus(level, *interest, "the principal", month), Currency()};
    bool last = month == payments;
    if (!last) {
      row.balance = Minus(balance, row.principal, "the balance", month);
      // Zero, or past it: on the other side of zero from the opening balance.
      last = SignOf(row.balance) != opening_sign || row.balance.count() == 0;
    }
    if (last) {
      row.payment = Plus(balance, *interest, "the last payment", month);
      row.principal = balance;
      row.balance = Currency();
    }
    total_paid = Plus(total_paid, row.payment, "the total paid");
    total_interest = Plus(total_interest, row.interest, "the total interest");
    balance = row.balance;
    schedule.rows.push_back(row);
    if (last) break;
  }
  schedule.totals.payments = static_cast<std::int32_t>(schedule.rows.size());
  schedule.totals.last_payment = schedule.rows.back().payment;
  schedule.totals.total_paid = total_paid;
  schedule.totals.total_interest = total_interest;
  // Every principal but the last is paid off the balance and the last is what
  // is left: together they are the opening balance.
  schedule.totals.total_principal = schedule.opening_balance;
}

}  // namespace

std::int64_t PaymentCount(float years) {
  const double months = static_cast<double>(years) * 12.0;  // exact, as the formula has it
  if (std::isnan(months)) return 0;
  if (months >= kLargestCount) return static_cast<std::int64_t>(kLargestCount);
  if (months <= -kLargestCount) return -static_cast<std::int64_t>(kLargestCount);
  const double nearest = std::round(months);
  const double whole = std::fabs(months - nearest) <= kWholeMonthTolerance ? nearest : std::ceil(months);
  return static_cast<std::int64_t>(whole);
}

PaymentSchedule ComputeSchedule(const LoanTerms& terms, const Locale& locale) {
  const std::int64_t payments = PaymentCount(terms.years);
  if (payments < 1) ThrowError(ErrorCode::kNoPayments, Entry::kNumberOfYears, YearsText(terms.years, locale));
  if (payments > kMostPayments)
    ThrowError(ErrorCode::kTooManyPayments, Entry::kNumberOfYears, YearsText(terms.years, locale));

  PaymentSchedule schedule;
  schedule.terms = terms;
  schedule.annual_rate = AnnualRateAsFraction(terms.rate_as_typed);
  const Currency payment = MonthlyPayment(terms);  // throws where the formula fails

  // Currency holds four decimals; no currency has more.
  schedule.currency_digits = std::clamp(locale.currency_digits(), 0, 4);
  schedule.currency_code = locale.currency_code();
  const std::int64_t unit = CountsPerMinorUnit(schedule.currency_digits);

  const std::optional<Currency> level = RoundToMinorUnit(payment, unit);
  if (!level) ThrowError(ErrorCode::kOutOfRange, Entry::kMonthlyPayment, payment.ToPlainDecimal());
  const std::optional<Currency> opening = RoundToMinorUnit(terms.amount, unit);
  if (!opening) ThrowError(ErrorCode::kOutOfRange, Entry::kLoanAmount, terms.amount.ToPlainDecimal());
  schedule.totals.level_payment = *level;
  schedule.opening_balance = *opening;

  // The monthly rate as the formula has it; finite, since the payment is.
  const double growth = schedule.annual_rate / 12 + 1;
  const ExactRate monthly_rate(growth - 1);
  const auto count = static_cast<std::int32_t>(payments);
  switch (unit) {
    case 1: ListPayments<1>(schedule, count, monthly_rate); break;
    case 10: ListPayments<10>(schedule, count, monthly_rate); break;
    case 100: ListPayments<100>(schedule, count, monthly_rate); break;
    case 1000: ListPayments<1000>(schedule, count, monthly_rate); break;
    default: ListPayments<10000>(schedule, count, monthly_rate); break;
  }
  return schedule;
}

}  // namespace veltrane
