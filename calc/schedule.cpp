#include "calc/schedule.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/minor_unit.h"
#include "calc/number_format.h"
#include "calc/portable.h"

namespace veltrane {
namespace {

constexpr double kWholeMonthTolerance = 0.001;
constexpr double kLargestCount = 1e15;  // far beyond any limit, well inside std::int64_t

[[noreturn]] VELTRANE_COLD void ThrowBeyondRange(const char* figure, std::int32_t month = 0) {
  std::string what = figure;
  if (month > 0) what += " of month " + std::to_string(month);
  ThrowError(ErrorCode::kScheduleOutOfRange, Entry::kNone, what);
}

// Sums and differences of money in the smallest unit, checked against the
// range of Currency before they are taken.
class UnitArithmetic {
 public:
  explicit UnitArithmetic(std::int64_t unit) : range_(unit) {}

  std::int64_t Plus(std::int64_t a, std::int64_t b, const char* figure, std::int32_t month = 0) const {
    std::int64_t sum = 0;
    if (portable::Overflows<portable::Arithmetic::kAdd>(a, b, sum) || !range_.Holds(sum))
      ThrowBeyondRange(figure, month);
    return sum;
  }
  std::int64_t Minus(std::int64_t a, std::int64_t b, const char* figure, std::int32_t month = 0) const {
    std::int64_t difference = 0;
    if (portable::Overflows<portable::Arithmetic::kSubtract>(a, b, difference) || !range_.Holds(difference))
      ThrowBeyondRange(figure, month);
    return difference;
  }
  std::int64_t Interest(const ExactRate& rate, std::int64_t balance, std::int32_t month) const {
    const std::optional<std::int64_t> interest = rate.TimesWhole(balance);
    if (!interest || !range_.Holds(*interest)) ThrowBeyondRange("the interest", month);
    return *interest;
  }

 private:
  RangeInUnits range_;
};

int SignOf(std::int64_t units) { return (units > 0) - (units < 0); }

// The rows, in one pass, every figure counted in the smallest unit (each is a
// whole number of them) and turned into counts as its row is stored. The
// totals are summed as the rows are made.
void ListPayments(PaymentSchedule& schedule, std::int32_t payments, std::int64_t unit, const ExactRate& monthly_rate) {
  const UnitArithmetic units(unit);
  const std::int64_t level = schedule.totals.level_payment.count() / unit;
  std::int64_t balance = schedule.opening_balance.count() / unit;
  const int opening_sign = SignOf(balance);
  std::int64_t total_paid = 0, total_interest = 0;
  schedule.rows.reserve(static_cast<std::size_t>(payments));
  for (std::int32_t month = 1;; ++month) {
    const std::int64_t interest = units.Interest(monthly_rate, balance, month);
    std::int64_t payment = level;
    std::int64_t principal = units.Minus(level, interest, "the principal", month);
    std::int64_t left = 0;
    bool last = month == payments;
    if (!last) {
      left = units.Minus(balance, principal, "the balance", month);
      // Zero, or past it: on the other side of zero from the opening balance.
      last = SignOf(left) != opening_sign || left == 0;
    }
    if (last) {
      payment = units.Plus(balance, interest, "the last payment", month);
      principal = balance;
      left = 0;
    }
    total_paid = units.Plus(total_paid, payment, "the total paid");
    total_interest = units.Plus(total_interest, interest, "the total interest");
    balance = left;
    schedule.rows.push_back(ScheduleRow{month, Currency::FromCount(payment * unit), Currency::FromCount(interest * unit),
                                        Currency::FromCount(principal * unit), Currency::FromCount(left * unit)});
    if (last) break;
  }
  schedule.totals.payments = static_cast<std::int32_t>(schedule.rows.size());
  schedule.totals.last_payment = schedule.rows.back().payment;
  schedule.totals.total_paid = Currency::FromCount(total_paid * unit);
  schedule.totals.total_interest = Currency::FromCount(total_interest * unit);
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
  ListPayments(schedule, static_cast<std::int32_t>(payments), unit, monthly_rate);
  return schedule;
}

}  // namespace veltrane
