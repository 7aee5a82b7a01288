#include "calc/error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calc/messages.h"
#include "calc/payment.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using ::testing::HasSubstr;
using testing::TestLocale;

// Gives "no error" when the payment is computed. None of the expected fragments occurs in those
// words, so an entry that reads by mistake fails its test. An exception of another type passes
// through and fails the test as well.
std::string MessageFor(const char* amount, const char* rate, const char* years, const char* locale) {
  try {
    ComputeMonthlyPayment(amount, rate, years, TestLocale(locale));
  } catch (const CalculationError& error) {
    return error.what();
  }
  return "no error";
}

TEST(ErrorMessage, NamesTheEntryTheTextAndTheLocalesSeparators) {
  // Comparing the whole sentence fixes the order of its parts: entry, typed text, place of the
  // fault, then the locale's rules. In "12a4" the 1 and 2 read, so the fault is "a", character 3.
  EXPECT_EQ(
      MessageFor("100000", "12a4", "30", "en_US"),
      "The annual rate \u201C\u206812a4\u2069\u201D cannot be read from \u201C\u2068a\u2069\u201D, the 3rd "
      "character: this locale writes the decimal separator as \u201C.\u201D (full stop) and may group the "
      "digits before it with \u201C,\u201D (comma), and takes a percent sign as in "
      "\u201C\u20686%\u2069\u201D "
      "but no exponent or currency sign.");
  // Years take no percent sign, unlike the rate above, so here the sign is listed among what is
  // refused.
  EXPECT_THAT(MessageFor("100000", "6", "30 years", "en_US"),
              HasSubstr("(comma), and takes no exponent, percent sign or currency sign."));
  // An amount may carry the locale's own currency sign, but the euro is not the one of en_US,
  // hence "other than the locale's".
  EXPECT_THAT(MessageFor("5 \u20AC", "6", "30", "en_US"),
              HasSubstr("percent sign or currency sign other than the locale's."));
  // In de_DE the dot groups digits, and the single 5 after it is no group of three, so the text is
  // refused instead of being taken as 1.5 or 15.
  EXPECT_THAT(MessageFor("1.5", "6", "30", "de_DE"),
              HasSubstr("The loan amount \u201C\u20681.5\u2069\u201D cannot"));
  EXPECT_THAT(MessageFor("1.5", "6", "30", "de_DE"), HasSubstr("decimal separator as \u201C,\u201D (comma)"));
  EXPECT_THAT(MessageFor("", "6", "30", "en_US"), HasSubstr("The loan amount is empty."));
  // A lone space counts as empty, just like no text at all.
  EXPECT_THAT(MessageFor("1", "6", " ", "en_US"), HasSubstr("The number of years is empty."));
  // Amounts are 64-bit counts of ten-thousandths: 10^15 × 10,000 = 10^19, above the limit of about
  // 9.22 × 10^18.
  EXPECT_THAT(MessageFor("1000000000000000", "6", "30", "en_US"), HasSubstr("outside the range of amounts"));
  EXPECT_THAT(MessageFor("100000", "6", "0", "en_US"),
              HasSubstr("the number of years makes a term of 0 months"));
  // A rate not above 1 is a fraction, so -12 a year is -1 a month and the monthly growth factor 1
  // + rate is 0.
  EXPECT_THAT(MessageFor("100000", "-12", "30", "en_US"),
              HasSubstr("with this annual rate the calculation divides"));
  // Here the rate is -1.5 a month and the growth factor -0.5. Over 1000.25 years, or 12,003
  // months, its power lies far outside what a double can hold.
  EXPECT_THAT(
      MessageFor("100000", "-18", "1000.25", "en_US"),
      HasSubstr("Check that the number of years is not 0 and that the rate is not an extreme value."));
  // The amount is the largest whole one that fits. At 1 % a month over 0.12 months the payment is
  // about 8.38 times the loan, so the result overflows although every entry reads.
  EXPECT_THAT(MessageFor("922337203685477", "12", "0.01", "en_US"),
              HasSubstr("The monthly payment comes to about 7.72912312434382e+15, too large to show"));
}

// Where a text stops reading, and why: the character, its place counted from
// 1 in characters (not bytes), and what is wrong there.
TEST(ErrorMessage, SaysWhichCharacterStopsTheReading) {
  struct Row {
    const char* amount;
    const char* rate;
    const char* locale;
    const char* says;
  };
  // The rows cover ordinals that are easy to get wrong (11th, 12th, 22nd) and places after
  // multi-byte characters. A grouping fault points at the separator beside the wrong group: in
  // "1,234,56" that is the second comma, character 6. Text without digits has no place to name.
  const Row rows[] = {
      {"12a4", "6", "en_US", "cannot be read from \u201C\u2068a\u2069\u201D, the 3rd character: this locale"},
      {"\u20AC1a", "6", "en_US", "cannot be read from \u201C\u2068\u20AC\u2069\u201D, the 1st character"},
      {"1234567890a", "6", "en_US", "from \u201C\u2068a\u2069\u201D, the 11th character"},
      {"12345678901a", "6", "en_US", "the 12th character"},
      {"123456789012345678901a", "6", "en_US", "the 22nd character"},
      {"100000", "0,065", "en_US",
       "cannot be read from \u201C\u2068,\u2069\u201D, the 2nd character: a number whose digits start with 0 "
       "takes no group separator; this locale writes the decimal separator as \u201C.\u201D (full stop)"},
      {"100000", "0.065", "de_DE", "the 2nd character: a number whose digits start with 0 takes no group"},
      {"$0,250", "6", "en_US",
       "the 3rd character: a number whose digits start with 0 takes no group separator; "
       "as money, this locale"},
      {"1,2345,678", "6", "en_US", "the 2nd character: the digits around it are not grouped as this locale"},
      {"1234,567", "6", "en_US", "the 5th character: the digits around it are not grouped"},
      {"1,234,56", "6", "en_US", "the 6th character: the digits around it are not grouped"},
      {"1,,234", "6", "en_US", "the 3rd character: this locale"},
      {"1\xFF", "6", "en_US",
       "cannot be read from \u201C\u2068\uFFFD\u2069\u201D, the 2nd character: these bytes "
       "are not UTF-8 text."},
      {"-", "6", "en_US", "The loan amount \u201C\u2068-\u2069\u201D has no digits: this locale"},
      {"$", "6", "en_US",
       "has no digits: as money, this locale writes the decimal separator as \u201C.\u201D (full stop)"},
      // A money form that fails is explained with the money symbols, not the numbers'.
      {"1 234,50 CHF", "6", "fr_CH",
       "the 6th character: as money, this locale writes the decimal separator as \u201C.\u201D (full stop)"},
      {"\u20AC 1 234,50", "6", "de_AT",
       "the 4th character: as money, this locale writes the decimal separator as \u201C,\u201D (comma) and "
       "may "
       "group the digits before it with \u201C.\u201D (full stop)"},
  };
  // The years are a valid 30 in each row, so the message can come from the amount or the rate
  // alone.
  for (const Row& row : rows)
    EXPECT_THAT(MessageFor(row.amount, row.rate, "30", row.locale), HasSubstr(row.says));
}

// Each separator is named in words as well: a screen reader at its default
// punctuation level says nothing for a bare "." or ",", and a no-break space
// does not show. Where "." and "," read for the Arabic separators, the
// message says so.
TEST(ErrorMessage, NamesEachSeparatorInWords) {
  // Rows with "or" are locales whose own separators are the Arabic ones. ar_MA writes ASCII
  // separators, so its message names one of each.
  const std::pair<const char*, const char*> rows[] = {
      {"en_US",
       "as \u201C.\u201D (full stop) and may group the digits before it with \u201C,\u201D (comma),"},
      {"de_DE",
       "as \u201C,\u201D (comma) and may group the digits before it with \u201C.\u201D (full stop),"},
      {"fr_FR",
       "as \u201C,\u201D (comma) and may group the digits before it with \u201C\u202F\u201D (narrow no-break "
       "space),"},
      {"sv_SE", "with \u201C\u00A0\u201D (no-break space),"},
      {"de_CH", "with \u201C\u2019\u201D (right single quotation mark),"},
      {"ar_EG",
       "as \u201C\u066B\u201D (Arabic decimal separator) or \u201C.\u201D (full stop) and may group the "
       "digits "
       "before it with \u201C\u066C\u201D (Arabic thousands separator) or \u201C,\u201D (comma),"},
      {"fa_IR", "(Arabic decimal separator) or \u201C.\u201D (full stop) and may group"},
      {"ar_MA",
       "as \u201C,\u201D (comma) and may group the digits before it with \u201C.\u201D (full stop),"},
  };
  // The "x" after a digit stops the reading in every locale, and without a currency sign the
  // number separators are named, not the money ones.
  for (const auto& [locale, says] : rows)
    EXPECT_THAT(MessageFor("1x", "6", "30", locale), HasSubstr(says)) << locale;
}

// The annual rate's messages say that a percent sign reads, and how the
// locale writes one; where a number stops at a percent sign after its digits,
// what follows the sign is at fault.
TEST(ErrorMessage, SaysThatTheRateTakesAPercentSign) {
  struct Row {
    const char* amount;
    const char* rate;
    const char* years;
    const char* locale;
    const char* says;
  };
  // Where the locale's own form differs from "6%", both are shown, as for de_DE and tr_TR; en_US
  // shows one. In "6 % 5" the spaces count too, which makes the 5 character 5.
  const Row rows[] = {
      {"1", "%6", "30", "en_US",
       "The annual rate \u201C\u2068%6\u2069\u201D cannot be read from \u201C\u2068%\u2069\u201D, the 1st "
       "character: "},
      {"1", "%6", "30", "en_US",
       "(comma), and takes a percent sign as in \u201C\u20686%\u2069\u201D but no exponent"},
      {"1", "6%x", "30", "en_US", "cannot be read from \u201C\u2068x\u2069\u201D, the 3rd character"},
      {"1", "6 % 5", "30", "en_US", "cannot be read from \u201C\u20685\u2069\u201D, the 5th character"},
      {"1", "-%6", "30", "en_US", "cannot be read from \u201C\u2068%\u2069\u201D, the 2nd character"},
      {"1", "6..5%", "30", "en_US", "cannot be read from \u201C\u2068.\u2069\u201D, the 3rd character"},
      {"1", "1,5%", "30", "en_US", "the 2nd character: the digits around it are not grouped"},
      {"1", "%", "30", "en_US", "The annual rate \u201C\u2068%\u2069\u201D has no digits"},
      {"1", "x", "30", "de_DE",
       "takes a percent sign as in \u201C\u20686\u00A0%\u2069\u201D or \u201C\u20686%\u2069\u201D but no "
       "exponent"},
      {"1", "x", "30", "tr_TR", "as in \u201C\u2068%6\u2069\u201D or \u201C\u20686%\u2069\u201D but"},
      {"1", "x", "30", "ar_EG",
       "as in \u201C\u2068\u0666\u066A\u2069\u201D or \u201C\u20686%\u2069\u201D but"},
      {"1", "", "30", "en_US",
       "The annual rate is empty. Type a number, or a percentage as in \u201C\u20686%\u2069\u201D; this "
       "locale "
       "writes the decimal separator as \u201C.\u201D (full stop)"},
      // The other entries take none.
      {"6%", "6", "30", "en_US", "percent sign or currency sign other than the locale's."},
      {"1", "6", "30%", "en_US", "(comma), and takes no exponent, percent sign or currency sign."},
  };
  for (const Row& row : rows)
    EXPECT_THAT(MessageFor(row.amount, row.rate, row.years, row.locale), HasSubstr(row.says)) << row.rate;
}

TEST(ErrorMessage, QuotesLongAndUnprintableTextReadably) {
  const std::string pasted = std::string(32767, '7') + "x";
  const std::string message = MessageFor(pasted.c_str(), "6", "30", "en_US");
  // The size is in bytes and covers the whole message, so the 32,768 characters typed cannot have
  // been copied into it.
  EXPECT_LT(message.size(), 400u);
  // The quote keeps the first 40 characters and marks the cut with an ellipsis inside the isolate.
  EXPECT_THAT(message, HasSubstr("\u201C\u2068" + std::string(40, '7') + "\u2026\u2069\u201D"));
  // The literal is split because a hex escape takes every hex digit that follows: "\x012" would be
  // one character.
  EXPECT_THAT(MessageFor("1\x01"
                         "2\x7F",
                         "6", "30", "en_US"),
              HasSubstr("\u201C\u20681<U+0001>2<U+007F>\u2069\u201D"));
  // Each invalid byte shows as its own replacement character.
  EXPECT_THAT(MessageFor("\xFF\xFE", "6", "30", "en_US"), HasSubstr("\u201C\u2068\uFFFD\uFFFD\u2069\u201D"));
}

// A right-to-left override typed in an entry must not turn the rest of the
// sentence around: the quote is isolated, and the controls in it show.
TEST(ErrorMessage, ShowsBidirectionalControlsAsEscapes) {
  // The third row types isolates itself: they must come out escaped, while the pair the message
  // adds, seen in the first row, stays raw. Line and paragraph separators are escaped as well.
  const std::pair<const char*, const char*> rows[] = {
      {"\u202E12", "\u2068<U+202E>12\u2069"},
      {"1\u202A\u202B\u202C\u202D2", "1<U+202A><U+202B><U+202C><U+202D>2"},
      {"1\u2066\u2067\u2068\u20692", "1<U+2066><U+2067><U+2068><U+2069>2"},
      {"x\u200E\u200F\u061C", "x<U+200E><U+200F><U+061C>"},
      {"x\u0085\u2028\u2029", "x<U+0085><U+2028><U+2029>"},
      {"x\u0661\u05D0", "x\u0661\u05D0"},  // right-to-left letters and digits show as they are
  };
  for (const auto& [typed, shown] : rows)
    EXPECT_THAT(MessageFor(typed, "6", "30", "en_US"), HasSubstr(shown)) << typed;
}

// A message as the command line writes it: the marks and isolates that steer
// the window's layout go, and controls that were typed still show as escapes.
TEST(PlainText, DropsTheLayoutsMarksAndKeepsWhatWasTyped) {
  const std::pair<std::string, std::string> rows[] = {
      {"\u200E\u2068$100,000.00\u2069 at \u20686%\u2069", "$100,000.00 at 6%"},
      {"\u200F100,000.00\u00A0\u200F\u20AA", "100,000.00\u00A0\u20AA"},
      {"\u0669\u0660\u066A\u061C", "\u0669\u0660\u066A"},
      {"\u2066\u2067x", "x"},
      // U+2060 to U+2065 and U+200D share the marks' first bytes and stay.
      {"\u2060\u2065\u200D\u2028", "\u2060\u2065\u200D\u2028"},
      // As does U+0628 with U+061C's, beside it and at the end.
      {"\u0628\u061C\u0628", "\u0628\u0628"},
      {"a\u061C", "a"},
      {"", ""},
  };
  for (const auto& [text, plain] : rows) EXPECT_EQ(PlainText(text), plain) << text;
  const std::string typed = MessageFor("\u202E\u20681\u200F", "6", "30", "en_US");
  EXPECT_THAT(PlainText(typed), HasSubstr("\u201C<U+202E><U+2068>1<U+200F>\u201D")) << typed;
}

}  // namespace
}  // namespace veltrane
