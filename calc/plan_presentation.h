// A plan's schedule as a person reads it, for the schedule window's summary,
// its PDF and its spreadsheet: the schedule with extras and the one without
// side by side, what the extras save, and the plan itself, each figure kept
// as the value it is (money, a count, a date) beside the text it reads as.
//
//   100000 at 6 % over 30 years from 2027-01-01, $200 more every month, en_US:
//     Comparison()        Payments        360           197
//                         Paid off        12/1/2056     5/1/2043
//                         Total interest  $115,838.45   $57,386.79
//                         Total paid      $215,838.45   $157,386.79
//     Savings()           Interest saved $58,451.66, Time saved 13 years 7 months sooner,
//                         Extras paid $39,275.44
//     SavingsSentence()   "Interest saved $58,451.66. Time saved 13 years 7 months sooner.
//                          Extras paid $39,275.44."
//     PlanLines()         First payment 1/1/2027; Extra every month $200.00, from payment 1;
//                         Extra payments shorten the term
//   the same with "lower the payment", and of $10,000 once with payment 12 instead:
//     PaymentChanges()    Monthly payment from payment 2 to 314, "falls each month, $598.35 to $7.26"
//                         (once: Monthly payment from payment 13 $538.85, and no more)
//     TextSummary()       the terms, the payment's changes, then "" over "Without extras", "With extras",
//     then
//                         "Payments" over "360", "197", …, then "Interest saved" over "$58,451.66", …
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/locale.h"
#include "calc/plan.h"
#include "calc/schedule_presentation.h"

namespace veltrane {

// The headings of the comparison's two columns, and of the plan's part.
inline constexpr std::string_view kWithoutExtrasHeading = "Without extras";
inline constexpr std::string_view kWithExtrasHeading = "With extras";
inline constexpr std::string_view kPlanHeading = "Plan";

// One line of the comparison: "Total interest", without extras, with them.
struct ComparisonLine {
  std::string label;
  SummaryFigure without;
  SummaryFigure with;
};

// One extra of the plan: "Extra every year", $1,000.00, "from payment 12".
struct PlanExtraLine {
  std::string label;
  Currency amount;
  std::string start;  // "from payment 12", "from 2028-06", "with payment 13", "in 2028-06"
};

class PlanPresentation {
 public:
  PlanPresentation(std::shared_ptr<const PlannedSchedule> planned, LoanPlan plan, Locale locale);

  const PlannedSchedule& planned() const { return *planned_; }
  const LoanPlan& plan() const { return plan_; }
  const Locale& locale() const { return locale_; }
  // The schedule the table and the chart show: with the extras.
  const SchedulePresentation& with_extras() const { return with_extras_; }
  const SchedulePresentation& without_extras() const { return without_extras_; }
  // Some extra of the plan has an amount above zero; else the plan is the
  // plain schedule, and only with_extras() is worth showing.
  bool has_extras() const { return has_extras_; }

  // Payments, Paid off, Total interest, Total paid.
  std::vector<ComparisonLine> Comparison() const;
  // Interest saved, Time saved, Extras paid.
  std::vector<SummaryFigureLine> Savings() const;
  // At another frequency than monthly, against the same loan paid monthly
  // without extras: "Interest saved vs. monthly" $24,815.78,
  // "Time saved vs. monthly" "5 years 5 months sooner"; none monthly.
  std::vector<SummaryFigureLine> AgainstMonthly() const;
  // How the extras change the level payment (PaymentChangeFigures); none
  // where they shorten the term.
  std::vector<SummaryFigureLine> PaymentChanges() const;
  // The savings in one sentence, for screen readers.
  std::string SavingsSentence() const;
  // The plan's extras, in its order.
  std::vector<PlanExtraLine> Extras() const;
  // The first payment, how often the loan is paid (but monthly), each extra,
  // and what the extras do, as labelled texts;
  // an extra's money isolated (messages.h) in its sentence.
  std::vector<SummaryLine> PlanLines() const;
  // The chart's sentence: the balance with the extras, and where it would go without them.
  std::string ChartDescription() const;

  // The summary as a terminal writes it, line for line the window's: the
  // terms; then the outcome, or with extras the payment's changes, the
  // comparison under its two headings and the savings.
  std::vector<SummaryTextLine> TextSummary() const;
  // The schedule with extras as a terminal table, with that summary (ScheduleText).
  std::string Text() const;

 private:
  std::shared_ptr<const PlannedSchedule> planned_;
  LoanPlan plan_;
  Locale locale_;
  SchedulePresentation with_extras_;
  SchedulePresentation without_extras_;
  bool has_extras_ = false;
};

// Where a schedule's level payment is not the one it started with (extras
// that lower the payment): what the payment does from the first one that
// differs, and, where it does otherwise later, what it does at the end. A
// payment held for a run of payments is named from the first of them,
// "Monthly payment from payment 13" $538.85, at the end "Last level payment
// from payment 349" $185.50; payments that change with each payment are
// said to, "Monthly payment from payment 2 to 314", "falls each month,
// $598.35 to $7.26" (the money isolated); a payment alone between two others
// is "Monthly payment at payment 20". The last payment, which pays what is
// left, is no level payment. None where the payment stays level.
std::vector<SummaryFigureLine> PaymentChangeFigures(const PaymentSchedule& schedule, const Locale& locale);

// What the extras do, as the plan's choice reads: "shorten the term", "lower the payment".
std::string_view EffectText(ExtraEffect effect);

}  // namespace veltrane
