// ReadDate (the first payment typed) on any text, in each fuzz locale.
// Input: byte 0 picks the locale; bytes 1 to 4 are also taken as a date (a
// year, a month and a day, each brought into range); the rest is the text.
//
// Checked: a text gives a date of the calendar from the year 1 to 9999 or a
// CalculationError about the first payment date that keeps the text whole,
// nothing else; a date read, written as the locale writes it and in ISO
// 8601, reads back as itself; so does any date, written the locale's way.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/date.h"
#include "fuzz_locales.h"

namespace {

using veltrane::CalculationError;
using veltrane::Date;
using veltrane::Entry;
using veltrane::fuzzing::FuzzLocale;

[[noreturn]] void Fail(const FuzzLocale& locale, std::string_view text, const char* what) {
  std::fprintf(stderr, "%s: \"%.*s\": %s\n", locale.name, static_cast<int>(text.size()), text.data(), what);
  std::abort();
}

void CheckReadsBack(Date date, const FuzzLocale& locale) {
  for (const std::string& text :
       {veltrane::ShortDateText(date, locale.locale), veltrane::IsoDateText(date)}) {
    try {
      if (veltrane::ReadDate(text, locale.locale, Entry::kFirstPaymentDate) != date)
        Fail(locale, text, ("does not read back as " + veltrane::IsoDateText(date)).c_str());
    } catch (const CalculationError& error) {
      Fail(locale, text, error.what());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const FuzzLocale& locale = veltrane::fuzzing::PickLocale(data[0]);
  if (size >= 5) {
    const int year = 1 + static_cast<int>((data[1] | data[2] << 8) % veltrane::kLastYear);
    const int month = 1 + data[3] % 12;
    const int day = 1 + data[4] % veltrane::DaysInMonth(year, month);
    CheckReadsBack(
        {static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day)},
        locale);
  }
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    const Date read = veltrane::ReadDate(text, locale.locale, Entry::kFirstPaymentDate);
    if (!veltrane::IsValidDate(read.year, read.month, read.day)) Fail(locale, text, "read as no date");
    CheckReadsBack(read, locale);
  } catch (const CalculationError& error) {
    if (error.entry() != Entry::kFirstPaymentDate || error.text() != text)
      Fail(locale, text, "the error lost the text");
  }
  return 0;
}
