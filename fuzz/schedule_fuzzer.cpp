// ComputeSchedule on any terms. Input: byte 0 picks the locale the entries
// are typed in (bits 0-2) and the monetary locale, whose currency has 0, 2 or
// 3 digits (bits 3-4); bit 7 of byte 1 says how the rest gives the terms:
// clear, it is the amount, the rate and the years as text separated by
// newlines; set, it is their bits (8 bytes of count, 8 of double, 4 of float),
// which reach values no entry reads as, not-a-number among them.
//
// Checked: the terms give a schedule or a CalculationError, nothing else; and
// in a schedule every identity holds: payment = interest + principal, each
// balance is the one before less the principal, each interest is within half
// the smallest unit of the exact product and rounds a half away from zero,
// every row but the last pays the level payment and leaves a balance on the
// side of zero it started on, the last leaves exactly 0, the totals are the
// sums, and the CSV has a record a row.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "calc/schedule.h"
#include "fuzz_locales.h"

namespace {

using veltrane::CalculationError;
using veltrane::Currency;
using veltrane::LoanTerms;
using veltrane::Locale;
using veltrane::PaymentSchedule;

__extension__ using Wide = __int128;

[[noreturn]] void Fail(const char* what, const LoanTerms& terms, long long month = 0) {
  std::fprintf(stderr, "%s (month %lld): amount %s, rate %.17g, years %.9g\n", what, month,
               terms.amount.ToPlainDecimal().c_str(), terms.rate_as_typed, static_cast<double>(terms.years));
  std::abort();
}

std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

int Sign(Wide value) { return (value > 0) - (value < 0); }

// Whether `interest` is balance × rate rounded half away from zero to `unit`
// counts, where the scale allows an exact check in 128 bits.
bool InterestIsRounded(std::int64_t balance, double rate, std::int64_t interest, std::int64_t unit) {
  if (rate == 0 || balance == 0) return interest == 0;
  int exponent = 0;
  const double fraction = std::frexp(rate, &exponent);
  const auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 53));  // signed
  const int shift = 53 - exponent;  // rate = mantissa × 2^−shift
  if (shift < 0 || shift > 60) return true;  // beyond what this check can scale; the tests cover it
  const Wide exact = Wide{balance} * mantissa;          // the product × 2^shift
  const Wide rounded = Wide{interest} << shift;
  const Wide error = exact - rounded;                   // must be within half a unit
  const Wide limit = shift > 0 ? Wide{unit} << (shift - 1) : Wide{unit} / 2;  // half a unit, scaled
  if (error > limit || error < -limit) return false;
  // At exactly half a unit, away from zero: the rounded value is the larger in size.
  if (error == limit || error == -limit) return Sign(error) != Sign(exact);
  return true;
}

void Check(const PaymentSchedule& schedule, const LoanTerms& terms, const Locale& locale) {
  std::int64_t unit = 1;
  for (int i = schedule.currency_digits; i < 4; ++i) unit *= 10;
  const auto& rows = schedule.rows;
  if (rows.empty() || rows.size() > static_cast<std::size_t>(veltrane::kMostPayments)) Fail("row count", terms);
  // No more rows than months in the term, counted up to a whole one.
  if (static_cast<double>(rows.size()) > std::ceil(static_cast<double>(terms.years) * 12))
    Fail("more rows than months", terms);
  if (schedule.totals.payments != static_cast<std::int32_t>(rows.size())) Fail("payments total", terms);
  const double monthly_rate = schedule.annual_rate / 12 + 1 - 1;
  const int opening_sign = Sign(schedule.opening_balance.count());
  Wide balance = schedule.opening_balance.count(), paid = 0, interest = 0, principal = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const veltrane::ScheduleRow& row = rows[i];
    const long long month = row.month;
    if (row.month != static_cast<std::int32_t>(i + 1)) Fail("month numbering", terms, month);
    if (Wide{row.payment.count()} != Wide{row.interest.count()} + row.principal.count())
      Fail("payment is not interest plus principal", terms, month);
    if (Wide{row.balance.count()} != balance - row.principal.count()) Fail("balance not carried", terms, month);
    for (Currency figure : {row.payment, row.interest, row.principal, row.balance})
      if (figure.count() % unit != 0) Fail("a figure finer than the smallest unit", terms, month);
    if (!InterestIsRounded(static_cast<std::int64_t>(balance), monthly_rate, row.interest.count(), unit))
      Fail("interest is not the rounded product", terms, month);
    const bool last = i + 1 == rows.size();
    if (!last && row.payment != schedule.totals.level_payment) Fail("not the level payment", terms, month);
    if (!last && Sign(row.balance.count()) != opening_sign) Fail("went past zero without ending", terms, month);
    balance = row.balance.count();
    paid += row.payment.count();
    interest += row.interest.count();
    principal += row.principal.count();
  }
  if (balance != 0) Fail("the balance does not end at zero", terms);
  if (schedule.totals.last_payment != rows.back().payment) Fail("last payment total", terms);
  if (paid != schedule.totals.total_paid.count()) Fail("total paid", terms);
  if (interest != schedule.totals.total_interest.count()) Fail("total interest", terms);
  if (principal != schedule.totals.total_principal.count() || principal != schedule.opening_balance.count())
    Fail("total principal", terms);
  if (rows.size() > 1 &&
      veltrane::CurrencyText(rows.front().payment, locale) !=
          veltrane::CurrencyText(veltrane::MonthlyPayment(terms), locale))
    Fail("the level payment is not the payment's text", terms);

  const std::string csv = veltrane::ScheduleCsv(schedule);
  std::size_t records = 0;
  for (std::size_t at = 0; (at = csv.find("\r\n", at)) != std::string::npos; at += 2) ++records;
  if (records != rows.size() + 1) Fail("the CSV has not a record a row", terms);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Locale& locale = veltrane::fuzzing::MonetaryLocale(data[0] & 7, (data[0] >> 3) & 3);
  LoanTerms terms;
  if ((data[1] & 0x80) != 0) {
    if (size < 2 + 8 + 8 + 4) return 0;
    std::int64_t count = 0;
    std::memcpy(&count, data + 2, 8);
    terms.amount = Currency::FromCount(count);
    std::memcpy(&terms.rate_as_typed, data + 10, 8);
    std::memcpy(&terms.years, data + 18, 4);
  } else {
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string_view amount = NextLine(rest);
    const std::string_view rate = NextLine(rest);
    try {
      terms = veltrane::ReadLoanTerms(amount, rate, rest, locale);
    } catch (const CalculationError&) {
      return 0;  // the number readers have fuzzers of their own
    }
  }
  try {
    Check(veltrane::ComputeSchedule(terms, locale), terms, locale);
  } catch (const CalculationError& error) {
    if (std::strlen(error.what()) == 0) Fail("an error without a message", terms);
  }
  return 0;
}
