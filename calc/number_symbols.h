// How one locale writes numbers and money, as plain data read once from ICU.
#pragma once

#include <array>
#include <string>

namespace veltrane {

// The pieces of a written number. Bidirectional marks (U+200E, U+200F, U+061C)
// are left out of every piece: the reader skips them wherever it skips blanks.
struct NumberSymbols {
  std::u32string decimal_separator;  // "." in en_US, "," in de_DE, "٫" in ar_EG
  std::u32string group_separator;    // "," in en_US, U+202F in fr_FR
  std::u32string minus_sign;         // the locale's own; "-" is always read too
  std::u32string plus_sign;
  std::array<char32_t, 10> digits;         // the locale's 0 to 9; ASCII is always read too
  std::array<char32_t, 10> native_digits;  // those of its native numbering system, also read:
                                           // Devanagari in hi_IN, whose default is ASCII
  int primary_group = 0;                   // digits in the group nearest the separator; 0: no grouping
  int secondary_group = 0;                 // digits in each group further left (2 in en_IN)
};

// What a formatter writes around the digits of a positive and of a negative
// number, bidirectional marks left out. Money as CurrencyText writes it:
// en_US "$" "" and "-$" "", de_DE "" " €" and "-" " €"; percentages as
// PercentText writes them: en_US "" "%" and "-" "%", tr_TR "%" "" and "-%" "".
struct Affixes {
  std::u32string positive_prefix, positive_suffix;
  std::u32string negative_prefix, negative_suffix;
};

// True for the invisible marks that order right-to-left text.
constexpr bool IsBidiMark(char32_t c) { return c == 0x200E || c == 0x200F || c == 0x061C; }

}  // namespace veltrane
