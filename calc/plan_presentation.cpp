/*
 * Puts a planned schedule into labelled figures and texts for a reader. The PlanPresentation
 * methods draw on one shared PlannedSchedule, the plan and the locale, and TextSummary and
 * SavingsSentence are built from the lists other methods return. Payment changes are found in two
 * steps: PaymentStretches cuts the rows into level and changing runs, then StretchLine words the
 * first and the last of them. has_extras_, set in the constructor, decides whether the comparison
 * appears in the text summary.
 */
#include "calc/plan_presentation.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/messages.h"
#include "calc/number_format.h"

namespace veltrane {
namespace {

std::string_view KindLabel(ExtraKind kind) {
  switch (kind) {
    case ExtraKind::kEveryMonth: return "Extra every month";
    case ExtraKind::kEveryYear: return "Extra every year";
    case ExtraKind::kOnce: break;
  }
  return "One-off extra";
}

// "from payment 12", "from 2028-06"; for an extra once, "with payment 13", "in 2028-06".
std::string StartText(const ExtraPayment& extra, const Locale& locale) {
  const bool once = extra.kind == ExtraKind::kOnce;
  if (extra.start.by == PaymentRef::By::kMonth)
    return (once ? "in " : "from ") + IsoMonthText(extra.start.month);
  return (once ? "with payment " : "from payment ") + CountText(extra.start.number, locale);
}

}  // namespace

std::string_view EffectText(ExtraEffect effect) {
  return effect == ExtraEffect::kLowerPayment ? "lower the payment" : "shorten the term";
}

namespace {

// Payments [begin, end) of a schedule: a level run, all of one payment, or a
// stretch in which each payment differs from the next.
struct PaymentStretch {
  std::size_t begin;
  std::size_t end;
  bool level;
};

// The stretches of rows [first, levels), in order.
std::vector<PaymentStretch> PaymentStretches(const std::vector<ScheduleRow>& rows, std::size_t first,
                                             std::size_t levels) {
  // False for the row just before levels, so the closing payment is never compared with it.
  const auto same_as_next = [&](std::size_t row) {
    return row + 1 < levels && rows[row + 1].payment == rows[row].payment;
  };
  std::vector<PaymentStretch> stretches;
  for (std::size_t begin = first; begin < levels;) {
    const bool level = same_as_next(begin);
    // The stretch's first row settles its sort. A level one grows while the payment equals the
    // first; a changing one stops before a row that equals its next, which opens a level run.
    // Payments 5, 4, 3, 3, 3 give [0, 2) changing and [2, 5) level. end starts at begin + 1, so
    // each stretch has a row and the outer loop moves on.
    std::size_t end = begin + 1;
    while (end < levels && (level ? rows[end].payment == rows[begin].payment : !same_as_next(end))) ++end;
    stretches.push_back({begin, end, level});
    begin = end;
  }
  return stretches;
}

// A stretch's line: "Monthly payment from payment 13" $538.85 for a level
// run (`level_label` instead of "Monthly payment" there), "Monthly payment
// at payment 20" for one payment alone, and for payments that change each
// month "Monthly payment from payment 2 to 314", "falls each month, $598.35
// to $7.26".
SummaryFigureLine StretchLine(const std::vector<ScheduleRow>& rows, const PaymentStretch& stretch,
                              std::string_view level_label, Frequency frequency, const Locale& locale) {
  const ScheduleRow& first = rows[stretch.begin];
  const std::string from = " from payment " + CountText(first.month, locale);
  const std::string payment_label(PaymentLabel(frequency));
  if (stretch.level) return {std::string(level_label) + from, SummaryFigure::Money(first.payment)};
  if (stretch.end - stretch.begin == 1)
    return {payment_label + " at payment " + CountText(first.month, locale),
            SummaryFigure::Money(first.payment)};
  // Both flags hold until a pair breaks them. Neighbours in a changing stretch differ, so 5, 4, 3
  // leaves falls, 3, 4, 5 leaves rises, and 5, 3, 4 leaves neither and reads as "changes".
  bool falls = true, rises = true;
  for (std::size_t row = stretch.begin + 1; row < stretch.end; ++row) {
    falls = falls && rows[row].payment < rows[row - 1].payment;
    rises = rises && rows[row - 1].payment < rows[row].payment;
  }
  const ScheduleRow& last = rows[stretch.end - 1];
  const std::string each = frequency == Frequency::kMonthly ? "each month, " : "with each payment, ";
  const std::string how = (falls ? "falls " : rises ? "rises " : "changes ") + each;
  return {payment_label + from + " to " + CountText(last.month, locale),
          SummaryFigure::Text(how + Isolated(CurrencyText(first.payment, locale)) + " to " +
                              Isolated(CurrencyText(last.payment, locale)))};
}

}  // namespace

std::vector<SummaryFigureLine> PaymentChangeFigures(const PaymentSchedule& schedule, const Locale& locale) {
  const std::vector<ScheduleRow>& rows = schedule.rows;
  // A level payment needs a row besides the last, and size() - 1 below would wrap round on an
  // empty schedule.
  if (rows.size() < 2) return {};
  const std::size_t levels = rows.size() - 1;  // all but the last payment
  std::size_t first = 0;
  while (first < levels && rows[first].payment == schedule.totals.level_payment) ++first;
  // Past this return first is below levels, so there is at least one stretch for front() and
  // back().
  if (first == levels) return {};
  // What the payment does after the first change, and at the end.
  const std::vector<PaymentStretch> stretches = PaymentStretches(rows, first, levels);
  // Only the first and last stretches get a line; those between are left out. With a level payment
  // of 600 and payments 600, 600, 550, 550, 520, 520, 500, 500 and a closing one, the lines are
  // 550 from payment 3 and 500 from payment 7.
  std::vector<SummaryFigureLine> lines = {
      StretchLine(rows, stretches.front(), PaymentLabel(schedule.frequency), schedule.frequency, locale)};
  // "Last level payment" shows only if that stretch is level; StretchLine uses the ordinary
  // payment label for a changing or single one.
  if (stretches.size() > 1)
    lines.push_back(StretchLine(rows, stretches.back(), "Last level payment", schedule.frequency, locale));
  return lines;
}

// The two presentations get aliasing pointers: each points at one schedule inside *planned_ but
// shares ownership of the whole, so neither schedule is freed while such a pointer is held.
// planned_ and locale_ have to stay declared before them, as members are initialised in
// declaration order. planned must not be null.
PlanPresentation::PlanPresentation(std::shared_ptr<const PlannedSchedule> planned, LoanPlan plan,
                                   Locale locale)
    : planned_(std::move(planned)),
      plan_(std::move(plan)),
      locale_(std::move(locale)),
      with_extras_(std::shared_ptr<const PaymentSchedule>(planned_, &planned_->with_extras), locale_),
      without_extras_(std::shared_ptr<const PaymentSchedule>(planned_, &planned_->without_extras), locale_) {
  // An extra of zero does not count, so a plan with nothing but zero amounts is shown as one
  // without extras.
  for (const ExtraPayment& extra : plan_.extras)
    if (extra.amount > Currency()) has_extras_ = true;
}

std::vector<ComparisonLine> PlanPresentation::Comparison() const {
  const PaymentSchedule& without = planned_->without_extras;
  const PaymentSchedule& with = planned_->with_extras;
  // Counts and payoff dates come from savings, money from each schedule's own totals. The figure
  // without extras stands first in each line, matching the headings in TextSummary.
  const PlanSavings& savings = planned_->savings;
  return {
      {"Payments", SummaryFigure::Count(savings.payments_without),
       SummaryFigure::Count(savings.payments_with)},
      {"Paid off", SummaryFigure::OfDate(savings.payoff_without), SummaryFigure::OfDate(savings.payoff_with)},
      {"Total interest", SummaryFigure::Money(without.totals.total_interest),
       SummaryFigure::Money(with.totals.total_interest)},
      {"Total paid", SummaryFigure::Money(without.totals.total_paid),
       SummaryFigure::Money(with.totals.total_paid)},
  };
}

std::vector<SummaryFigureLine> PlanPresentation::Savings() const {
  const PlanSavings& savings = planned_->savings;
  return {
      {"Interest saved", SummaryFigure::Money(savings.interest_saved)},
      {"Time saved", SummaryFigure::Text(TimeSavedText(savings.months_sooner, locale_))},
      {"Extras paid", SummaryFigure::Money(savings.total_extra)},
  };
}

std::vector<SummaryFigureLine> PlanPresentation::AgainstMonthly() const {
  // The empty list lets TextSummary add this part without a test of its own.
  if (!planned_->against_monthly) return {};
  const MonthlySavings& savings = *planned_->against_monthly;
  return {
      {"Interest saved vs. monthly", SummaryFigure::Money(savings.interest_saved)},
      {"Time saved vs. monthly", SummaryFigure::Text(TimeSavedText(savings.months_sooner, locale_))},
  };
}

std::vector<SummaryFigureLine> PlanPresentation::PaymentChanges() const {
  if (!has_extras_) return {};
  return PaymentChangeFigures(planned_->with_extras, locale_);
}

std::string PlanPresentation::SavingsSentence() const {
  std::string sentences;
  for (const SummaryFigureLine& line : Savings()) {
    if (!sentences.empty()) sentences += ' ';
    sentences += line.label + " " + FigureText(line.figure, locale_) + ".";
  }
  return sentences;
}

// At another frequency than monthly, a kEveryMonth extra is labelled as paid with every payment.
// Extras of zero amount are listed too, though has_extras() does not count them.
std::vector<PlanExtraLine> PlanPresentation::Extras() const {
  std::vector<PlanExtraLine> lines;
  for (const ExtraPayment& extra : plan_.extras)
    lines.push_back({extra.kind == ExtraKind::kEveryMonth && plan_.frequency != Frequency::kMonthly
                         ? std::string("Extra with every payment")
                         : std::string(KindLabel(extra.kind)),
                     extra.amount, StartText(extra, locale_)});
  return lines;
}

std::vector<SummaryLine> PlanPresentation::PlanLines() const {
  std::vector<SummaryLine> lines = {{"First payment", ShortDateText(plan_.first_payment, locale_)}};
  if (plan_.frequency != Frequency::kMonthly)
    lines.push_back({"Paid", std::string(FrequencyLabel(plan_.frequency))});
  for (const PlanExtraLine& extra : Extras())
    lines.push_back({extra.label, Isolated(CurrencyText(extra.amount, locale_)) + ", " + extra.start});
  lines.push_back({"Extra payments", std::string(EffectText(plan_.effect))});
  return lines;
}

std::vector<SummaryTextLine> PlanPresentation::TextSummary() const {
  std::vector<SummaryTextLine> lines;
  const auto add = [this, &lines](const std::vector<SummaryFigureLine>& figures) {
    for (const SummaryFigureLine& line : figures)
      lines.push_back({line.label, {FigureText(line.figure, locale_)}});
  };
  add(with_extras_.TermsFigures());
  // Without extras the outcome is written in a single column, and the return skips the two-column
  // comparison and the savings.
  if (!has_extras_) {
    add(with_extras_.OutcomeFigures());
    add(AgainstMonthly());
    return lines;
  }
  add(PaymentChanges());
  // The label is empty and the two texts head the columns, so the Comparison() lines, which carry
  // two texts each, have to follow directly.
  lines.push_back({{}, {std::string(kWithoutExtrasHeading), std::string(kWithExtrasHeading)}});
  for (const ComparisonLine& line : Comparison())
    lines.push_back({line.label, {FigureText(line.without, locale_), FigureText(line.with, locale_)}});
  add(Savings());
  add(AgainstMonthly());
  return lines;
}

std::string PlanPresentation::Text() const {
  return ScheduleText(planned_->with_extras, locale_, TextSummary());
}

std::string PlanPresentation::ChartDescription() const {
  if (!has_extras_) return with_extras_.ChartDescription();
  return with_extras_.ChartDescription() + " Without the extras: " + without_extras_.ChartDescription();
}

}  // namespace veltrane
