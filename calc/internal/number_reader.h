// Reading a number as a locale writes it. The grammar, for all three entries:
//
//   text     := blank* [sign] number blank*
//   number   := integer [decimal-separator digit*] | decimal-separator digit+
//   integer  := digit+                            written without grouping, or
//             | head (group-separator group)*     grouped as the locale groups:
//                                                 the last group holds the primary
//                                                 size, the others the secondary
//                                                 size, the head 1 up to that size
//                                                 and not starting with 0
//   sign     := ("+" | "-" | the locale's plus or minus sign) bidi-mark*
//   digit    := "0".."9" | the locale's own digits | its native system's digits
//   blank    := U+0020 U+0009 U+00A0 U+2007 U+202F, or a bidi-mark
//   bidi-mark := U+200E U+200F U+061C
//
// Full-width digits, plus, minus, full stop, comma and percent sign (U+FF10-FF19,
// U+FF0B, U+FF0D, U+FF0E, U+FF0C, U+FF05) read as their ASCII forms, in every locale.
//
// An ordinary space stands for a locale's no-break group separator, an
// apostrophe for a right single quotation mark. Where both separators are the
// Arabic ones (U+066B, U+066C: ar_EG, fa_IR, ps_AF), "." and "," read as them
// too. The loan amount may also be written as money, the way CurrencyText
// writes it:
//
//   money    := blank* affix-prefix number affix-suffix blank*
//
// with the monetary locale's positive or negative affixes ("$" and "-$" in
// en_US, " €" after the number in de_DE; blanks in and around them optional),
// the number then in the monetary locale's separators. A rate may also be
// written as a percentage, the way PercentText writes it or with "%" after it:
//
//   percent  := blank* affix-prefix number affix-suffix blank*
//             | blank* [sign] number blank* "%" blank*
//
// with the numeric locale's percent affixes, positive (where a sign may lead
// the number) or negative ("%" after the number in en_US, " %" in de_DE, "%"
// before it in tr_TR), "%" standing for the locale's own percent sign ("٪" in
// ar_EG), and in every locale with "%" after the number. Nothing else reads: no exponent, hex, "inf",
// "nan", other currency sign, parentheses, second sign or separator, nor
// anything after the number.
#pragma once

#include <string>
#include <string_view>

#include "calc/error.h"
#include "calc/locale.h"

namespace veltrane {

// A number taken apart: its sign and its ASCII digits around the decimal separator.
// "-1.234,5" in de_DE gives {true, "1234", "5"}; ",5" gives {false, "", "5"};
// "0,9 %" gives {false, "0", "9", true}.
struct DecimalDigits {
  bool negative = false;
  std::string integer;
  std::string fraction;
  bool percent_sign = false;  // written as a percentage
};

// The ASCII form of a full-width digit, sign, full stop, comma, solidus or
// percent sign, as an input method for Chinese or Japanese types them; any
// other character unchanged. Numbers and dates are read through it.
char32_t WithoutFullWidth(char32_t c);

// A plain number in the numeric locale; throws CalculationError naming `entry`,
// whose message says which character stops the reading, where, and why.
DecimalDigits ReadPlainNumber(std::string_view text, const Locale& locale, Entry entry);

// A plain number, or money in the monetary locale's format.
DecimalDigits ReadAmount(std::string_view text, const Locale& locale, Entry entry);

// A plain number, or a percentage.
DecimalDigits ReadRate(std::string_view text, const Locale& locale, Entry entry);

// Whether the readers take `text` for an empty entry (kEmpty): nothing but
// blanks (spaces, no-break spaces, tabs, direction marks), or nothing at all.
bool HoldsNothing(std::string_view text);

}  // namespace veltrane
