#include "calc/schedule.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/minor_unit.h"
#include "calc/monthly_rate.h"
#include "calc/schedule_months.h"
#include "calc/terms_text.h"

namespace veltrane {
namespace {

constexpr double kWholeMonthTolerance = 0.001;
constexpr double kLargestCount = 1e15;  // far beyond any limit, well inside std::int64_t

int SignOf(std::int64_t units) { return (units > 0) - (units < 0); }

// The level payment for `balance` units over `payments` payments, as the
// window computes a payment, in whole units.
std::int64_t LevelPaymentFor(std::int64_t balance, std::int32_t payments, double rate_as_typed, std::int64_t unit,
                             std::int32_t month) {
  const Currency payment =
      MonthlyPaymentOverMonths(Currency::FromCount(balance * unit), rate_as_typed, static_cast<double>(payments));
  const std::optional<Currency> level = RoundToMinorUnit(payment, unit);
  if (!level) ThrowBeyondRange("the monthly payment after", month);
  return level->count() / unit;
}

// The payment dates, a month at a time from the first.
class PaymentCalendar {
 public:
  explicit PaymentCalendar(Date first) : year_(first.year), month_(first.month), day_(first.day) {}

  Date Current() const {
    const int day = day_ <= 28 ? day_ : std::min(day_, DaysInMonth(year_, month_));
    return {static_cast<std::int16_t>(year_), static_cast<std::uint8_t>(month_), static_cast<std::uint8_t>(day)};
  }
  void Advance() {
    if (++month_ > 12) {
      month_ = 1;
      ++year_;
    }
  }

 private:
  int year_;
  int month_;
  int day_;
};

}  // namespace

void ThrowBeyondRange(const char* figure, std::int32_t month) {
  std::string what = figure;
  if (month > 0) what += " of month " + std::to_string(month);
  ThrowError(ErrorCode::kScheduleOutOfRange, Entry::kNone, what);
}

void ListPayments(PaymentSchedule& schedule, std::int32_t term_payments, Date first_payment,
                  const ExtrasByPayment* extras) {
  const std::int64_t unit = CountsPerMinorUnit(schedule.currency_digits);
  const UnitArithmetic units(unit);
  const MonthlyRate monthly_rate(schedule.terms.rate_as_typed);
  const std::size_t extra_months = extras == nullptr ? 0 : extras->units.size();
  const bool lower_payment = extras != nullptr && extras->lower_payment;
  std::int64_t level = schedule.totals.level_payment.count() / unit;
  std::int64_t balance = schedule.opening_balance.count() / unit;
  const int opening_sign = SignOf(balance);
  std::int64_t total_paid = 0, total_interest = 0, total_extra = 0;
  PaymentCalendar calendar(first_payment);
  schedule.rows.clear();
  schedule.rows.reserve(static_cast<std::size_t>(term_payments));
  for (std::int32_t month = 1;; ++month, calendar.Advance()) {
    const std::int64_t interest = units.Interest(monthly_rate, balance, month);
    const std::int64_t owed = units.Plus(balance, interest, "the balance and its interest", month);
    std::int64_t payment = level;
    std::int64_t extra = 0;
    std::int64_t left = units.Minus(owed, level, "the balance", month);
    // Zero, or past it: on the other side of zero from the opening balance.
    bool last = month == term_payments || SignOf(left) != opening_sign;
    if (last) {
      payment = owed;
      left = 0;
    } else if (static_cast<std::size_t>(month) <= extra_months) {
      // Plans are for positive balances: here left > 0.
      extra = std::min(extras->units[static_cast<std::size_t>(month) - 1], left);
      left -= extra;
      last = left == 0;
    }
    const std::int64_t principal = units.Minus(balance, left, "the principal", month);
    total_paid = units.Plus(total_paid, units.Plus(payment, extra, "the payment", month), "the total paid");
    total_interest = units.Plus(total_interest, interest, "the total interest");
    total_extra = units.Plus(total_extra, extra, "the total of the extras");
    schedule.rows.push_back(ScheduleRow{month, calendar.Current(), Currency::FromCount(payment * unit),
                                        Currency::FromCount(extra * unit), Currency::FromCount(interest * unit),
                                        Currency::FromCount(principal * unit), Currency::FromCount(left * unit)});
    if (last) break;
    if (lower_payment && extra > 0)
      level = LevelPaymentFor(left, term_payments - month, schedule.terms.rate_as_typed, unit, month);
    balance = left;
  }
  ScheduleTotals& totals = schedule.totals;
  totals.payments = static_cast<std::int32_t>(schedule.rows.size());
  totals.last_payment = schedule.rows.back().payment;
  totals.total_paid = Currency::FromCount(total_paid * unit);
  totals.total_interest = Currency::FromCount(total_interest * unit);
  totals.total_extra = Currency::FromCount(total_extra * unit);
  // Every principal but the last is paid off the balance and the last is what
  // is left: together they are the opening balance.
  totals.total_principal = schedule.opening_balance;
}

std::int64_t PaymentCount(float years) {
  const double months = static_cast<double>(years) * 12.0;  // exact, as the formula has it
  if (std::isnan(months)) return 0;
  if (months >= kLargestCount) return static_cast<std::int64_t>(kLargestCount);
  if (months <= -kLargestCount) return -static_cast<std::int64_t>(kLargestCount);
  const double nearest = std::round(months);
  const double whole = std::fabs(months - nearest) <= kWholeMonthTolerance ? nearest : std::ceil(months);
  return static_cast<std::int64_t>(whole);
}

PaymentSchedule ComputeSchedule(const LoanTerms& terms, const Locale& locale, Date first_payment) {
  const std::int64_t payments = PaymentCount(terms.years);
  if (payments < 1) ThrowError(ErrorCode::kNoPayments, Entry::kNumberOfYears, YearsText(terms.years, locale));
  if (payments > kMostPayments)
    ThrowError(ErrorCode::kTooManyPayments, Entry::kNumberOfYears, YearsText(terms.years, locale));
  if (!IsValidDate(first_payment.year, first_payment.month, first_payment.day))
    ThrowError(ErrorCode::kNotADate, Entry::kFirstPaymentDate, IsoDateText(first_payment));
  if (MonthIndex(MonthOf(first_payment)) + (payments - 1) > MonthIndex({kLastYear, 12}))
    ThrowError(ErrorCode::kDatesBeyondRange, Entry::kFirstPaymentDate, IsoDateText(first_payment));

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

  ListPayments(schedule, static_cast<std::int32_t>(payments), first_payment, nullptr);
  return schedule;
}

}  // namespace veltrane
