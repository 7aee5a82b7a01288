// How often a loan is paid, and what follows from it: the payments a year,
// the step between payment dates, and the words for the period.
//
//   PaymentsAYear(Frequency::kBiweekly) == 26        interest each period: the annual rate ÷ 26
//   PaymentsAYear(Frequency::kAcceleratedWeekly) == 52, AccelerationDivisor() 4:
//     the monthly payment ÷ 4 every week until the balance clears
//   StepOf(Frequency::kQuarterly) == {kMonths, 3};  StepOf(kTwiceMonthly) == {kHalfMonths, 1}
//   FrequencyOption(Frequency::kTwiceMonthly) == "twice-monthly"
//   PeriodText(Frequency::kBiweekly) == "every two weeks"   as in "$276.58 every two weeks"
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/date.h"

namespace veltrane {

enum class Frequency {
  kMonthly,
  kTwiceMonthly,
  kBiweekly,
  kWeekly,
  kQuarterly,
  kYearly,
  kAcceleratedBiweekly,
  kAcceleratedWeekly,
};

inline constexpr std::array<Frequency, 8> kFrequencies = {Frequency::kMonthly,
                                                          Frequency::kTwiceMonthly,
                                                          Frequency::kBiweekly,
                                                          Frequency::kWeekly,
                                                          Frequency::kQuarterly,
                                                          Frequency::kYearly,
                                                          Frequency::kAcceleratedBiweekly,
                                                          Frequency::kAcceleratedWeekly};

constexpr int PaymentsAYear(Frequency frequency) {
  switch (frequency) {
    case Frequency::kMonthly: break;
    case Frequency::kTwiceMonthly: return 24;
    case Frequency::kBiweekly:
    case Frequency::kAcceleratedBiweekly: return 26;
    case Frequency::kWeekly:
    case Frequency::kAcceleratedWeekly: return 52;
    case Frequency::kQuarterly: return 4;
    case Frequency::kYearly: return 1;
  }
  return kMonthsAYear;
}

// What the monthly payment is divided by for an accelerated frequency; 0 for the others.
constexpr int AccelerationDivisor(Frequency frequency) {
  switch (frequency) {
    case Frequency::kAcceleratedBiweekly: return 2;
    case Frequency::kAcceleratedWeekly: return 4;
    default: return 0;
  }
}
constexpr bool IsAccelerated(Frequency frequency) { return AccelerationDivisor(frequency) != 0; }

constexpr PaymentStep StepOf(Frequency frequency) {
  switch (frequency) {
    case Frequency::kMonthly: break;
    case Frequency::kTwiceMonthly: return {PaymentStep::Unit::kHalfMonths, 1};
    case Frequency::kBiweekly:
    case Frequency::kAcceleratedBiweekly: return {PaymentStep::Unit::kDays, 14};
    case Frequency::kWeekly:
    case Frequency::kAcceleratedWeekly: return {PaymentStep::Unit::kDays, 7};
    case Frequency::kQuarterly: return {PaymentStep::Unit::kMonths, 3};
    case Frequency::kYearly: return {PaymentStep::Unit::kMonths, 12};
  }
  return {PaymentStep::Unit::kMonths, 1};
}

// The command line's word for it: "monthly", "twice-monthly", "biweekly",
// "weekly", "quarterly", "yearly", "accelerated-biweekly", "accelerated-weekly".
std::string_view FrequencyOption(Frequency frequency);
// The frequency a command-line word names, exactly; nullopt for any other text.
std::optional<Frequency> FrequencyOfOption(std::string_view option);

// How often, after a payment's amount: "a month", "twice a month", "every two
// weeks", "every week", "a quarter", "a year"; the accelerated forms as their
// periods are.
std::string_view PeriodText(Frequency frequency);
// A payment's label in a summary: "Monthly payment", "Payment twice a month",
// "Payment every two weeks", "Weekly payment", "Quarterly payment", "Yearly
// payment"; the accelerated forms as their periods are (the heading and the
// chooser say they are accelerated, and the summary has room for no more).
std::string_view PaymentLabel(Frequency frequency);
// After a count of payments: "monthly payments", "payments every two weeks",
// "weekly payment" (one), "accelerated payments every two weeks".
std::string PaymentsNoun(Frequency frequency, bool one);
// "a twelfth", "a 26th", "a 52nd", "a quarter", "a 24th", "all": the share of
// the annual rate each payment's interest is, for a sentence.
std::string_view ShareOfTheRate(Frequency frequency);

// For a chooser: "Monthly", "Twice a month", "Every two weeks", "Weekly",
// "Quarterly", "Yearly", "Accelerated, 2 weeks", "Accelerated, weekly".
std::string_view FrequencyLabel(Frequency frequency);

}  // namespace veltrane
