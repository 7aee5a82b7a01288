// Random texts for the window's entries, from a fixed seed: numbers as the
// locale writes them, money, long pastes, other scripts, control characters,
// lone surrogates and blanks of every kind. Some read as numbers, most do not;
// which is which is for the core to say, not for this maker.
#pragma once

#include <cstdint>
#include <random>

#include <QString>

#include "calc/locale.h"

namespace veltrane::ui::testing {

enum class TextKind {
  kEmpty,
  kPlainNumber,    // digits, sign and decimal separator in the locale's symbols
  kGroupedNumber,  // grouped as the locale groups, or nearly so
  kMoney,          // the locale's money text for a random amount
  kLongPaste,      // 32,767 characters or more, as pasted from elsewhere
  kOtherScript,    // Arabic, Devanagari, CJK digits and letters, emoji
  kControl,        // C0 and C1 controls, bidirectional and zero-width marks among digits
  kLoneSurrogate,  // an unpaired UTF-16 surrogate among digits
  kWhitespace,     // blanks of every kind, alone or around a number
  kAsciiJunk,      // exponents, hex, "inf", percent signs, parentheses and the like
};
inline constexpr int kTextKindCount = 10;

const char* TextKindName(TextKind kind);

class EntryTextMaker {
 public:
  EntryTextMaker(const Locale& locale, std::uint32_t seed);

  // Any kind, long pastes rarely.
  TextKind AnyKind();
  QString Make(TextKind kind);

  // Entries a person would type for an ordinary loan: they compute.
  QString OrdinaryAmount();
  QString OrdinaryRate();
  QString OrdinaryYears();

  // A number from 0 to n - 1, and true with probability `percent` / 100.
  int Below(int n);
  bool Chance(int percent);

 private:
  QString Digits(int count, bool native);
  QString Number(std::int64_t integer, int fraction_digits, bool grouped);
  QString Grouped(const QString& digits, bool regular);
  QString FromPool(int count);
  QString LongPaste();
  QString Blanks(int count);

  const Locale& locale_;
  std::mt19937 random_;
};

}  // namespace veltrane::ui::testing
