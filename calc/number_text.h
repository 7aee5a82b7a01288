// The rate and the number of years: text to floating point, as the locale
// writes numbers (the grammar is in number_reader.h). Each result is the
// double nearest the decimal written; the single is that double narrowed.
//
//   ParseDouble("1,234.5", en_US) == 1234.5     ParseDouble("1.234,5", de_DE) == 1234.5
//   ParseDouble("6 %", en_US)        throws kNotANumber
//   ParseRate("0.9%", en_US) == {0.9, true}      ParseRate("%6", tr_TR) == {6, true}
//   ParseRate("0.9", en_US) == {0.9, false}
//   ParseSingle("1.1", en_US) == 1.1f (1.10000002384185791015625)
#pragma once

#include <string_view>

#include "calc/error.h"
#include "calc/locale.h"

namespace veltrane {

// Throws kEmpty, kNotANumber, or kOutOfRange beyond ±1.8e308. A number too
// small for a double reads as zero of its sign.
double ParseDouble(std::string_view text, const Locale& locale, Entry entry = Entry::kNone);

// An annual rate as typed: the number, and whether a percent sign made it a
// percentage whatever its size (AnnualRateAsFraction in payment.h).
struct TypedRate {
  double number = 0;
  bool percent_sign = false;
};

// As ParseDouble, and a percentage too: "6%", "6 %", or as the locale writes one.
TypedRate ParseRate(std::string_view text, const Locale& locale, Entry entry = Entry::kAnnualRate);

// As ParseDouble, narrowed to 32 bits; kOutOfRange where that would be infinite (beyond ±3.4e38).
float ParseSingle(std::string_view text, const Locale& locale, Entry entry = Entry::kNone);

}  // namespace veltrane
