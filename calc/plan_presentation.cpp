#include "calc/plan_presentation.h"

#include <utility>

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

std::vector<SummaryFigureLine> PaymentChangeFigures(const PaymentSchedule& schedule, const Locale& locale) {
  const std::vector<ScheduleRow>& rows = schedule.rows;
  if (rows.size() < 2) return {};
  const std::size_t levels = rows.size() - 1;  // all but the last payment
  std::size_t first = 0;
  while (first < levels && rows[first].payment == schedule.totals.level_payment) ++first;
  if (first == levels) return {};
  std::vector<SummaryFigureLine> lines = {
      {"Monthly payment from payment " + CountText(rows[first].month, locale),
       SummaryFigure::Money(rows[first].payment)}};
  std::size_t last = levels - 1;  // the first payment of the last level run
  while (last > first && rows[last - 1].payment == rows[last].payment) --last;
  if (last != first)
    lines.push_back({"Last level payment from payment " + CountText(rows[last].month, locale),
                     SummaryFigure::Money(rows[last].payment)});
  return lines;
}

PlanPresentation::PlanPresentation(std::shared_ptr<const PlannedSchedule> planned, LoanPlan plan,
                                   Locale locale)
    : planned_(std::move(planned)),
      plan_(std::move(plan)),
      locale_(std::move(locale)),
      with_extras_(std::shared_ptr<const PaymentSchedule>(planned_, &planned_->with_extras), locale_),
      without_extras_(std::shared_ptr<const PaymentSchedule>(planned_, &planned_->without_extras), locale_) {
  for (const ExtraPayment& extra : plan_.extras)
    if (extra.amount > Currency()) has_extras_ = true;
}

std::vector<ComparisonLine> PlanPresentation::Comparison() const {
  const PaymentSchedule& without = planned_->without_extras;
  const PaymentSchedule& with = planned_->with_extras;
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

std::vector<PlanExtraLine> PlanPresentation::Extras() const {
  std::vector<PlanExtraLine> lines;
  for (const ExtraPayment& extra : plan_.extras)
    lines.push_back({std::string(KindLabel(extra.kind)), extra.amount, StartText(extra, locale_)});
  return lines;
}

std::vector<SummaryLine> PlanPresentation::PlanLines() const {
  std::vector<SummaryLine> lines = {{"First payment", ShortDateText(plan_.first_payment, locale_)}};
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
  if (!has_extras_) {
    add(with_extras_.OutcomeFigures());
    return lines;
  }
  add(PaymentChanges());
  lines.push_back({{}, {std::string(kWithoutExtrasHeading), std::string(kWithExtrasHeading)}});
  for (const ComparisonLine& line : Comparison())
    lines.push_back({line.label, {FigureText(line.without, locale_), FigureText(line.with, locale_)}});
  add(Savings());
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
