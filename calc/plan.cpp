/*
 * Turns a loan plan into schedules and savings: the schedule without extras comes first, and
 * everything else is measured against it. Extras are checked against that schedule and laid out as
 * one amount per payment of the term, in whole smallest units of the currency, and ListPayments
 * then builds the schedule with them in one pass. The comparisons read only finished schedules and
 * need at least one row in each, since they take the last row as the payoff. The readers turn
 * typed text into amounts and payment references without knowing the schedule, so whether a
 * payment exists is settled later, in PaymentNumberIn.
 */
#include "calc/plan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "calc/internal/portable.h"
#include "calc/internal/schedule_months.h"
#include "calc/messages.h"
#include "calc/number_format.h"
#include "calc/number_text.h"
#include "calc/plan_presentation.h"

namespace veltrane {
namespace {

// The schedule's payments, for a message: "1 to 360, 2027-01 to 2056-12".
std::string PaymentsOf(const PaymentSchedule& schedule, const Locale& locale) {
  return "1 to " + CountText(schedule.totals.payments, locale) + ", " +
         IsoMonthText(MonthOf(schedule.rows.front().date)) + " to " +
         IsoMonthText(MonthOf(schedule.rows.back().date));
}

// The number of the payment `start` names in the schedule without extras.
std::int32_t PaymentNumberIn(const PaymentSchedule& without_extras, const PaymentRef& start, Entry entry,
                             const Locale& locale) {
  const std::int32_t payments = without_extras.totals.payments;
  if (start.by == PaymentRef::By::kNumber) {
    // Beyond the last payment, a number of four digits was most likely meant
    // as a year: written as a year is, for the message to say how to write
    // a month of it.
    if (start.number > payments && start.number >= 1000 && start.number <= 9999)
      ThrowError(ErrorCode::kPaymentLikeAYear, entry, std::to_string(start.number),
                 CountText(payments, locale));
    // Zero and negative numbers are refused here, since ReadPaymentRef lets any whole number
    // through. With 360 payments, 2028 has already left as a likely year, while 400 ends here.
    if (start.number < 1 || start.number > payments)
      ThrowError(ErrorCode::kNoSuchPayment, entry, CountText(start.number, locale),
                 PaymentsOf(without_extras, locale));
    return start.number;
  }
  const YearMonth first = MonthOf(without_extras.rows.front().date);
  // Counted in calendar months: with a first payment in 2027-01, a start of 2028-01 gives 12,
  // which is payment 13 of a monthly schedule.
  const std::int32_t after_first = MonthIndex(start.month) - MonthIndex(first);
  if (after_first < 0)
    ThrowError(ErrorCode::kBeforeFirstPayment, entry, IsoMonthText(start.month), IsoMonthText(first));
  // With one payment in each month the offset is the answer, so the rows need no search.
  if (without_extras.frequency == Frequency::kMonthly) {
    if (after_first >= payments)
      ThrowError(ErrorCode::kNoSuchPayment, entry, IsoMonthText(start.month),
                 PaymentsOf(without_extras, locale));
    return after_first + 1;
  }
  // The first payment dated in that month; a month with none (quarterly,
  // yearly) names no payment.
  const std::vector<ScheduleRow>& rows = without_extras.rows;
  // The binary search relies on the rows being in date order. Where a month holds several
  // payments, as it does every two weeks, it stops at the first of them.
  const auto in_month =
      std::lower_bound(rows.begin(), rows.end(), start.month,
                       [](const ScheduleRow& row, YearMonth month) { return MonthOf(row.date) < month; });
  if (in_month == rows.end() || MonthOf(in_month->date) != start.month)
    ThrowError(ErrorCode::kNoSuchPayment, entry, IsoMonthText(start.month),
               PaymentsOf(without_extras, locale));
  // The row's `month` serves as the payment's number at every frequency, not as a calendar month.
  return in_month->month;
}

// The extra's amount in whole units of the currency, and the payment it starts with.
struct CheckedExtra {
  std::int64_t units;
  std::int32_t start;
};

// The order of the tests decides which refusal is reported when several apply: the amount's sign,
// then the loan, then the start, then the rounding. An amount of 0 passes.
CheckedExtra Check(const ExtraPayment& extra, const PaymentSchedule& without_extras, const Locale& locale) {
  const Entry amount_entry = AmountEntry(extra.kind);
  if (extra.amount < Currency())
    ThrowError(ErrorCode::kBelowZero, amount_entry, CurrencyText(extra.amount, locale));
  if (without_extras.opening_balance <= Currency())
    ThrowError(ErrorCode::kExtrasNeedALoan, amount_entry, CurrencyText(extra.amount, locale),
               CurrencyText(without_extras.opening_balance, locale));
  const std::int32_t start = PaymentNumberIn(without_extras, extra.start, StartEntry(extra.kind), locale);
  const std::int64_t unit = CountsPerMinorUnit(without_extras.currency_digits);
  const std::optional<Currency> rounded = RoundToMinorUnit(extra.amount, unit);
  if (!rounded) ThrowError(ErrorCode::kOutOfRange, amount_entry, extra.amount.ToPlainDecimal());
  // The rounded count is a multiple of `unit`, so the division leaves no remainder: $200.00 in a
  // currency of two digits becomes 20000.
  return {rounded->count() / unit, start};
}

// Every extra laid out by the payments of the term. No payment's extras come
// to more than all the extras' amounts together, which are checked once.
std::vector<std::int64_t> ExtrasDue(const std::vector<ExtraPayment>& extras,
                                    const PaymentSchedule& without_extras, std::int32_t term_payments,
                                    const Locale& locale) {
  const UnitArithmetic units(CountsPerMinorUnit(without_extras.currency_digits));
  const auto payments_a_year = static_cast<std::size_t>(PaymentsAYear(without_extras.frequency));
  const auto payments = static_cast<std::size_t>(term_payments);
  // Indexed by payment number less one and sized by the term. The starts were checked against the
  // schedule's own payment count, so the indexing below holds as long as that count is not above
  // `term_payments`.
  std::vector<std::int64_t> due(payments, 0);
  std::vector<std::int64_t> monthly_from(payments, 0);  // the every-month extras, by their start
  std::size_t first_monthly = payments;
  std::int64_t all_amounts = 0;
  for (const ExtraPayment& extra : extras) {
    const CheckedExtra checked = Check(extra, without_extras, locale);
    // This comes before the plain additions below, which have no range test of their own and rely
    // on this total having been accepted. The bound also needs amounts of 0 or more, which Check
    // ensures.
    all_amounts = units.Plus(all_amounts, checked.units, "the extras together");
    auto at = static_cast<std::size_t>(checked.start - 1);
    switch (extra.kind) {
      case ExtraKind::kEveryMonth:
        // Only the start is marked here; the loop after the switch carries the amount forward.
        // That way many every-month extras cost one pass over the term, not one pass each.
        monthly_from[at] += checked.units;
        first_monthly = std::min(first_monthly, at);
        break;
      case ExtraKind::kEveryYear:
        // The step is a year's worth of payments at the schedule's frequency: a monthly plan
        // starting at payment 12 gets the extra at 12, 24, 36 and so on, a quarterly one every
        // fourth payment.
        for (; at < payments; at += payments_a_year) due[at] += checked.units;
        break;
      case ExtraKind::kOnce: due[at] += checked.units; break;
    }
  }
  std::int64_t every_month = 0;
  // A running sum of the starts. With 200 from payment 1 and 100 from payment 13, payments 1 to 12
  // get 200 and the later ones 300, on top of any yearly or one-off extra already in `due`.
  for (std::size_t at = first_monthly; at < payments; ++at) {
    every_month += monthly_from[at];
    due[at] += every_month;
  }
  return due;
}

}  // namespace

// An extra paid once gets payment 1 here as well, at any frequency.
PaymentRef DefaultStart(ExtraKind kind, Frequency frequency) {
  return PaymentRef::Number(kind == ExtraKind::kEveryYear ? PaymentsAYear(frequency) : 1);
}

Entry AmountEntry(ExtraKind kind) {
  switch (kind) {
    case ExtraKind::kEveryMonth: return Entry::kMonthlyExtra;
    case ExtraKind::kEveryYear: return Entry::kYearlyExtra;
    // Leaves the switch for the return below it, so the function returns a value on every path
    // while the switch still names each kind.
    case ExtraKind::kOnce: break;
  }
  return Entry::kOneOffExtra;
}

Entry StartEntry(ExtraKind kind) {
  switch (kind) {
    case ExtraKind::kEveryMonth: return Entry::kMonthlyExtraStart;
    case ExtraKind::kEveryYear: return Entry::kYearlyExtraStart;
    case ExtraKind::kOnce: break;
  }
  return Entry::kOneOffExtraPayment;
}

void CheckExtraPayment(const ExtraPayment& extra, const PaymentSchedule& without_extras,
                       const Locale& locale) {
  // Only the refusal matters, so the checked units and start are dropped. Extras that pass one by
  // one can still be refused together, because their sum is tested only in ExtrasDue.
  Check(extra, without_extras, locale);
}

PaymentSchedule ComputeScheduleWithExtras(const PaymentSchedule& without_extras,
                                          const std::vector<ExtraPayment>& extras, ExtraEffect effect,
                                          const Locale& locale) {
  // Without extras the effect makes no difference, and the result is a plain copy.
  if (extras.empty()) return without_extras;
  // The schedule without extras exists, so its term has 1 to kMostPayments payments.
  const std::int32_t term_payments = TermPayments(without_extras);
  // Laid out over the whole term, and finished before the new schedule is begun, so a refused
  // extra leaves nothing half built.
  ExtrasByPayment by_payment{ExtrasDue(extras, without_extras, term_payments, locale),
                             effect == ExtraEffect::kLowerPayment};
  PaymentSchedule with_extras;
  // Carried over, not computed again, so both schedules start from the same balance, rate and
  // level payment. The rows and the remaining totals are left to ListPayments, so these
  // assignments must stay ahead of that call.
  with_extras.terms = without_extras.terms;
  with_extras.frequency = without_extras.frequency;
  with_extras.annual_rate = without_extras.annual_rate;
  with_extras.currency_digits = without_extras.currency_digits;
  with_extras.currency_code = without_extras.currency_code;
  with_extras.opening_balance = without_extras.opening_balance;
  with_extras.totals.level_payment = without_extras.totals.level_payment;
  ListPayments(with_extras, term_payments, without_extras.rows.front().date, &by_payment);
  return with_extras;
}

PlanSavings CompareSchedules(const PaymentSchedule& without_extras, const PaymentSchedule& with_extras) {
  PlanSavings savings;
  savings.payments_without = without_extras.totals.payments;
  savings.payments_with = with_extras.totals.payments;
  savings.payoff_without = without_extras.rows.back().date;
  savings.payoff_with = with_extras.rows.back().date;
  // Below zero where the schedule with extras costs more interest. The subtraction is passed as a
  // lambda so that it runs inside FigureInRange, together with the code and name for reporting a
  // failure.
  savings.interest_saved =
      FigureInRange(ErrorCode::kScheduleOutOfRange, Entry::kNone, "the interest saved",
                    [&] { return without_extras.totals.total_interest - with_extras.totals.total_interest; });
  // Monthly, a payment fewer is a month sooner; else the months between the payoffs.
  savings.months_sooner = with_extras.frequency == Frequency::kMonthly
                              ? savings.payments_without - savings.payments_with
                              : WholeMonthsBetween(savings.payoff_with, savings.payoff_without);
  savings.total_extra = with_extras.totals.total_extra;
  return savings;
}

std::int32_t WholeMonthsBetween(Date from, Date to) {
  // Swapping the dates makes the result symmetric in sign, and the recursion goes one level deep
  // because the swapped pair is in order.
  if (to < from) return -WholeMonthsBetween(to, from);
  std::int32_t months = MonthIndex(MonthOf(to)) - MonthIndex(MonthOf(from));
  // A month is whole once the later date reaches the earlier's day, or its month's end.
  if (to.day < from.day && to.day < DaysInMonth(to.year, to.month)) --months;
  return months;
}

MonthlySavings CompareWithMonthly(const PaymentSchedule& monthly, const PaymentSchedule& schedule) {
  MonthlySavings savings;
  savings.payments_monthly = monthly.totals.payments;
  savings.payoff_monthly = monthly.rows.back().date;
  savings.interest_saved =
      FigureInRange(ErrorCode::kScheduleOutOfRange, Entry::kNone, "the interest saved",
                    [&] { return monthly.totals.total_interest - schedule.totals.total_interest; });
  // The plan's payoff goes first, so a plan that ends before the monthly loan gives a positive
  // count.
  savings.months_sooner = WholeMonthsBetween(schedule.rows.back().date, savings.payoff_monthly);
  return savings;
}

PlannedSchedule ComputePlannedSchedule(const LoanTerms& terms, const LoanPlan& plan, const Locale& locale) {
  PlannedSchedule planned;
  planned.without_extras = ComputeSchedule(terms, locale, plan.first_payment, plan.frequency);
  // Needs the schedule above: its rows decide which starts exist, and its first date and level
  // payment are reused.
  planned.with_extras = ComputeScheduleWithExtras(planned.without_extras, plan.extras, plan.effect, locale);
  planned.savings = CompareSchedules(planned.without_extras, planned.with_extras);
  if (plan.frequency != Frequency::kMonthly) {
    // A term monthly payments cannot have (beyond kMostPayments) has no comparison.
    try {
      // Measured against the plan with its extras, so the savings combine the effect of the
      // frequency with that of the extras.
      planned.against_monthly =
          CompareWithMonthly(ComputeSchedule(terms, locale, plan.first_payment), planned.with_extras);
    } catch (const CalculationError&) {
      // Any CalculationError from the monthly schedule or the comparison ends here. The plan
      // itself is already complete and is returned without this part.
      planned.against_monthly.reset();
    }
  }
  return planned;
}

Currency ReadExtraAmount(std::string_view text, const Locale& locale, Entry entry) {
  const Currency amount = ParseCurrency(text, locale, entry);
  // Zero is accepted. Check repeats this test for extras that were not read from text.
  if (amount < Currency()) ThrowError(ErrorCode::kBelowZero, entry, text);
  return amount;
}

PaymentRef ReadPaymentRef(std::string_view text, const Locale& locale, Entry entry) {
  std::string_view trimmed = text;
  while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t')) trimmed.remove_prefix(1);
  while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t')) trimmed.remove_suffix(1);
  // Months are tried before numbers, and text shaped like a month never falls through to the
  // number parser: "2028-13" is reported as a bad date, not as a bad payment.
  if (LooksLikeIsoMonth(trimmed)) {
    try {
      return PaymentRef::InMonth(ReadIsoMonth(trimmed, entry));
    } catch (const CalculationError&) {
      ThrowError(ErrorCode::kNotADate, entry, text);  // quoting the text whole
    }
  }
  double number = 0;
  try {
    number = ParseDouble(text, locale, entry);
  } catch (const CalculationError&) {
    ThrowError(ErrorCode::kNotAPayment, entry, text);
  }
  // The range must be tested before the cast, because converting a double outside the range of
  // int32 is undefined. Not-a-number fails the first comparison, since it is unequal even to
  // itself, and an infinity fails a range test. "18" passes, 18.5 does not.
  if (number != std::floor(number) || number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max())
    ThrowError(ErrorCode::kNotAPayment, entry, text);
  return PaymentRef::Number(static_cast<std::int32_t>(number));
}

std::string TimeSavedText(std::int32_t months_sooner, const Locale& locale) {
  // Widened to 64 bits before the sign is changed, because the lowest int32 has no positive
  // counterpart in 32 bits. A value of 163 then splits into 13 years and 7 months.
  const std::int64_t months = months_sooner < 0 ? -std::int64_t{months_sooner} : months_sooner;
  const std::int64_t years = months / kMonthsAYear;
  return TimeSavedPhrase(CountText(years, locale), years, CountText(months % kMonthsAYear, locale),
                         months % kMonthsAYear, months_sooner < 0, locale.catalogue());
}

}  // namespace veltrane
