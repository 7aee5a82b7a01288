// ComputeMonthlyPayment on any three entries. Input: byte 0 picks the locale
// the entries are typed in (bits 0-2) and a second locale (bits 3-5); byte 1
// picks how the numbers are written in the second; the rest is the amount,
// the rate and the years, separated by newlines.
//
// Checked: the entries give a money text or a CalculationError, nothing else;
// the text is the payment of the entries as read, in the locale's money; and
// the same numbers written in the second locale (a percent sign kept) give
// the same payment, or the same error for the same entry.
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "calc/payment.h"
#include "fuzz_locales.h"

namespace {

using veltrane::CalculationError;
using veltrane::Currency;
using veltrane::LoanTerms;
using veltrane::fuzzing::FuzzLocale;
using veltrane::fuzzing::ShortestFixed;

// A payment, or the error the entries give instead.
struct Outcome {
  std::optional<Currency> payment;
  veltrane::ErrorCode code{};
  veltrane::Entry entry{};

  bool operator==(const Outcome&) const = default;
};

Outcome PaymentOf(const LoanTerms& terms) {
  try {
    return {veltrane::MonthlyPayment(terms)};
  } catch (const CalculationError& error) {
    return {std::nullopt, error.code(), error.entry()};
  }
}

std::string Describe(const Outcome& outcome) {
  if (outcome.payment) return outcome.payment->ToPlainDecimal();
  return "error " + std::to_string(static_cast<int>(outcome.code)) + " for entry " +
         std::to_string(static_cast<int>(outcome.entry));
}

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const FuzzLocale& typed_in = veltrane::fuzzing::PickLocale(data[0] & 7);
  const FuzzLocale& other = veltrane::fuzzing::PickLocale(static_cast<std::uint8_t>((data[0] >> 3) & 7));
  const auto style = veltrane::fuzzing::WritingStyle::FromBits(data[1]);
  std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::string_view amount = NextLine(rest);
  const std::string_view rate = NextLine(rest);
  const std::string_view years = rest;

  std::optional<std::string> shown;
  Outcome whole;
  try {
    shown = veltrane::ComputeMonthlyPayment(amount, rate, years, typed_in.locale);
  } catch (const CalculationError& error) {
    whole = {std::nullopt, error.code(), error.entry()};
  }

  LoanTerms terms;
  try {
    terms = veltrane::ReadLoanTerms(amount, rate, years, typed_in.locale);
  } catch (const CalculationError& error) {
    if (shown || whole.code != error.code() || whole.entry != error.entry())
      Fail("an entry that does not read gave another outcome", typed_in.name);
    return 0;
  }

  const Outcome payment = PaymentOf(terms);
  if (payment.payment) {
    if (!shown || *shown != veltrane::CurrencyText(*payment.payment, typed_in.locale))
      Fail("the text is not the payment's money text", Describe(payment));
  } else if (shown || !(whole == payment)) {
    Fail("the payment failed, the computation did not fail alike", Describe(payment));
  }

  const veltrane::NumberSymbols& symbols = other.locale.number_symbols();
  const std::string other_amount =
      veltrane::fuzzing::WriteInLocale(terms.amount.ToPlainDecimal(), symbols, style);
  // A rate typed with a percent sign keeps it, so that it means the same.
  const std::string other_rate =
      veltrane::fuzzing::WriteInLocale(ShortestFixed(terms.rate_as_typed), symbols, style) +
      (terms.rate_has_percent_sign ? "%" : "");
  const std::string other_years = veltrane::fuzzing::WriteInLocale(ShortestFixed(terms.years), symbols, style);
  Outcome in_other;
  try {
    in_other = PaymentOf(veltrane::ReadLoanTerms(other_amount, other_rate, other_years, other.locale));
  } catch (const CalculationError& error) {
    Fail("the numbers do not read in the other locale",
         std::string(other.name) + " \"" + other_amount + "\" \"" + other_rate + "\" \"" + other_years + "\": " +
             error.what());
  }
  if (!(in_other == payment))
    Fail("the same numbers give another payment",
         std::string(typed_in.name) + ": " + Describe(payment) + ", " + other.name + " \"" + other_amount +
             "\" \"" + other_rate + "\" \"" + other_years + "\": " + Describe(in_other));
  return 0;
}
