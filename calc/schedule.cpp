#include "calc/schedule.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/internal/minor_unit.h"
#include "calc/internal/monthly_rate.h"
#include "calc/internal/schedule_months.h"
#include "calc/number_format.h"

namespace veltrane {

void ThrowBeyondRange(const char* figure, std::int32_t month, const char* numbered) {
  std::string what = figure;
  if (month > 0) what += std::string(" of ") + numbered + " " + std::to_string(month);
  ThrowError(ErrorCode::kScheduleOutOfRange, Entry::kNone, what);
}

namespace {

constexpr double kWholeMonthTolerance = 0.001;
constexpr double kLargestCount = 1e15;  // far beyond any limit, well inside std::int64_t

int SignOf(std::int64_t units) { return (units > 0) - (units < 0); }

// The level payment for `balance` units over `payments` payments, as the
// window computes a payment, in whole units.
std::int64_t LevelPaymentFor(std::int64_t balance, std::int32_t payments, double annual_rate,
                             int payments_a_year, std::int64_t unit, std::int32_t month) {
  const Currency payment = PaymentOverPeriods(Currency::FromCount(balance * unit), annual_rate,
                                              static_cast<double>(payments), payments_a_year);
  const std::optional<Currency> level = RoundToMinorUnit(payment, unit);
  if (!level)
    ThrowBeyondRange(payments_a_year == kMonthsAYear ? "the monthly payment after" : "the payment after",
                     month, payments_a_year == kMonthsAYear ? "month" : "payment");
  return level->count() / unit;
}

// The figures of a month, each checked against the range of Currency.
class CheckedMonth {
 public:
  static constexpr bool kPositive = false;

  CheckedMonth(std::int64_t unit, const RatePerPayment& rate, Frequency frequency)
      : units_(unit, frequency == Frequency::kMonthly ? "month" : "payment"), rate_(rate) {}
  std::int64_t Interest(std::int64_t balance, std::int32_t month) const {
    return units_.Interest(rate_, balance, month);
  }
  std::int64_t Plus(std::int64_t a, std::int64_t b, const char* figure, std::int32_t month = 0) const {
    return units_.Plus(a, b, figure, month);
  }
  std::int64_t Minus(std::int64_t a, std::int64_t b, const char* figure, std::int32_t month = 0) const {
    return units_.Minus(a, b, figure, month);
  }
  bool StillInRange(std::int64_t, std::int64_t) const { return true; }

 private:
  UnitArithmetic units_;
  const RatePerPayment& rate_;
};

// The figures of a month where it is known beforehand that none can leave
// the range (InRangeThroughout): no check, the interest by the quick path.
class UncheckedMonth {
 public:
  static constexpr bool kPositive = true;  // the balance stays above zero until the last payment

  explicit UncheckedMonth(const RatePerPayment& rate) : rate_(rate) {}
  std::int64_t Interest(std::int64_t balance, std::int32_t) const { return rate_.QuickInterestOn(balance); }
  std::int64_t Plus(std::int64_t a, std::int64_t b, const char*, std::int32_t = 0) const { return a + b; }
  std::int64_t Minus(std::int64_t a, std::int64_t b, const char*, std::int32_t = 0) const { return a - b; }
  // After the level payment is computed again for `balance`.
  bool StillInRange(std::int64_t balance, std::int64_t level) const {
    return rate_.QuickInterestOn(balance) <= level;
  }

 private:
  RatePerPayment rate_;  // a copy, which the loop keeps in registers
};

// Whether no figure of the schedule can leave the range of Currency, so that
// the months need no checks: a positive balance, a rate of 0 or more, and a
// level payment of at least the first month's interest. Then the balance
// never grows (each month's interest is at most the first's), so every month
// owes at most the opening balance and its interest, and the totals are at
// most the term's payments times that. A level payment computed again keeps
// this only while it is at least the interest on the balance it is for:
// StillInRange.
bool InRangeThroughout(std::int64_t balance, std::int64_t level, std::int32_t term_payments,
                       const RatePerPayment& rate, std::int64_t unit) {
  if (balance <= 0 || !rate.IsQuickUpTo(balance)) return false;
  const std::int64_t first_interest = rate.QuickInterestOn(balance);
  const RangeInUnits range(unit);
  return first_interest <= level && first_interest <= range.most - balance &&
         balance + first_interest <= range.most / term_payments;
}

// The rows and the totals, dated by `calendar` (a PaymentCalendar or a
// SteppedCalendar from the first payment); false, with `schedule` as it was,
// where `figures` are unchecked and a level payment computed again no longer
// keeps them in range.
template <typename Month, bool kWithExtras, typename Calendar>
bool ListMonths(PaymentSchedule& schedule, std::int32_t term_payments, Calendar calendar,
                const ExtrasByPayment* extras, const Month figures) {
  const std::int64_t unit = CountsPerMinorUnit(schedule.currency_digits);
  const std::size_t extra_months = kWithExtras ? extras->units.size() : 0;
  const bool lower_payment = kWithExtras && extras->lower_payment;
  std::int64_t level = schedule.totals.level_payment.count() / unit;
  std::int64_t balance = schedule.opening_balance.count() / unit;
  const int opening_sign = SignOf(balance);
  std::int64_t total_paid = 0, total_interest = 0, total_extra = 0;
  // Written in place, a row each month, and cut to the rows made: a row
  // pushed back each month costs the loop a third more.
  std::vector<ScheduleRow> rows(static_cast<std::size_t>(term_payments));
  ScheduleRow* row = rows.data();
  for (std::int32_t month = 1;; ++month, calendar.Advance()) {
    const std::int64_t interest = figures.Interest(balance, month);
    const std::int64_t owed = figures.Plus(balance, interest, "the balance and its interest", month);
    std::int64_t extra = 0;
    std::int64_t left = figures.Minus(owed, level, "the balance", month);
    // Zero, or past it: on the other side of zero from the opening balance.
    bool last =
        month == term_payments || (Month::kPositive ? left <= 0 : SignOf(left) != opening_sign || left == 0);
    if (last) {
      left = 0;
    } else if (kWithExtras && static_cast<std::size_t>(month) <= extra_months) {
      // Plans are for positive balances: here left > 0.
      extra = std::min(extras->units[static_cast<std::size_t>(month) - 1], left);
      left -= extra;
      last = left == 0;
      total_extra += extra;  // at most the opening balance: every extra is paid off it
    }
    // In range unchecked: a balance left before the last payment is on the
    // side of zero the balance was, and the last leaves 0; so the principal
    // lies between 0 and the balance, and what is paid between 0 and what
    // was owed.
    const std::int64_t principal = balance - left;
    const std::int64_t paid = owed - left;  // the payment and the extra
    total_paid = figures.Plus(total_paid, paid, "the total paid");
    total_interest = figures.Plus(total_interest, interest, "the total interest");
    *row++ = ScheduleRow{month,
                         calendar.Current(),
                         Currency::FromCount((paid - extra) * unit),
                         Currency::FromCount(extra * unit),
                         Currency::FromCount(interest * unit),
                         Currency::FromCount(principal * unit),
                         Currency::FromCount(left * unit)};
    if (last) break;
    if (kWithExtras && lower_payment && extra > 0) {
      level = LevelPaymentFor(left, term_payments - month, schedule.annual_rate,
                              PaymentsAYear(schedule.frequency), unit, month);
      if (!figures.StillInRange(left, level)) return false;
    }
    balance = left;
  }
  rows.resize(static_cast<std::size_t>(row - rows.data()));
  schedule.rows = std::move(rows);
  ScheduleTotals& totals = schedule.totals;
  totals.payments = static_cast<std::int32_t>(schedule.rows.size());
  totals.last_payment = schedule.rows.back().payment;
  totals.total_paid = Currency::FromCount(total_paid * unit);
  totals.total_interest = Currency::FromCount(total_interest * unit);
  totals.total_extra = Currency::FromCount(total_extra * unit);
  // Every principal but the last is paid off the balance and the last is what
  // is left: together they are the opening balance.
  totals.total_principal = schedule.opening_balance;
  return true;
}

}  // namespace

namespace {

// Each way its own loop, so that the plain schedule's has no test for extras.
template <typename Calendar>
void ListPaymentsDated(PaymentSchedule& schedule, std::int32_t term_payments, Calendar calendar,
                       const ExtrasByPayment* extras) {
  const std::int64_t unit = CountsPerMinorUnit(schedule.currency_digits);
  const RatePerPayment rate(TypedRateOf(schedule.terms), PaymentsAYear(schedule.frequency));
  const bool in_range =
      InRangeThroughout(schedule.opening_balance.count() / unit, schedule.totals.level_payment.count() / unit,
                        term_payments, rate, unit);
  if (extras == nullptr) {
    if (in_range &&
        ListMonths<UncheckedMonth, false>(schedule, term_payments, calendar, extras, UncheckedMonth(rate)))
      return;
    ListMonths<CheckedMonth, false>(schedule, term_payments, calendar, extras,
                                    CheckedMonth(unit, rate, schedule.frequency));
    return;
  }
  if (in_range &&
      ListMonths<UncheckedMonth, true>(schedule, term_payments, calendar, extras, UncheckedMonth(rate)))
    return;
  ListMonths<CheckedMonth, true>(schedule, term_payments, calendar, extras,
                                 CheckedMonth(unit, rate, schedule.frequency));
}

}  // namespace

void ListPayments(PaymentSchedule& schedule, std::int32_t term_payments, Date first_payment,
                  const ExtrasByPayment* extras) {
  if (schedule.frequency == Frequency::kMonthly)
    ListPaymentsDated(schedule, term_payments, PaymentCalendar(first_payment), extras);
  else
    ListPaymentsDated(schedule, term_payments, SteppedCalendar(first_payment, StepOf(schedule.frequency)),
                      extras);
}

std::int32_t YearOfPayment(const PaymentSchedule& schedule, std::int32_t payment) {
  return YearOfPayment(payment, PaymentsAYear(schedule.frequency));
}

std::int64_t PaymentCount(float years) { return PaymentCount(years, kMonthsAYear); }

std::int64_t PaymentCount(float years, int payments_a_year) {
  // Exact, as the formula has it: 24 bits of float by at most 6 bits.
  const double payments = static_cast<double>(years) * payments_a_year;
  if (std::isnan(payments)) return 0;
  if (payments >= kLargestCount) return static_cast<std::int64_t>(kLargestCount);
  if (payments <= -kLargestCount) return -static_cast<std::int64_t>(kLargestCount);
  const double nearest = std::round(payments);
  const double whole = std::fabs(payments - nearest) <= kWholeMonthTolerance ? nearest : std::ceil(payments);
  return static_cast<std::int64_t>(whole);
}

std::int32_t TermPayments(const PaymentSchedule& schedule) {
  return static_cast<std::int32_t>(PaymentCount(schedule.terms.years, PaymentsAYear(schedule.frequency)));
}

PaymentSchedule ComputeSchedule(const LoanTerms& terms, const Locale& locale, Date first_payment,
                                Frequency frequency) {
  const std::int64_t payments = PaymentCount(terms.years, PaymentsAYear(frequency));
  if (payments < 1) ThrowError(ErrorCode::kNoPayments, Entry::kNumberOfYears, YearsText(terms.years, locale));
  if (payments > kMostPayments)
    ThrowError(ErrorCode::kTooManyPayments, Entry::kNumberOfYears, YearsText(terms.years, locale));
  if (!IsValidDate(first_payment.year, first_payment.month, first_payment.day))
    ThrowError(ErrorCode::kNotADate, Entry::kFirstPaymentDate, IsoDateText(first_payment));
  Date last_date;
  if (!LastPaymentDate(first_payment, StepOf(frequency), payments, last_date))
    ThrowError(ErrorCode::kDatesBeyondRange, Entry::kFirstPaymentDate, IsoDateText(first_payment));

  PaymentSchedule schedule;
  schedule.terms = terms;
  schedule.frequency = frequency;
  schedule.annual_rate = AnnualRateAsFraction(terms);
  // Currency holds four decimals; no currency has more.
  const int digits = std::clamp(locale.currency_digits(), 0, 4);
  // Throws where the formula fails, or the payment leaves the range once rounded.
  const Currency level = LevelPayment(terms, frequency, digits);

  schedule.currency_digits = digits;
  schedule.currency_code = locale.currency_code();
  const std::int64_t unit = CountsPerMinorUnit(schedule.currency_digits);

  const std::optional<Currency> opening = RoundToMinorUnit(terms.amount, unit);
  if (!opening) ThrowError(ErrorCode::kOutOfRange, Entry::kLoanAmount, terms.amount.ToPlainDecimal());
  schedule.totals.level_payment = level;
  schedule.opening_balance = *opening;

  ListPayments(schedule, static_cast<std::int32_t>(payments), first_payment, nullptr);
  return schedule;
}

}  // namespace veltrane
