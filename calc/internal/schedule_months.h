// The month-by-month pass that ComputeSchedule and the plan's schedule share;
// for calc/ itself, not for its callers.
#pragma once

#include <cstdint>
#include <vector>

#include "calc/internal/minor_unit.h"
#include "calc/internal/monthly_rate.h"
#include "calc/internal/portable.h"
#include "calc/schedule.h"

namespace veltrane {

// kScheduleOutOfRange for `figure` ("the total paid"), of `month` where it is
// above 0 ("of month 23"; `numbered` "payment" for payments that are not monthly).
[[noreturn]] VELTRANE_COLD void ThrowBeyondRange(const char* figure, std::int32_t month = 0,
                                                 const char* numbered = "month");

// Sums and differences of money in the smallest unit, checked against the
// range of Currency before they are taken.
class UnitArithmetic {
 public:
  explicit UnitArithmetic(std::int64_t unit, const char* numbered = "month")
      : range_(unit), numbered_(numbered) {}

  std::int64_t Plus(std::int64_t a, std::int64_t b, const char* figure, std::int32_t month = 0) const {
    std::int64_t sum = 0;
    if (portable::Overflows<portable::Arithmetic::kAdd>(a, b, sum) || !range_.Holds(sum))
      ThrowBeyondRange(figure, month, numbered_);
    return sum;
  }
  std::int64_t Minus(std::int64_t a, std::int64_t b, const char* figure, std::int32_t month = 0) const {
    std::int64_t difference = 0;
    if (portable::Overflows<portable::Arithmetic::kSubtract>(a, b, difference) || !range_.Holds(difference))
      ThrowBeyondRange(figure, month, numbered_);
    return difference;
  }
  std::int64_t Interest(const MonthlyRate& rate, std::int64_t balance, std::int32_t month) const {
    std::int64_t interest = 0;
    if (!rate.InterestOn(balance, interest) || !range_.Holds(interest))
      ThrowBeyondRange("the interest", month, numbered_);
    return interest;
  }

 private:
  RangeInUnits range_;
  const char* numbered_;
};

// The extra payments of a plan, laid out by payment.
struct ExtrasByPayment {
  // units[k − 1]: what the extras due with payment k come to, in the
  // currency's smallest unit; payments past its end have none.
  std::vector<std::int64_t> units;
  // After each payment with an extra, the level payment becomes the payment
  // for the balance left over the term's payments left.
  bool lower_payment = false;
};

// Lists the rows of `schedule`, whose terms, currency, opening balance and
// level payment are set, and sums its totals, in one pass. The term has
// `term_payments` payments, the first on `first_payment`; `extras` is null
// for the plain schedule. Each month: the interest; the balance plus it is
// the last payment where this is the term's last payment or the level
// payment would take the balance to zero or past it; else the level payment
// is paid, and the extras due, cut to what leaves exactly zero (and then
// that is the last payment). Throws kScheduleOutOfRange naming the figure
// that would leave the range of Currency, checked before each operation.
void ListPayments(PaymentSchedule& schedule, std::int32_t term_payments, Date first_payment,
                  const ExtrasByPayment* extras);

}  // namespace veltrane
