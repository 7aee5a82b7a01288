/*
 * Gives each figure of an offer one caption and one value, for a column or a summary to show.
 * Figure picks the value from the offer or works it out with CostOverMonths, Text formats what
 * Figure returns, and Rates and Summary build their lines from Text and the captions. Nothing is
 * stored between calls but the borrowed offer and the locale.
 */
#include "calc/offer_presentation.h"

#include <memory>
#include <utility>

#include "calc/date.h"
#include "calc/messages.h"
#include "calc/number_format.h"

namespace veltrane {

// The cost over the time kept and the pair for 5 and 10 years exclude each other: 84 months shows
// the first and hides the other two, 0 or less the reverse.
bool OfferFigureShown(OfferFigure figure, std::int32_t months_kept) {
  switch (figure) {
    case OfferFigure::kCostOverKept: return months_kept > 0;
    case OfferFigure::kCostOver5Years:
    case OfferFigure::kCostOver10Years: return months_kept <= 0;
    default: return true;
  }
}

std::string_view OfferFigureCaption(OfferFigure figure) {
  switch (figure) {
    case OfferFigure::kMonthlyPayment: return "Monthly payment";
    case OfferFigure::kPayments: return "Payments";
    case OfferFigure::kTotalPaid: return "Total paid";
    case OfferFigure::kTotalInterest: return "Total interest";
    case OfferFigure::kApr: return "APR";
    case OfferFigure::kAprc: return "APRC";
    case OfferFigure::kCostOverKept: return "Cost over the years kept";
    case OfferFigure::kCostOver5Years: return "Cost over 5 years";
    case OfferFigure::kCostOver10Years: return "Cost over 10 years";
    case OfferFigure::kCostOverTerm: return "Cost over the whole term";
  }
  // Reached only by a value outside the enumeration. Having no default above lets a compiler that
  // checks switches point out a new figure without a caption.
  return {};
}

// The count function is called for both parts, even one that is 0: 90 months give 7 and 6, 84 give
// 7 and 0. The plain numbers go along with the texts, since a text in a locale's digits can't be
// tested for one or none.
std::string YearsAndMonthsText(std::int32_t months, const std::function<std::string(std::int64_t)>& count) {
  const std::int32_t years = months / kMonthsAYear;
  const std::int32_t rest = months % kMonthsAYear;
  return YearsAndMonthsPhrase(count(years), years, count(rest), rest);
}

std::string MonthsKeptText(std::int32_t months, const Locale& locale) {
  return YearsAndMonthsText(months, [&locale](std::int64_t count) { return CountText(count, locale); });
}

// Without a time kept, even kCostOverKept falls back to the fixed caption.
std::string OfferFigureCaption(OfferFigure figure, std::int32_t months_kept, const Locale& locale) {
  if (figure == OfferFigure::kCostOverKept && months_kept > 0)
    return "Cost over " + MonthsKeptText(months_kept, locale);
  return std::string(OfferFigureCaption(figure));
}

OfferPresentation::OfferPresentation(const Offer& offer, Locale locale)
    : offer_(offer), locale_(std::move(locale)) {}

SummaryFigure OfferPresentation::Figure(OfferFigure figure, std::int32_t months_kept) const {
  switch (figure) {
    // A schedule without rows counts as a payment of 0, so the figure is then the monthly fee
    // alone, and front() is not called on an empty vector.
    case OfferFigure::kMonthlyPayment: {
      // ComputeOffer has added the fee to every payment within the range.
      const Currency first = offer_.schedule.rows.empty() ? Currency() : offer_.schedule.rows.front().payment;
      return SummaryFigure::Money(Currency::FromCount(first.count() + offer_.fees.monthly.count()));
    }
    case OfferFigure::kPayments: return SummaryFigure::Count(offer_.schedule.totals.payments);
    case OfferFigure::kTotalPaid: return SummaryFigure::Money(offer_.total_paid);
    case OfferFigure::kTotalInterest: return SummaryFigure::Money(offer_.total_interest);
    case OfferFigure::kApr: return SummaryFigure::Text(StatedRateText(offer_.apr, locale_));
    case OfferFigure::kAprc: return SummaryFigure::Text(StatedRateText(offer_.aprc, locale_));
    // Without a time kept this is the same amount as kCostOverTerm.
    case OfferFigure::kCostOverKept:
      return SummaryFigure::Money(months_kept > 0 ? CostOverMonths(offer_, months_kept) : offer_.total_cost);
    // For a loan that ends sooner, this is its total cost: one of 3 years shows the same amount
    // over 5 years and over 10.
    case OfferFigure::kCostOver5Years: return SummaryFigure::Money(CostOverMonths(offer_, 5 * kMonthsAYear));
    case OfferFigure::kCostOver10Years:
      return SummaryFigure::Money(CostOverMonths(offer_, 10 * kMonthsAYear));
    case OfferFigure::kCostOverTerm: return SummaryFigure::Money(offer_.total_cost);
  }
  return {};
}

std::string OfferPresentation::Text(OfferFigure figure, std::int32_t months_kept) const {
  return FigureText(Figure(figure, months_kept), locale_);
}

// The shared_ptr is made with an empty owner, so it holds only the schedule's address: no rows are
// copied, and nothing is deleted when it goes.
std::vector<SummaryLine> OfferPresentation::Summary() const {
  // The schedule is borrowed for this call only; its payments and total
  // paid are given with the fees, as the window's column gives them.
  const SchedulePresentation schedule(
      std::shared_ptr<const PaymentSchedule>(std::shared_ptr<void>(), &offer_.schedule), locale_,
      ScheduleFees{offer_.fees.monthly, offer_.total_paid});
  // The schedule's own lines come first; the order of the additions below is the order shown.
  std::vector<SummaryLine> lines = schedule.Summary();
  if (offer_.fees.upfront.count() != 0)
    lines.push_back({"Upfront fee", CurrencyText(offer_.fees.upfront, locale_)});
  if (offer_.fees.monthly.count() != 0)
    lines.push_back({"Monthly fee", CurrencyText(offer_.fees.monthly, locale_)});
  lines.push_back(
      {std::string(OfferFigureCaption(OfferFigure::kCostOverTerm)), Text(OfferFigure::kCostOverTerm)});
  // The loop keeps the returned vector alive until it ends, so its lines can be moved out instead
  // of copied.
  for (SummaryLine& rate : Rates()) lines.push_back(std::move(rate));
  return lines;
}

std::vector<SummaryLine> OfferPresentation::Rates() const {
  return {{std::string(OfferFigureCaption(OfferFigure::kApr)), Text(OfferFigure::kApr)},
          {std::string(OfferFigureCaption(OfferFigure::kAprc)), Text(OfferFigure::kAprc)}};
}

}  // namespace veltrane
