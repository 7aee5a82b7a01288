// ComputeMonthlyPayment on any three entries. Input: byte 0 picks the locale
// the entries are typed in (bits 0-2) and a second locale (bits 3-5); byte 1
// picks how the numbers are written in the second; the rest is the amount,
// the rate and the years, separated by newlines.
//
// Checked: the entries give a money text or a CalculationError, nothing else;
// for ordinary loans (rates from 0.01 % to 100 % a year, up to 1,200 monthly
// payments, amounts from 1 to 10^11) the text reads back as money to the
// annuity computed another way, in long double through log1p and expm1,
// within half the currency's smallest unit; and the same numbers written in
// the second locale give the same payment, or the same error for the same entry.
#include <array>
#include <charconv>
#include <cmath>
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

// The value of `c` as a digit in any of the systems `symbols` reads (ASCII,
// full width, the locale's own and its native ones); -1 for no digit.
int DigitValue(char32_t c, const veltrane::NumberSymbols& symbols) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  if (c >= 0xFF10 && c <= 0xFF19) return static_cast<int>(c - 0xFF10);
  for (int i = 0; i < 10; ++i)
    if (c == symbols.digits[static_cast<std::size_t>(i)] ||
        c == symbols.native_digits[static_cast<std::size_t>(i)])
      return i;
  return -1;
}

// Whether a rate text whose double is exactly 1 writes a decimal above 1:
// its digits, leading zeros left out, are a 1 with a digit other than 0 after
// it ("1.00000000000000001"); "0.99999999999999999999" and "1.000" are not.
bool TextAboveOne(std::string_view text, const veltrane::NumberSymbols& symbols) {
  bool leading = true;
  bool after_one = false;
  for (std::size_t i = 0; i < text.size();) {
    // One UTF-8 sequence; the text was read, so it is well formed.
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    const int digit = DigitValue(c, symbols);
    if (digit < 0 || (leading && digit == 0)) continue;
    if (leading) {
      if (digit != 1) return false;
      leading = false;
      after_one = true;
    } else if (after_one && digit != 0) {
      return true;
    }
  }
  return false;
}

// The payment of ordinary terms, in counts of 1/10,000, computed apart from
// the payment formula's steps; nullopt for terms outside the ordinary.
// `rate_text` is the rate as typed in `symbols`' locale; empty where the terms
// were never text.
std::optional<long double> ReferenceCounts(const LoanTerms& terms, std::string_view rate_text,
                                           const veltrane::NumberSymbols& symbols) {
  // A rate above 1 is a percentage, decided on the rate as typed: the double
  // of "1.0000000000000001" is 1, so there the text's digits decide.
  const bool percentage = terms.rate_as_typed == 1 && !rate_text.empty() ? TextAboveOne(rate_text, symbols)
                                                                         : terms.rate_as_typed > 1;
  const long double annual = percentage ? terms.rate_as_typed / 100.0L : terms.rate_as_typed;
  const long double payments = static_cast<long double>(terms.years) * 12;
  const long double amount = static_cast<long double>(terms.amount.count()) / Currency::kCountsPerUnit;
  if (!(annual >= 1e-4L && annual <= 1 && payments >= 1 && payments <= 1200)) return std::nullopt;
  if (!(std::fabs(amount) >= 1 && std::fabs(amount) <= 1e11L)) return std::nullopt;
  const long double monthly = annual / 12;
  return amount * monthly / -std::expm1(-payments * std::log1p(monthly)) * Currency::kCountsPerUnit;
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
  try {
    shown = veltrane::ComputeMonthlyPayment(amount, rate, years, typed_in.locale);
  } catch (const CalculationError& error) {
    if (*error.what() == '\0') Fail("an error without a message", typed_in.name);
  }

  LoanTerms terms;
  try {
    terms = veltrane::ReadLoanTerms(amount, rate, years, typed_in.locale);
  } catch (const CalculationError& error) {
    if (shown) Fail("entries that do not read gave a payment", typed_in.name);
    return 0;
  }

  if (const std::optional<long double> expected =
          ReferenceCounts(terms, rate, typed_in.locale.number_symbols())) {
    if (!shown) Fail("an ordinary loan gave no payment", terms.amount.ToPlainDecimal());
    Currency read_back;
    try {
      read_back = veltrane::ParseCurrency(*shown, typed_in.locale);
    } catch (const CalculationError& error) {
      Fail("the payment's text does not read back as money", *shown + ": " + error.what());
    }
    long double unit = 1;
    for (int i = typed_in.currency_digits; i < 4; ++i) unit *= 10;
    const long double allowed = unit / 2 + 0.5L + 1e-11L * std::fabs(*expected);
    if (!(std::fabs(static_cast<long double>(read_back.count()) - *expected) <= allowed))
      Fail("the payment is not the annuity's",
           *shown + " for " + terms.amount.ToPlainDecimal() + " at " + ShortestFixed(terms.rate_as_typed) +
               " over " + ShortestFixed(terms.years) + " years, expected about " +
               std::to_string(static_cast<double>(*expected / Currency::kCountsPerUnit)));
  }

  const Outcome payment = PaymentOf(terms);
  const veltrane::NumberSymbols& symbols = other.locale.number_symbols();
  const std::string other_amount =
      veltrane::fuzzing::WriteInLocale(terms.amount.ToPlainDecimal(), symbols, style);
  // The rate's double, or where that is 1 and the text above it, the least
  // 17-digit decimal above 1, which reads as a percentage again.
  const bool above_one = terms.rate_as_typed == 1 && TextAboveOne(rate, typed_in.locale.number_symbols());
  const std::string other_rate = veltrane::fuzzing::WriteInLocale(
      above_one ? std::string("1.0000000000000001") : ShortestFixed(terms.rate_as_typed), symbols, style);
  const std::string other_years =
      veltrane::fuzzing::WriteInLocale(ShortestFixed(terms.years), symbols, style);
  Outcome in_other;
  try {
    in_other = PaymentOf(veltrane::ReadLoanTerms(other_amount, other_rate, other_years, other.locale));
  } catch (const CalculationError& error) {
    Fail("the numbers do not read in the other locale", std::string(other.name) + " \"" + other_amount +
                                                            "\" \"" + other_rate + "\" \"" + other_years +
                                                            "\": " + error.what());
  }
  if (!(in_other == payment))
    Fail("the same numbers give another payment",
         std::string(typed_in.name) + ": " + Describe(payment) + ", " + other.name + " \"" + other_amount +
             "\" \"" + other_rate + "\" \"" + other_years + "\": " + Describe(in_other));
  return 0;
}
