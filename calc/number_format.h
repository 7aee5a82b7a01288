// Numbers written as the numeric locale writes them: percentages, counts and
// years, for the texts that say how the entries were read and for the
// schedule's rows and summary.
//
//   PercentText(0.06, en_US) == "6%"          PercentText(0.9, de_DE) == "90 %" (a no-break space)
//   StatedRateText(0.0622641, en_US) == "6.226%"
//   CountText(12000, en_US) == "12,000"       CountText(360, ar_EG) == "٣٦٠"
//   YearsText(1.1f, en_US) == "1.1"
#pragma once

#include <cstdint>
#include <string>

#include "calc/locale.h"

namespace veltrane {

// A fraction as the numeric locale writes a percentage, with as many decimals
// as it needs up to 15 significant digits, so that 6.1 ÷ 100 shows as "6.1%".
std::string PercentText(double fraction, const Locale& locale);

// A rate as annual percentage rates are stated: a percentage with three
// decimals, "6.226%" (en_US), "6,226 %" (de_DE).
std::string StatedRateText(double fraction, const Locale& locale);

// A whole number as the numeric locale writes it, grouped.
std::string CountText(std::int64_t count, const Locale& locale);

// A number of years as the numeric locale writes it, to the shortest decimal
// that reads back to the same 32-bit value: 1.1f gives "1.1", not 1.10000002.
std::string YearsText(float years, const Locale& locale);

}  // namespace veltrane
