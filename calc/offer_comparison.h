// Offers side by side as a person reads them: the figures of each offer's
// column, which offer costs the least, from which month one costs less than
// another, and what a chart of their cumulative costs shows, made in one place
// so that the comparison window, its chart and a screen reader read alike.
// Money is the monetary locale's text, counts and rates the numeric locale's;
// inside a sentence each figure is isolated (U+2068 … U+2069), so that a
// right-to-left locale's figures keep the English sentence in its order.
//
//   en_US, 12000 at 0 % over 3 years; A: 600 upfront; B: 25 a month;
//   C: 300 upfront and 10 a month (cumulative costs 12,600, 12,000 + 25 a
//   month and 12,300 + 10 a month):
//     OfferName(1)                    "Offer B"
//     Verdict()                       "Offer A costs the least: $600.00 in interest and fees,
//                                      $60.00 less than offer C."
//     the same kept 12 months         "Offer B costs the least over 1 year: $300.00 in interest
//                                      and fees, $120.00 less than offer C."
//     BreakEvenSentences()
//       "Offer A costs less than offer B from month 25, after 2 years 1 month."
//       "Offer A costs less than offer C from month 31, after 2 years 7 months."
//       "Offer C costs less than offer B from month 21, after 1 year 9 months."
//     ChartDescription()
//       "The cumulative cost of each offer, what it has cost by each month if repaid then: offer A
//        from $12,600.00 to $12,600.00 over 36 months, offer B from …; offer A costs less than
//        offer B from month 25, …"
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/currency.h"
#include "calc/locale.h"
#include "calc/offer.h"
#include "calc/offer_presentation.h"

namespace veltrane {

// "Offer A" for place 0, "Offer B" for 1 …
std::string OfferName(std::size_t place);

class OfferComparison {
 public:
  // The offers by their place, null where an offer has no figures (its
  // entries never computed); those are left out of every sentence. The
  // offers must outlive the comparison, which compares each pair once here.
  // The loan is kept `months_kept` months and then repaid (0: to the end
  // of each offer's term; ReadMonthsKept): which costs the least, the
  // verdict and the chart's reading are for that time.
  OfferComparison(std::vector<const Offer*> offers, Locale locale, std::int32_t months_kept = 0);

  std::int32_t months_kept() const { return months_kept_; }

  // What keeping the offer at `place` for the months kept costs: the fees
  // and interest paid by then (CostOverMonths; the total cost for the whole term).
  Currency CostKept(std::size_t place) const;

  // The places of the offers whose cost over the time kept is the least;
  // empty where fewer than two offers have figures.
  const std::vector<std::size_t>& cheapest() const { return cheapest_; }

  // Which offer costs the least over the time kept, its cost in interest
  // and fees, and by how much it wins against the next cheapest; empty
  // where fewer than two have figures.
  //   "Offer B costs the least: $117,838.45 in interest and fees, $1,200.00 less than offer A."
  //   "Offer A costs the least over 7 years: $133,612.19 in interest and fees, $634.36 less than offer B."
  //   "Offers A and C cost the least: $600.00 each in interest and fees, $300.00 less than offer B."
  //   "Offers A and B cost the same: $600.00 each in interest and fees."
  std::string Verdict() const;

  // For each pair of offers with figures (A and B, A and C, B and C), from
  // which month one's cumulative cost stays below the other's:
  //   "Offer B costs less than offer A from month 58, after 4 years 10 months."
  //   "Offer B costs less than offer A from the first month."
  //   "Offers A and B cost the same in the end."
  std::vector<std::string> BreakEvenSentences() const;

  // Where one offer's cumulative cost comes below another's for good, after
  // having been at or above it: the points a chart marks.
  struct Crossing {
    std::size_t cheaper = 0;  // places
    std::size_t dearer = 0;
    std::int32_t month = 0;  // from_month of the pair's break-even
    Currency cost;           // the cheaper one's cumulative cost at that month
    // Where the cheaper one's cost line has it: its payments by then over its
    // payments a year (the month ÷ 12 for monthly offers).
    double years = 0;
  };
  std::vector<Crossing> Crossings() const;

  // What a chart of the cumulative costs shows, in one sentence, and where
  // the loan is kept a while what each offer has cost by then; empty where
  // no offer has figures.
  std::string ChartDescription() const;

 private:
  struct Pair {
    std::size_t first = 0;
    std::size_t second = 0;
    BreakEven break_even;
  };
  // The places of a pair's cheaper and dearer offer, where one is cheaper.
  static std::size_t Cheaper(const Pair& pair);
  static std::size_t Dearer(const Pair& pair);
  // "offer B costs less than offer A", "offers A and B cost the same in the end"
  static std::string Outcome(const Pair& pair);

  std::vector<const Offer*> offers_;
  Locale locale_;
  std::int32_t months_kept_ = 0;
  std::size_t compared_ = 0;  // the offers with figures
  std::vector<std::size_t> cheapest_;
  std::vector<Pair> pairs_;
};

}  // namespace veltrane
