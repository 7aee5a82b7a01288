// Planning the loan: the first payment's date, extra payments beside the
// level payment (every month, every year, or once), whether they shorten the
// term or lower the payment, and what they save against the same loan
// without them.
//
//   100000 at 6 % over 30 years, first payment 2027-01-01, en_US:
//     without extras: 360 payments, paid off 2056-12-01, interest $115,838.45
//     $200 more every month, shorter term (the default):
//       payment 1 is $599.55 and $200.00 extra: interest $500.00, principal $299.55
//       197 payments, paid off 2043-05-01, the last $599.55 and $75.44 extra
//       saves $58,451.66 of interest, "13 years 7 months sooner", $39,275.44 of extras
//     the same, lower payment: payment 2 is $598.35, payment 13 $585.07; the
//       extras go on, so 315 payments, paid off 2053-03-01; saves $38,188.66
//     $10,000 once with payment 13 (or with "2028-01"): 283 payments, saves
//       $36,371.31; lower payment: payment 14 is $538.79, 360 payments, saves $11,088.92
//
//   ReadPaymentRef("2028-06", en_US, ...) is the payment in June 2028; "18" is payment 18
//   ReadExtraAmount("$1,000.00", en_US, ...) == 1000.0000; "-5" throws kBelowZero
//
// Each extra, once its start is checked against the schedule without extras,
// is laid out by payment; the schedule with extras is then made in one pass.
// Refusals are CalculationErrors naming the field (error.h's Entry): an
// amount that is not a number or is negative, a start that names no payment
// (kNotAPayment), one after the schedule's last payment or beyond its count
// (kNoSuchPayment; kPaymentLikeAYear for a number from 1000 to 9999 beyond
// the count, which could be a year), a month before the first payment (kBeforeFirstPayment),
// extras for a loan whose amount is not above zero (kExtrasNeedALoan).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/currency.h"
#include "calc/date.h"
#include "calc/frequency.h"
#include "calc/locale.h"
#include "calc/payment.h"
#include "calc/schedule.h"
#include "calc/schedule_presentation.h"

namespace veltrane {

// A payment of a schedule, named by its number (1 is the first) or by the
// month it falls in.
struct PaymentRef {
  enum class By { kNumber, kMonth };
  By by = By::kNumber;
  std::int32_t number = 1;  // where by is kNumber
  YearMonth month;          // where by is kMonth

  static PaymentRef Number(std::int32_t number) { return {By::kNumber, number, {}}; }
  static PaymentRef InMonth(YearMonth month) { return {By::kMonth, 0, month}; }
};

enum class ExtraKind {
  kEveryMonth,  // with each payment from the start on
  kEveryYear,   // with the start, then with every twelfth payment after it
  kOnce,        // with the start alone
};

struct ExtraPayment {
  ExtraKind kind = ExtraKind::kEveryMonth;
  Currency amount;  // 0 or more; rounded half away from zero to the currency's smallest unit
  PaymentRef start;
};

// Where an extra starts when no start is named: with every payment from
// payment 1, every year from the first year's end (payment 12 monthly, 26
// every two weeks); an extra once names its payment.
PaymentRef DefaultStart(ExtraKind kind, Frequency frequency = Frequency::kMonthly);

enum class ExtraEffect {
  kShorterTerm,   // the level payment stays; the loan ends sooner
  kLowerPayment,  // after each payment with an extra, the level payment is computed again (below)
};

struct LoanPlan {
  Date first_payment;
  std::vector<ExtraPayment> extras;  // any number, in any order; none gives the plain schedule
  ExtraEffect effect = ExtraEffect::kShorterTerm;
  Frequency frequency = Frequency::kMonthly;
};

// The plan against the same loan without extras.
struct PlanSavings {
  std::int32_t payments_without = 0;
  std::int32_t payments_with = 0;
  Date payoff_without;  // the last payment's date
  Date payoff_with;
  Currency interest_saved;  // the total interest without, less the total interest with
  // payments_without − payments_with monthly, else WholeMonthsBetween the
  // payoffs; below 0 where the plan ends later
  std::int32_t months_sooner = 0;
  Currency total_extra;  // every extra paid, as cut to the balance
};

// A plan at another frequency against the same loan paid monthly without extras.
struct MonthlySavings {
  std::int32_t payments_monthly = 0;
  Date payoff_monthly;      // the monthly schedule's last payment
  Currency interest_saved;  // the monthly total interest, less the plan's
  std::int32_t months_sooner =
      0;  // whole months from the plan's payoff to the monthly one; below 0 for later
};

struct PlannedSchedule {
  PaymentSchedule without_extras;  // the same terms, frequency and first payment, no extras
  PaymentSchedule with_extras;     // the plan's schedule
  PlanSavings savings;
  std::optional<MonthlySavings> against_monthly;  // where the plan's frequency is not monthly
};

// Both schedules and the savings. Throws what ComputeSchedule throws, then
// the refusals above for the first extra, in the plan's order, that has one.
PlannedSchedule ComputePlannedSchedule(const LoanTerms& terms, const LoanPlan& plan, const Locale& locale);

// The schedule with extras alone, from the schedule without them (as
// ComputeSchedule made it, which gives the terms, the currency and the
// dates): what to compute again when only the extras or their effect change.
// Per payment, in this order: the interest; where the balance plus it is at
// most the level payment, or this is the term's last payment, it is the last
// payment, the balance plus its interest, with no extra; else the level
// payment and the extras due with it, cut to what brings the balance to
// exactly zero (and then it is the last). With kLowerPayment, after each
// payment with an extra, the level payment becomes MonthlyPaymentOverMonths
// of the balance left over the term's payments left (PaymentCount of the
// years, less those made), rounded to the smallest unit as the first one was.
PaymentSchedule ComputeScheduleWithExtras(const PaymentSchedule& without_extras,
                                          const std::vector<ExtraPayment>& extras, ExtraEffect effect,
                                          const Locale& locale);

// Refuses, as ComputeScheduleWithExtras would, an extra that does not fit the
// schedule without extras: for a plan's field the moment it is typed.
void CheckExtraPayment(const ExtraPayment& extra, const PaymentSchedule& without_extras,
                       const Locale& locale);

PlanSavings CompareSchedules(const PaymentSchedule& without_extras, const PaymentSchedule& with_extras);
MonthlySavings CompareWithMonthly(const PaymentSchedule& monthly, const PaymentSchedule& schedule);

// The whole months from one date to a later one (a month being whole on the
// earlier's day of the month, or the month's last day where it is shorter);
// below 0 where `to` comes first: 2051-06-02 to 2056-12-01 is 65.
std::int32_t WholeMonthsBetween(Date from, Date to);

// ---- Reading and writing a plan's fields ----------------------------------

// The two fields of each kind of extra, for messages: kMonthlyExtra and
// kMonthlyExtraStart for kEveryMonth, and so on.
Entry AmountEntry(ExtraKind kind);
Entry StartEntry(ExtraKind kind);

// An extra's amount, read as the loan amount is (a number or money in the
// locale); kBelowZero below zero, else what ParseCurrency throws, naming `entry`.
Currency ReadExtraAmount(std::string_view text, const Locale& locale, Entry entry);

// A payment named as "YYYY-MM" (the payment in that month) or by a whole
// number in the numeric locale ("18"); kNotADate for a month that is none
// ("2028-13"), kNotAPayment for anything else. Whether the schedule has it
// is checked with the schedule.
PaymentRef ReadPaymentRef(std::string_view text, const Locale& locale, Entry entry);

// "4 years 7 months sooner", "1 month sooner", "no sooner", "2 months later",
// the counts in the numeric locale's digits.
std::string TimeSavedText(std::int32_t months_sooner, const Locale& locale);

}  // namespace veltrane
