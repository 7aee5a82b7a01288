// An offer as a person reads it, made in one place so that the comparison
// window's column, a screen reader and the terminal name each figure alike:
// one name for one figure. "Total paid" is all the borrower pays, fees
// included (for a loan without fees, the schedule's own total paid);
// "Monthly payment" is what is paid each month, its monthly fee included;
// "Cost over the whole term" is the fees and interest, and "Cost over 7
// years" the same for a loan kept 7 years and then repaid (what was paid and
// is still owed then, less the amount borrowed).
//
//   300000 at 6.1 % over 30 years with 4,000 upfront, en_US:
//     Text(kTotalPaid)                 "$658,477.49"
//     Text(kCostOverTerm)              "$358,477.49"
//     Caption(kCostOverKept, 84)       "Cost over 7 years"
//     Summary()                        Loan amount, Annual rate, Monthly payment, First payment,
//                                      Payments, Last payment, Paid off, Total paid, Total interest,
//                                      Upfront fee, Cost over the whole term, APR, APRC
//     Rates()                          APR 6.226%, APRC 6.407%
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/locale.h"
#include "calc/offer.h"
#include "calc/schedule_presentation.h"

namespace veltrane {

// The figures of an offer's column below its entries, in their order.
enum class OfferFigure {
  kMonthlyPayment,  // the first payment with the monthly fee: what is paid each month
  kPayments,
  kTotalPaid,  // every payment with its monthly fee, and the upfront fee
  kTotalInterest,
  kApr,
  kAprc,
  kCostOverKept,     // CostOverMonths(the months kept); shown only where the loan is kept a while
  kCostOver5Years,   // CostOverMonths(60); shown only where it is kept for the whole term
  kCostOver10Years,  // CostOverMonths(120); likewise
  kCostOverTerm,     // the total cost
};
inline constexpr std::array kOfferFigures = {OfferFigure::kMonthlyPayment,
                                             OfferFigure::kPayments,
                                             OfferFigure::kTotalPaid,
                                             OfferFigure::kTotalInterest,
                                             OfferFigure::kApr,
                                             OfferFigure::kAprc,
                                             OfferFigure::kCostOverKept,
                                             OfferFigure::kCostOver5Years,
                                             OfferFigure::kCostOver10Years,
                                             OfferFigure::kCostOverTerm};

// Whether the figure is shown where the loan is kept `months_kept` (0: the
// whole term): the cost over the months kept replaces the 5 and 10 years'.
bool OfferFigureShown(OfferFigure figure, std::int32_t months_kept);

// "Monthly payment", "Payments", "Total paid", "Total interest", "APR",
// "APRC", "Cost over 7 years" (kCostOverKept kept 84 months; "Cost over 7
// years 6 months", "Cost over 8 months"), "Cost over 5 years", "Cost over
// 10 years", "Cost over the whole term". Counts in the numeric locale's digits.
std::string OfferFigureCaption(OfferFigure figure, std::int32_t months_kept, const Locale& locale);
std::string_view OfferFigureCaption(OfferFigure figure);  // kCostOverKept as "Cost over the years kept"

// A time in words: "7 years", "7 years 6 months", "1 year", "8 months",
// each count as `count` writes it (isolated within a sentence, say).
std::string YearsAndMonthsText(std::int32_t months, const std::function<std::string(std::int64_t)>& count);

// The time kept in words, the counts in the numeric locale's digits, not isolated.
std::string MonthsKeptText(std::int32_t months, const Locale& locale);

class OfferPresentation {
 public:
  // The offer is borrowed: it must outlive the presentation (a temporary cannot).
  OfferPresentation(const Offer& offer, Locale locale);
  OfferPresentation(const Offer&& offer, Locale locale) = delete;

  const Offer& offer() const { return offer_; }

  // The figure as the value it is, for the months kept (kCostOverKept only).
  SummaryFigure Figure(OfferFigure figure, std::int32_t months_kept = 0) const;
  // Its text, not isolated: "$599.55", "360", "6.189%".
  std::string Text(OfferFigure figure, std::int32_t months_kept = 0) const;

  // The summary of the offer's schedule as a terminal shows it: the
  // schedule's, its payments and total paid with the fees, then the fees
  // that are not 0, the cost over the whole term and the rates.
  std::vector<SummaryLine> Summary() const;
  // "APR 6.226%", "APRC 6.407%".
  std::vector<SummaryLine> Rates() const;

 private:
  const Offer& offer_;
  Locale locale_;
};

}  // namespace veltrane
