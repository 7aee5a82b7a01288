// ComputeOffer on any terms and fees. Input: byte 0 picks the locale the
// entries are typed in (bits 0-2) and the monetary locale, whose currency has
// 0, 2 or 3 digits (bits 3-4); bit 7 of byte 1 says how the rest gives the
// offer: clear, it is the amount, the rate, the years, the upfront fee and the
// monthly fee as text separated by newlines; set, it is their bits (8 bytes of
// count, 8 of double, 4 of float, 8 and 8 of count), which reach fees below 0
// and values no entry reads as.
//
// Checked: an offer or a CalculationError, nothing else. In an offer, its
// payments with their fee, discounted at the monthly rate found (here by
// Horner's rule backwards from the last payment, unlike the code's forward
// powers), are worth the amount financed within the currency's smallest unit,
// or within what the rate's last bit moves that worth by where that is more,
// and so are they at the APR's twelfth; the totals and the cost month by
// month are the sums of its cash flows, and the total cost is its interest and
// fees.
// A refusal for want of a rate holds: the amount financed is 0 or less, or a
// payment is below 0, or the payments are worth it even at 1,000 % a month.
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "calc/internal/minor_unit.h"
#include "calc/offer.h"
#include "fuzz_locales.h"

namespace {

using veltrane::CalculationError;
using veltrane::Currency;
using veltrane::ErrorCode;
using veltrane::OfferTerms;

[[noreturn]] void Fail(const char* what, const OfferTerms& terms) {
  std::fprintf(stderr, "%s: amount %s, rate %.17g, years %.9g, upfront fee %s, monthly fee %s\n", what,
               terms.loan.amount.ToPlainDecimal().c_str(), terms.loan.rate_as_typed,
               static_cast<double>(terms.loan.years), terms.fees.upfront.ToPlainDecimal().c_str(),
               terms.fees.monthly.ToPlainDecimal().c_str());
  std::abort();
}

// The payments with their monthly fee, as counts.
std::vector<long double> CashPayments(const veltrane::PaymentSchedule& schedule, Currency monthly_fee) {
  std::vector<long double> payments;
  for (const veltrane::ScheduleRow& row : schedule.rows)
    payments.push_back(static_cast<long double>(row.payment.count()) +
                       static_cast<long double>(monthly_fee.count()));
  return payments;
}

// Σ payment_k ÷ (1 + rate)^k, from the last payment back.
long double Worth(const std::vector<long double>& payments, long double rate) {
  long double worth = 0;
  for (auto payment = payments.rbegin(); payment != payments.rend(); ++payment)
    worth = (worth + *payment) / (1 + rate);
  return worth;
}

void CheckOffer(const veltrane::Offer& offer, const OfferTerms& terms) {
  const veltrane::PaymentSchedule& schedule = offer.schedule;
  const std::int64_t unit = veltrane::CountsPerMinorUnit(schedule.currency_digits);
  const std::vector<long double> payments = CashPayments(schedule, offer.fees.monthly);
  const long double rate = offer.monthly_rate;
  if (!(rate > -1 && rate < 10)) Fail("a rate outside (-100 %, 1,000 %)", terms);

  const long double financed = static_cast<long double>(offer.amount_financed.count());
  // What no rate held in `Rate` can do better than: the worth's change over
  // the rate's neighbours, and the rounding of a sum of this many terms.
  const auto worth_within_reach = [&](auto monthly, auto lowest, auto highest) {
    const long double worth = Worth(payments, monthly);
    const long double below = Worth(payments, std::nextafter(monthly, lowest));
    const long double above = Worth(payments, std::nextafter(monthly, highest));
    const long double tolerance = static_cast<long double>(unit) + std::fabs(below - above) +
                                  4 * static_cast<long double>(payments.size()) * LDBL_EPSILON * worth;
    if (std::fabs(worth - financed) <= tolerance) return true;
    std::fprintf(stderr, "worth %.6Lf, financed %.6Lf, rate %.21Lg\n", worth, financed,
                 static_cast<long double>(monthly));
    return false;
  };
  if (!worth_within_reach(rate, -1.0L, 10.0L))
    Fail("the payments discounted at the rate are not worth the amount financed", terms);
  // The APR read back as a monthly rate, its twelfth, discounts them to the
  // same worth, as far as a double's neighbours of the APR allow.
  const double apr_month = offer.apr / 12;
  // (A rate a hair below 1,000 % may make an APR of 12 × 1,000 % in a double.)
  if (!(apr_month >= -1 && apr_month <= 10)) Fail("an APR beyond 12 × (-100 %, 1,000 %)", terms);
  if (apr_month > -1 && !worth_within_reach(apr_month, -1.0, 10.0))
    Fail("the payments discounted at the APR's twelfth are not worth the amount financed", terms);

  if (offer.amount_financed.count() != schedule.opening_balance.count() - offer.fees.upfront.count())
    Fail("amount financed", terms);
  if (offer.cumulative_cost.size() != schedule.rows.size() + 1) Fail("a cumulative cost a month", terms);
  std::int64_t paid = offer.fees.upfront.count();
  if (offer.cumulative_cost.front().count() != paid + schedule.opening_balance.count())
    Fail("cost at month 0", terms);
  for (std::size_t k = 0; k < schedule.rows.size(); ++k) {
    paid +=
        schedule.rows[k].payment.count() + offer.fees.monthly.count();  // within range: the offer was made
    if (offer.cumulative_cost[k + 1].count() != paid + schedule.rows[k].balance.count())
      Fail("cost so far", terms);
  }
  if (offer.total_paid.count() != paid) Fail("total paid", terms);
  // The cost beyond the amount: the interest of every month and every fee.
  std::int64_t interest = 0;
  for (const veltrane::ScheduleRow& row : schedule.rows) interest += row.interest.count();
  if (offer.total_cost.count() !=
      interest + offer.fees.upfront.count() +
          static_cast<std::int64_t>(schedule.rows.size()) * offer.fees.monthly.count())
    Fail("total cost", terms);
  if (!(std::fabs(offer.aprc - (std::pow(static_cast<double>(1 + rate), 12) - 1)) <=
        1e-9 * (1 + std::fabs(offer.aprc))))
    Fail("the APRC is not the rate compounded", terms);
}

// The refusals that say no rate fits must be right.
void CheckRefusal(const CalculationError& error, const OfferTerms& terms, const veltrane::Locale& locale) {
  if (std::strlen(error.what()) == 0) Fail("an error without a message", terms);
  if (error.code() != ErrorCode::kNothingFinanced && error.code() != ErrorCode::kNoRateInRange) return;
  veltrane::PaymentSchedule schedule;
  try {
    schedule = veltrane::ComputeSchedule(terms.loan, locale, veltrane::Date());
  } catch (const CalculationError&) {
    Fail("refused for want of a rate where the loan has no schedule", terms);
  }
  const std::int64_t unit = veltrane::CountsPerMinorUnit(schedule.currency_digits);
  const auto upfront = veltrane::RoundToMinorUnit(terms.fees.upfront, unit);
  const auto monthly = veltrane::RoundToMinorUnit(terms.fees.monthly, unit);
  if (!upfront || !monthly) Fail("refused for want of a rate where a fee is beyond the range", terms);
  const long double financed =
      static_cast<long double>(schedule.opening_balance.count()) - static_cast<long double>(upfront->count());
  if (error.code() == ErrorCode::kNothingFinanced) {
    if (financed > 0) Fail("refused as lending nothing where it lends something", terms);
    return;
  }
  const std::vector<long double> payments = CashPayments(schedule, *monthly);
  bool below_zero = false, all_zero = true;
  for (const long double payment : payments)
    below_zero = below_zero || payment < 0, all_zero = all_zero && payment == 0;
  if (!below_zero && !all_zero && Worth(payments, 10) < financed * (1 - 1e-15L))
    Fail("refused for want of a rate where one lies below 1,000 %", terms);
}

// Up to five newline-separated fields; the last takes the rest.
std::array<std::string_view, 5> Fields(std::string_view text) {
  std::array<std::string_view, 5> fields{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t end = i + 1 < fields.size() ? text.find('\n') : std::string_view::npos;
    fields[i] = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const veltrane::Locale& locale = veltrane::fuzzing::MonetaryLocale(data[0] & 7, (data[0] >> 3) & 3);
  OfferTerms terms;
  if ((data[1] & 0x80) != 0) {
    if (size < 2 + 8 + 8 + 4 + 8 + 8) return 0;
    std::int64_t count = 0, upfront = 0, monthly = 0;
    std::memcpy(&count, data + 2, 8);
    std::memcpy(&terms.loan.rate_as_typed, data + 10, 8);
    std::memcpy(&terms.loan.years, data + 18, 4);
    std::memcpy(&upfront, data + 22, 8);
    std::memcpy(&monthly, data + 30, 8);
    terms.loan.amount = Currency::FromCount(count);
    terms.fees = {Currency::FromCount(upfront), Currency::FromCount(monthly)};
  } else {
    const auto fields = Fields(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
    try {
      terms = veltrane::ReadOfferTerms(fields[0], fields[1], fields[2], fields[3], fields[4], locale);
    } catch (const CalculationError& error) {
      if (std::strlen(error.what()) == 0) Fail("an error without a message", terms);
      return 0;  // the number readers have fuzzers of their own
    }
  }
  try {
    CheckOffer(veltrane::ComputeOffer(terms, locale), terms);
  } catch (const CalculationError& error) {
    CheckRefusal(error, terms, locale);
  }
  return 0;
}
