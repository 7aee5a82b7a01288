// An offer of a loan: its terms, the fees the lender charges beside the
// interest, and what they come to: the two annual percentage rates lenders
// state, the totals, and the cost month by month, to compare offers by.
//
//   In en_US (USD), 30 years:                 APR      APRC     total cost
//     100000 at 6 %, no fees                   6.000%   6.168%   115,838.xx (the interest)
//     100000 at 6 %, 2,000 upfront             6.189%   6.368%   117,838.xx
//     300000 at 6.5 %, no fees                 6.500%   6.697%
//     300000 at 6.1 %, 4,000 upfront           6.226%   6.407%   costs less than the one
//                                                                above from month 40 on
//
// The cash flows: when the loan is made the borrower receives the amount less
// the upfront fee (the amount financed); at month k pays the schedule's
// payment k plus the monthly fee, the first a month after the loan is made.
// The monthly rate i is the one at which those payments, discounted, are worth
// the amount financed (periodic_rate.h); the APR is 12 × i, the APRC
// (1 + i)^12 − 1. At another frequency of n payments a year, the period is
// the payment's (a week, a quarter, …), the monthly fee comes with each
// payment, and the APR is n × i, the APRC (1 + i)^n − 1. Every money figure is a whole number of the
// currency's smallest unit, as in the schedule: the fees are rounded to it half away from zero.
//
// For a window that shows offers side by side: ComputeOffer again only for
// the offer whose entry changed (a 30-year offer costs about two schedules,
// some 6 µs), then FindBreakEven for each pair and CostOverMonths for each
// column, which only read the stored cumulative costs; a chart of the cost
// over the months plots cumulative_cost, and marks the pair's from_month.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "calc/currency.h"
#include "calc/locale.h"
#include "calc/payment.h"
#include "calc/schedule.h"

namespace veltrane {

// What the lender charges beside the interest, 0 where there is none.
struct OfferFees {
  Currency upfront;  // paid when the loan is made: points, arrangement and broker fees
  Currency monthly;  // added to each payment
};

// The entries of an offer once read.
struct OfferTerms {
  LoanTerms loan;
  OfferFees fees;
  Frequency frequency = Frequency::kMonthly;  // how often the offer is paid
};

// A fee's entry read as the loan amount is, as a number or as money; empty
// text (or blanks alone) is no fee. Throws what ParseCurrency throws, and
// kBelowZero for a fee below 0, naming `which` (Entry::kUpfrontFee or Entry::kMonthlyFee).
//   ReadFee("2,000", en_US, Entry::kUpfrontFee) == 2000.0000    ReadFee("", …) == 0
//   ReadFee("-5", …) throws kBelowZero     ReadFee("abc", …) throws kNotANumber
Currency ReadFee(std::string_view text, const Locale& locale, Entry which);

// The five entries in the order amount, rate, years, upfront fee, monthly
// fee, so that where several are bad, the first of them is the one reported.
OfferTerms ReadOfferTerms(std::string_view amount, std::string_view rate, std::string_view years,
                          std::string_view upfront_fee, std::string_view monthly_fee, const Locale& locale);

// How long the loan is kept, as "Keep the loan for [years]" reads it: years
// as the number of years reads (7, 7.5), in whole months rounded up as the
// term's are; 0 for empty text (or blanks alone), the whole term, unless
// `empty` refuses it (kEmpty). Throws what ParseSingle throws and
// kNoPayments for less than a month, naming Entry::kYearsKept. More months
// than any term (kMostPayments) are its whole term.
//   ReadMonthsKept("7", en_US) == 84    ReadMonthsKept("", …) == 0    "0" throws kNoPayments
enum class EmptyKept { kWholeTerm, kRefused };
std::int32_t ReadMonthsKept(std::string_view text, const Locale& locale,
                            EmptyKept empty = EmptyKept::kWholeTerm);

struct Offer {
  PaymentSchedule schedule;      // the loan's own, without fees
  OfferFees fees;                // in the currency's smallest unit
  Currency amount_financed;      // the schedule's opening balance less the upfront fee
  long double monthly_rate = 0;  // i, the rate a payment period: a month but at another frequency
  double apr = 0;           // n × i for n payments a year (12 monthly), as a fraction: 0.06226 for 6.226 %
  double aprc = 0;          // (1 + i)^n − 1, as a fraction
  Currency total_paid;      // every payment with its monthly fee, and the upfront fee
  Currency total_interest;  // the schedule's
  Currency total_cost;      // total paid − the opening balance: interest and fees
  // For months 0 to the number of payments: the upfront fee, plus what has
  // been paid up to the month's payment (monthly fees too), plus the balance
  // still owed after it; what the loan has cost by then if it were repaid
  // then. [0] is the upfront fee plus the amount; the last is the total paid.
  std::vector<Currency> cumulative_cost;
};

// The offer of these terms, its schedule in the monetary locale's currency.
// Throws what ComputeSchedule throws; kBelowZero naming a fee below 0;
// kOutOfRange naming the fee where a fee rounded to the smallest unit leaves
// the range of Currency; kNothingFinanced
// where the amount is 0 or less (naming the loan amount) or the upfront fee
// takes it all (naming the fee); kNoRateInRange where no monthly rate in
// (-100 %, 1,000 %) fits (naming the fee where the loan has a rate without it,
// else the rate); kOfferOutOfRange where a total would leave the range of
// Currency (naming the monthly fee for a payment with it, the upfront fee for
// the cost at the start).
// The rates and totals do not depend on the payments' dates: this one dates
// the schedule from 1 January of the year 1, the one with `first_payment` from that day.
Offer ComputeOffer(const OfferTerms& terms, const Locale& locale);
Offer ComputeOffer(const OfferTerms& terms, const Locale& locale, Date first_payment);

// The same from a schedule already made (the window's, say) and the fees;
// the locale only writes the money of a message.
Offer ComputeOffer(PaymentSchedule schedule, const OfferFees& fees, const Locale& locale);

// The cumulative cost at a payment (a month, for monthly payments), and the
// same after the offer's last payment (the total paid).
Currency CumulativeCostAt(const Offer& offer, std::int32_t month);

// The payments an offer has made within `months` of its first payment: those
// dated before the first payment's day that many months later (month-end
// clamped); `months` itself for monthly payments.
std::int32_t PaymentsWithinMonths(const Offer& offer, std::int32_t months);

// The payments an offer has made within `days` of its first payment, that
// one included (the first payment is day 0).
std::int32_t PaymentsWithinDays(const Offer& offer, std::int32_t days);

// The payments an offer has made within `days` of its first payment, that
// one included (the first payment is day 0), and the cumulative cost after them.
std::int32_t PaymentsWithinDays(const Offer& offer, std::int32_t days);
Currency CumulativeCostAfterDays(const Offer& offer, std::int32_t days);

// What the offer has cost after `months` (5 years: 60) if the balance were
// repaid then: the cumulative cost after PaymentsWithinMonths less the
// opening balance, that is the fees and the interest so far. From the last
// payment on, the total cost.
Currency CostOverMonths(const Offer& offer, std::int32_t months);

// Which of two offers ends up costing less, and from when on its cumulative
// cost stays below the other's to the end of the longer term. Time counts in
// days from each offer's first payment; the costs are compared after each
// payment of either. Two monthly offers compare month by month, which is the same.
struct BreakEven {
  enum class Cheaper { kNeither, kFirst, kSecond };
  Cheaper cheaper = Cheaper::kNeither;  // kNeither: the same total at the end
  // The month that day falls in, the first payment's being month 1: 1 to the
  // longer term's months; 0 for kNeither. For monthly offers, the payment's number.
  std::int32_t from_month = 0;
  std::int32_t from_day = 0;  // days after the first payment; 0 for kNeither
};
BreakEven FindBreakEven(const Offer& first, const Offer& second);

}  // namespace veltrane
