/*
 * Ranks the offers that have figures by their cost over the time kept, and turns the result into
 * English sentences and chart points. The constructor does the pairwise work once, storing the
 * cheapest places and a break-even for each pair; the other methods only read that state and the
 * borrowed offers. Letters follow an offer's place in the vector given, so a null leaves a gap:
 * figures at places 0 and 2 read as A and C.
 */
#include "calc/offer_comparison.h"

#include <algorithm>
#include <utility>

#include "calc/internal/portable.h"
#include "calc/messages.h"
#include "calc/number_format.h"

namespace veltrane {
namespace {

// Places 0 to 25 give A to Z; a place past that has no letter.
std::string Letter(std::size_t place) { return std::string(1, static_cast<char>('A' + place)); }

// "A", "A and B", "A, B and C"
std::string Letters(const std::vector<std::size_t>& places) {
  std::vector<std::string> letters;
  for (const std::size_t place : places) letters.push_back(Letter(place));
  return Listed(letters);
}

std::string Money(Currency amount, const Locale& locale) { return Isolated(CurrencyText(amount, locale)); }

std::string Count(std::int64_t count, const Locale& locale) { return Isolated(CountText(count, locale)); }

// "4 years 10 months", "1 year", "7 months", each count isolated
std::string YearsAndMonths(std::int32_t months, const Locale& locale) {
  return YearsAndMonthsText(months, [&locale](std::int64_t count) { return Count(count, locale); });
}

}  // namespace

std::string OfferName(std::size_t place) { return "Offer " + Letter(place); }

// A negative time kept becomes 0, the whole term, so the later tests need only ask for more than
// 0.
OfferComparison::OfferComparison(std::vector<const Offer*> offers, Locale locale, std::int32_t months_kept)
    : offers_(std::move(offers)), locale_(std::move(locale)), months_kept_(std::max(0, months_kept)) {
  std::vector<std::size_t> with_figures;
  for (std::size_t place = 0; place < offers_.size(); ++place)
    if (offers_[place] != nullptr) with_figures.push_back(place);
  compared_ = with_figures.size();
  // Leaves cheapest_ and pairs_ empty, which the sentences take as nothing to compare, and keeps
  // front() below off an empty vector.
  if (compared_ < 2) return;

  Currency least = CostKept(with_figures.front());
  // The least must be known before the next loop gathers the offers that match it, so that ties
  // are all kept, in order of place.
  for (const std::size_t place : with_figures) least = std::min(least, CostKept(place));
  for (const std::size_t place : with_figures)
    if (CostKept(place) == least) cheapest_.push_back(place);

  // Starting j after i takes each pair once, the lower place first: places 0, 1 and 3 give (0, 1),
  // (0, 3) and (1, 3).
  for (std::size_t i = 0; i < with_figures.size(); ++i)
    for (std::size_t j = i + 1; j < with_figures.size(); ++j) {
      const std::size_t first = with_figures[i], second = with_figures[j];
      pairs_.push_back({first, second, FindBreakEven(*offers_[first], *offers_[second])});
    }
}

// The place must hold an offer: the pointer is read without a test, so callers skip the nulls
// first.
Currency OfferComparison::CostKept(std::size_t place) const {
  const Offer& offer = *offers_[place];
  return months_kept_ > 0 ? CostOverMonths(offer, months_kept_) : offer.total_cost;
}

// For kNeither this would still name the second offer, so callers rule that case out before
// asking.
std::size_t OfferComparison::Cheaper(const Pair& pair) {
  return pair.break_even.cheaper == BreakEven::Cheaper::kFirst ? pair.first : pair.second;
}

std::size_t OfferComparison::Dearer(const Pair& pair) {
  return pair.break_even.cheaper == BreakEven::Cheaper::kFirst ? pair.second : pair.first;
}

// Starts in lower case and has no full stop, so that the chart's description can join several of
// these into one sentence.
std::string OfferComparison::Outcome(const Pair& pair) {
  if (pair.break_even.cheaper == BreakEven::Cheaper::kNeither)
    return "offers " + Letters({pair.first, pair.second}) + " cost the same in the end";
  return "offer " + Letter(Cheaper(pair)) + " costs less than offer " + Letter(Dearer(pair));
}

std::string OfferComparison::Verdict() const {
  if (cheapest_.empty()) return {};
  const Currency least = CostKept(cheapest_.front());
  const std::string cost = Money(least, locale_);
  const std::string over =
      months_kept_ > 0 ? " over " + YearsAndMonths(months_kept_, locale_) : std::string();
  // Every offer with figures ties, so there is no next cheapest to name. Past this return at least
  // one offer costs more, which is why the loop below is sure to set runner_up to a valid place.
  if (cheapest_.size() == compared_)
    return "Offers " + Letters(cheapest_) + " cost the same" + over + ": " + cost +
           " each in interest and fees.";
  // The next cheapest, the first of them by place: what the cheapest wins by.
  std::size_t runner_up = offers_.size();
  // The size stands for none found yet, and the strict comparison keeps the lower place on a tie.
  // With costs of 600, 900 and 660, B is taken first, then C replaces it, and A wins by 60.
  for (std::size_t place = 0; place < offers_.size(); ++place) {
    if (offers_[place] == nullptr || CostKept(place) == least) continue;
    if (runner_up == offers_.size() || CostKept(place) < CostKept(runner_up)) runner_up = place;
  }
  // Left unsaid where the difference of two costs leaves the range of Currency.
  std::int64_t margin = 0;
  // Ends the sentence by itself when no margin can be given; otherwise the clause that replaces it
  // brings its own full stop.
  std::string wins = ".";
  if (!portable::Overflows<portable::Arithmetic::kSubtract>(CostKept(runner_up).count(), least.count(),
                                                            margin))
    wins = ", " + Money(Currency::FromCount(margin), locale_) + " less than offer " + Letter(runner_up) + ".";
  if (cheapest_.size() == 1)
    return "Offer " + Letter(cheapest_.front()) + " costs the least" + over + ": " + cost +
           " in interest and fees" + wins;
  return "Offers " + Letters(cheapest_) + " cost the least" + over + ": " + cost +
         " each in interest and fees" + wins;
}

std::vector<std::string> OfferComparison::BreakEvenSentences() const {
  std::vector<std::string> sentences;
  for (const Pair& pair : pairs_) {
    std::string sentence = Outcome(pair);
    // Relies on Outcome beginning with "offer" or "offers" in both of its forms.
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
    // With both monthly, a payment's number is its month, so the costs can be looked up by month.
    // A at a flat 12,600 against B at 12,000 + 25 a month: both are 12,600 at month 24, A is not
    // yet below, and month 25 is marked at 25 / 12.0, about 2.08 years.
    if (cheaper.schedule.frequency == Frequency::kMonthly &&
        dearer.schedule.frequency == Frequency::kMonthly) {
      // Below from the month before on too: it never came from above.
      if (CumulativeCostAt(cheaper, crossing.month - 1) < CumulativeCostAt(dearer, crossing.month - 1))
        continue;
      crossing.cost = CumulativeCostAt(cheaper, crossing.month);
      crossing.years = crossing.month / 12.0;
    } else {
      // By the calendar: below the day before too, it never came from above.
      const std::int32_t day = result.from_day;
      if (CumulativeCostAfterDays(cheaper, day - 1) < CumulativeCostAfterDays(dearer, day - 1)) continue;
      crossing.cost = CumulativeCostAfterDays(cheaper, day);
      // Counts the cheaper offer's own payments, so the point lies on its line rather than between
      // two payments: 6 quarterly payments give 6 / 4 = 1.5 years. The cast keeps the fraction.
      crossing.years =
          static_cast<double>(PaymentsWithinDays(cheaper, day)) / PaymentsAYear(cheaper.schedule.frequency);
    }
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
  // One offer is enough here, unlike for the verdict; it has no pairs, so the description then
  // goes without outcomes.
  if (courses.empty()) return {};
  std::vector<std::string> outcomes;
  for (const Pair& pair : pairs_) {
    std::string outcome = Outcome(pair);
    // An equal pair has from_month 0, which is no month to name.
    if (pair.break_even.cheaper != BreakEven::Cheaper::kNeither)
      outcome += " from month " + Count(pair.break_even.from_month, locale_);
    outcomes.push_back(std::move(outcome));
  }
  std::string sentence =
      "The cumulative cost of each offer, what it has cost by each month if repaid then: " + Listed(courses);
  if (!outcomes.empty()) sentence += "; " + Listed(outcomes);
  if (months_kept_ > 0) {
    std::vector<std::string> kept;
    for (std::size_t place = 0; place < offers_.size(); ++place)
      if (offers_[place] != nullptr)
        kept.push_back("offer " + Letter(place) + " " + Money(CostKept(place), locale_));
    sentence += "; kept " + YearsAndMonths(months_kept_, locale_) + ", in interest and fees " + Listed(kept);
  }
  return sentence + ".";
}

}  // namespace veltrane
