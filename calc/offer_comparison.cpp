#include "calc/offer_comparison.h"

#include <algorithm>
#include <utility>

#include "calc/date.h"
#include "calc/messages.h"
#include "calc/number_format.h"

namespace veltrane {
namespace {

std::string Letter(std::size_t place) { return std::string(1, static_cast<char>('A' + place)); }

// "A", "A and B", "A, B and C"
std::string Letters(const std::vector<std::size_t>& places) {
  std::vector<std::string> letters;
  for (const std::size_t place : places) letters.push_back(Letter(place));
  return Listed(letters);
}

std::string Money(Currency amount, const Locale& locale) { return Isolated(CurrencyText(amount, locale)); }

std::string Count(std::int64_t count, const Locale& locale) { return Isolated(CountText(count, locale)); }

// "4 years 10 months", "1 year", "7 months"
std::string YearsAndMonths(std::int32_t months, const Locale& locale) {
  const std::int32_t years = months / kMonthsAYear;
  const std::int32_t rest = months % kMonthsAYear;
  return YearsAndMonthsPhrase(Count(years, locale), years, Count(rest, locale), rest);
}

}  // namespace

std::string OfferName(std::size_t place) { return "Offer " + Letter(place); }

std::string_view OfferFigureCaption(OfferFigure figure) {
  switch (figure) {
    case OfferFigure::kMonthlyPayment: return "Monthly payment";
    case OfferFigure::kPayments: return "Payments";
    case OfferFigure::kTotalPaid: return "Total paid";
    case OfferFigure::kTotalInterest: return "Total interest";
    case OfferFigure::kApr: return "APR";
    case OfferFigure::kAprc: return "APRC";
    case OfferFigure::kCostOver5Years: return "Cost over 5 years";
    case OfferFigure::kCostOver10Years: return "Cost over 10 years";
    case OfferFigure::kCostOverTerm: return "Cost over the whole term";
  }
  return {};
}

std::string OfferFigureText(const Offer& offer, OfferFigure figure, const Locale& locale) {
  switch (figure) {
    case OfferFigure::kMonthlyPayment: {
      // ComputeOffer has added the fee to every payment within the range.
      const Currency first = offer.schedule.rows.empty() ? Currency() : offer.schedule.rows.front().payment;
      return CurrencyText(Currency::FromCount(first.count() + offer.fees.monthly.count()), locale);
    }
    case OfferFigure::kPayments: return CountText(offer.schedule.totals.payments, locale);
    case OfferFigure::kTotalPaid: return CurrencyText(offer.total_paid, locale);
    case OfferFigure::kTotalInterest: return CurrencyText(offer.total_interest, locale);
    case OfferFigure::kApr: return StatedRateText(offer.apr, locale);
    case OfferFigure::kAprc: return StatedRateText(offer.aprc, locale);
    case OfferFigure::kCostOver5Years: return CurrencyText(CostOverMonths(offer, 5 * kMonthsAYear), locale);
    case OfferFigure::kCostOver10Years: return CurrencyText(CostOverMonths(offer, 10 * kMonthsAYear), locale);
    case OfferFigure::kCostOverTerm: return CurrencyText(offer.total_cost, locale);
  }
  return {};
}

OfferComparison::OfferComparison(std::vector<const Offer*> offers, Locale locale)
    : offers_(std::move(offers)), locale_(std::move(locale)) {
  std::vector<std::size_t> with_figures;
  for (std::size_t place = 0; place < offers_.size(); ++place)
    if (offers_[place] != nullptr) with_figures.push_back(place);
  compared_ = with_figures.size();
  if (compared_ < 2) return;

  Currency least = offers_[with_figures.front()]->total_cost;
  for (const std::size_t place : with_figures) least = std::min(least, offers_[place]->total_cost);
  for (const std::size_t place : with_figures)
    if (offers_[place]->total_cost == least) cheapest_.push_back(place);

  for (std::size_t i = 0; i < with_figures.size(); ++i)
    for (std::size_t j = i + 1; j < with_figures.size(); ++j) {
      const std::size_t first = with_figures[i], second = with_figures[j];
      pairs_.push_back({first, second, FindBreakEven(*offers_[first], *offers_[second])});
    }
}

std::size_t OfferComparison::Cheaper(const Pair& pair) {
  return pair.break_even.cheaper == BreakEven::Cheaper::kFirst ? pair.first : pair.second;
}

std::size_t OfferComparison::Dearer(const Pair& pair) {
  return pair.break_even.cheaper == BreakEven::Cheaper::kFirst ? pair.second : pair.first;
}

std::string OfferComparison::Outcome(const Pair& pair) {
  if (pair.break_even.cheaper == BreakEven::Cheaper::kNeither)
    return "offers " + Letters({pair.first, pair.second}) + " cost the same in the end";
  return "offer " + Letter(Cheaper(pair)) + " costs less than offer " + Letter(Dearer(pair));
}

std::string OfferComparison::Verdict() const {
  if (cheapest_.empty()) return {};
  const std::string cost = Money(offers_[cheapest_.front()]->total_cost, locale_);
  if (cheapest_.size() == 1)
    return "Offer " + Letter(cheapest_.front()) + " costs the least: " + cost + " in interest and fees.";
  const bool all = cheapest_.size() == compared_;
  return "Offers " + Letters(cheapest_) + (all ? " cost the same: " : " cost the least: ") + cost +
         " each in interest and fees.";
}

std::vector<std::string> OfferComparison::BreakEvenSentences() const {
  std::vector<std::string> sentences;
  for (const Pair& pair : pairs_) {
    std::string sentence = Outcome(pair);
    sentence.front() = 'O';
    const std::int32_t month = pair.break_even.from_month;
    if (pair.break_even.cheaper == BreakEven::Cheaper::kNeither) sentence += ".";
    else if (month == 1) sentence += " from the first month.";
    else
      sentence += " from month " + Count(month, locale_) + ", after " + YearsAndMonths(month, locale_) + ".";
    sentences.push_back(std::move(sentence));
  }
  return sentences;
}

std::vector<OfferComparison::Crossing> OfferComparison::Crossings() const {
  std::vector<Crossing> crossings;
  for (const Pair& pair : pairs_) {
    const BreakEven& result = pair.break_even;
    if (result.cheaper == BreakEven::Cheaper::kNeither) continue;
    Crossing crossing;
    crossing.cheaper = Cheaper(pair);
    crossing.dearer = Dearer(pair);
    crossing.month = result.from_month;
    const Offer& cheaper = *offers_[crossing.cheaper];
    const Offer& dearer = *offers_[crossing.dearer];
    // Below from the month before on too: it never came from above.
    if (CumulativeCostAt(cheaper, crossing.month - 1) < CumulativeCostAt(dearer, crossing.month - 1))
      continue;
    crossing.cost = CumulativeCostAt(cheaper, crossing.month);
    crossings.push_back(crossing);
  }
  return crossings;
}

std::string OfferComparison::ChartDescription() const {
  std::vector<std::string> courses;
  for (std::size_t place = 0; place < offers_.size(); ++place) {
    const Offer* offer = offers_[place];
    if (offer == nullptr) continue;
    courses.push_back("offer " + Letter(place) + " from " + Money(offer->cumulative_cost.front(), locale_) +
                      " to " + Money(offer->cumulative_cost.back(), locale_) + " over " +
                      Count(offer->schedule.totals.payments, locale_) + " months");
  }
  if (courses.empty()) return {};
  std::vector<std::string> outcomes;
  for (const Pair& pair : pairs_) {
    std::string outcome = Outcome(pair);
    if (pair.break_even.cheaper != BreakEven::Cheaper::kNeither)
      outcome += " from month " + Count(pair.break_even.from_month, locale_);
    outcomes.push_back(std::move(outcome));
  }
  std::string sentence =
      "The cumulative cost of each offer, what it has cost by each month if repaid then: " + Listed(courses);
  if (!outcomes.empty()) sentence += "; " + Listed(outcomes);
  return sentence + ".";
}

}  // namespace veltrane
