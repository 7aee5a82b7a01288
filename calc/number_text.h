// The rate and the number of years: text to floating point, as the locale
// writes numbers (the grammar is in number_reader.h). Each result is the
// double nearest the decimal written; the single is that double narrowed.
//
//   ParseDouble("1,234.5", en_US) == 1234.5     ParseDouble("1.234,5", de_DE) == 1234.5
//   ParseDouble("6 %", en_US)        throws kNotANumber
//   ParseRate("0.9", en_US) == 0.9 (90 % a year)   ParseRate("0.9%", en_US) == 0.009 (0.9 %)
//   ParseRate("6%", en_US) == 6                    ParseRate("%150", tr_TR) == 150
//   ParseSingle("1.1", en_US) == 1.1f (1.10000002384185791015625)
#pragma once

#include <string_view>

#include "calc/error.h"
#include "calc/locale.h"
#include "calc/typed_rate.h"

namespace veltrane {

// Throws kEmpty, kNotANumber, or kOutOfRange beyond ±1.8e308. A number too
// small for a double reads as zero of its sign.
double ParseDouble(std::string_view text, const Locale& locale, Entry entry = Entry::kNone);

// An annual rate: as ParseDouble, and a percentage too ("6%", "6 %", or as
// the locale writes one), which is a percentage whatever its size. A
// percentage comes back as the number that means the same without its sign
// under the percentage rule (AnnualRateAsFraction in payment.h): itself
// where it is above 1 ("6%" is 6), else its decimal point moved two places
// to the left, exactly ("0.9%" is 0.009, "1%" is 0.01, "-5%" is -0.05). So
// whatever reads the rate as typed takes "0.9%" for 0.9 % a year.
double ParseRate(std::string_view text, const Locale& locale, Entry entry = Entry::kAnnualRate);

// The same rate with its decimal as typed: `value` is what ParseRate gives,
// `decimal` the number it is nearest, whose digits the percentage rule and
// the schedule's interest take (a percentage moved as ParseRate moves it:
// "0.9%" is 0.009).
struct RateAsRead {
  double value = 0;
  TypedRate decimal;
};
RateAsRead ReadRateAsTyped(std::string_view text, const Locale& locale, Entry entry = Entry::kAnnualRate);

// As ParseDouble, narrowed to 32 bits; kOutOfRange where that would be infinite (beyond ±3.4e38).
float ParseSingle(std::string_view text, const Locale& locale, Entry entry = Entry::kNone);

}  // namespace veltrane
