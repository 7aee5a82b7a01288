/*
 * Turns an error code, the entry it concerns and figures the caller has already formatted into the
 * sentence a user reads, and builds the phrases that restate a result. ErrorMessage and
 * PlanErrorMessage choose by code and then by entry; each passes the codes it does not word itself
 * to the other or to SolvingMessage. Most sentences are whole catalogue messages with numbered
 * places that Filled fills, while some are still joined together in English. Typed text goes in
 * through Quoted and most figures through Isolated, which add invisible direction marks;
 * MakePlainText takes such marks out again. Nothing is kept between calls, and the catalogue comes
 * in as an argument.
 */
#include "calc/messages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "calc/catalogue.h"
#include "calc/utf8.h"

namespace veltrane {
namespace {

// Counts code points of the text before escaping, not bytes or shown characters: a control
// character written as "<U+0007>" uses one of the 40 although it puts eight characters into the
// message.
constexpr std::size_t kMaxQuotedCodePoints = 40;
// TRANSLATORS: the range of amounts, written with the numbers as the program's English
// texts write them; translate "to" and keep the figures.
constexpr const char* kMoneyRange = TextId("-922,337,203,685,477.5808 to 922,337,203,685,477.5807.");
// The isolating pair is kept in two forms, as code points for Quoted, which builds UTF-32 text,
// and as UTF-8 for Isolated, which joins bytes. Both forms must stay the same characters, and
// MakePlainText must list them, or the marks would remain in plain text.
constexpr char32_t kFirstStrongIsolate = 0x2068;
constexpr char32_t kPopDirectionalIsolate = 0x2069;
constexpr char kFirstStrongIsolateUtf8[] = "\u2068";
constexpr char kPopDirectionalIsolateUtf8[] = "\u2069";
// Stands at the head of the check and terms sentences. A display that takes a paragraph's
// direction from its first strong character then lays the sentence out left to right; the contents
// of an isolate do not count for that choice.
constexpr char kLeftToRightMarkUtf8[] = "\u200E";

// Characters that would act on the sentence around them, or not show at all:
// C0 and C1 controls, bidirectional marks, embeddings, overrides and
// isolates, and the line and paragraph separators.
bool ShownAsEscape(char32_t c) {
  // The first range takes in tab and line breaks, so that typed text cannot split a message over
  // lines. The last one includes U+2069, which would otherwise close the isolate that Quoted opens
  // and let the rest of the text act on the sentence. U+00A0 lies just past the second range and
  // is shown as it is.
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// "<U+202E>"
std::u32string Escape(char32_t c) {
  // Eight hexadecimal digits hold any 32-bit value, so the conversion cannot run out of room and
  // its error code needs no look.
  std::array<char, 8> hex;
  const auto end = std::to_chars(hex.data(), hex.data() + hex.size(), static_cast<unsigned>(c), 16).ptr;
  std::u32string shown = U"<U+";
  // Code points are written with at least four digits: 0x7 converts to "7" and gets three zeros,
  // "<U+0007>", while 0x1F600 already has five digits and gets none.
  for (std::size_t i = static_cast<std::size_t>(end - hex.data()); i < 4; ++i) shown += U'0';
  // std::to_chars writes the digits above 9 in lower case; they are raised here by their distance
  // from 'a', so 'e' becomes 'E'.
  for (const char* p = hex.data(); p != end; ++p)
    shown += static_cast<char32_t>(*p >= 'a' ? *p - 'a' + 'A' : *p);
  // SymbolName cuts exactly one character off each end of this form to get "U+202E", so the
  // brackets must stay single characters.
  return shown + U">";
}

// Text as it may stand between quotes in a message: cut to a readable length,
// isolated so that its direction does not turn the sentence around, and with
// the characters that would act on the sentence shown as "<U+202E>".
std::string Quoted(std::u32string_view code_points) {
  std::u32string shown;
  // The isolate is added straight to the result, not through the loop, where ShownAsEscape would
  // turn it into visible text.
  shown += kFirstStrongIsolate;
  for (std::size_t i = 0; i < code_points.size(); ++i) {
    // Reached only where there is a 41st code point: text of exactly 40 is shown whole, and longer
    // text gives its first 40 and an ellipsis. The limit is tested before the character is looked
    // at, so an escape is never cut in the middle.
    if (i == kMaxQuotedCodePoints) {
      shown += U'\u2026';
      break;
    }
    const char32_t c = code_points[i];
    if (ShownAsEscape(c)) shown += Escape(c);
    else shown += c;
  }
  // Comes after the loop, so the isolate is closed also where the text was cut. Left open, it
  // would take in the closing quotation mark and whatever of the sentence follows.
  shown += kPopDirectionalIsolate;
  return "\u201C" + EncodeUtf8(shown) + "\u201D";
}

// What a separator is called. A screen reader at its default punctuation
// level says nothing for a bare "." or ",", and a no-break space does not show.
std::string SymbolName(std::string_view symbol, const Catalogue& catalogue) {
  // A symbol must equal an entry as a whole, so a separator of two characters matches none and is
  // told by its code points. The names stand here untranslated, and the catalogue is asked only
  // for the one that matches.
  static constexpr std::pair<std::string_view, const char*> kNames[] = {
      {".", TextId("full stop")},
      {",", TextId("comma")},
      {"\u066B", TextId("Arabic decimal separator")},
      {"\u066C", TextId("Arabic thousands separator")},
      {" ", TextId("space")},
      {"\u00A0", TextId("no-break space")},
      {"\u202F", TextId("narrow no-break space")},
      {"\u2009", TextId("thin space")},
      {"'", TextId("apostrophe")},
      {"\u2019", TextId("right single quotation mark")},
      {"\u2E41", TextId("reversed comma")},
      {"\u00B7", TextId("middle dot")},
      {"$", TextId("dollar sign")},
  };
  for (const auto& [known, name] : kNames)
    if (symbol == known) return catalogue.Text(name);
  // One that has no name here is told by its code points.
  std::string name;
  // One name for each code point, with a space between: a symbol of U+02D9 and U+0020 gives
  // "U+02D9 U+0020". An empty symbol gives an empty name.
  for (const char32_t c : DecodeUtf8Lenient(symbol)) {
    const std::u32string escaped = Escape(c);  // "<U+2E41>"
    if (!name.empty()) name += ' ';
    // Drops the brackets: "<U+02D9>" has 8 characters, and the 6 from position 1 on are "U+02D9".
    name += EncodeUtf8(std::u32string_view(escaped).substr(1, escaped.size() - 2));
  }
  return name;
}

// "“.” (full stop)"
std::string Named(std::string_view symbol, const Catalogue& catalogue) {
  // Marked texts write their characters as themselves: the extraction reads no \u escapes.
  // TRANSLATORS: a separator, then its name: “,” (comma).
  return Filled(catalogue.Text("“{0}” ({1})"), {symbol, SymbolName(symbol, catalogue)});
}

// Each of the eight ways as a whole clause: the separator alone or with the
// ASCII one, grouped or not, as money or as numbers.
std::string HowThisLocaleWrites(const WritingHint& hint, const Catalogue& c) {
  const std::string decimal = Named(hint.decimal_separator, c);
  // An empty group separator in the hint means there is no grouping to tell of. It is not passed
  // to Named, which would quote an empty text and give it an empty name.
  const std::string group = hint.group_separator.empty() ? std::string() : Named(hint.group_separator, c);
  const std::string stop = Named(".", c);
  const std::string comma = Named(",", c);
  const bool grouped = !group.empty();
  if (hint.money) {
    // The places are not numbered alike in the messages: with the ASCII separators {1} is the full
    // stop and {2} the group separator, without them {1} is the group separator. With U+066B and
    // U+066C, for example, this one names the Arabic decimal separator or the full stop, then the
    // Arabic thousands separator or the comma. The order of the arguments has to change with the
    // text.
    if (grouped && hint.ascii_separators_too)
      return Filled(c.Text("as money, this locale writes the decimal separator as {0} or {1} and may group "
                           "the digits before it with {2} or {3}"),
                    {decimal, stop, group, comma});
    if (grouped)
      return Filled(
          c.Text("as money, this locale writes the decimal separator as {0} and may group the digits before "
                 "it with {1}"),
          {decimal, group});
    // Without grouping only the full stop is offered as the ASCII form; the comma is named only as
    // a group separator.
    if (hint.ascii_separators_too)
      return Filled(c.Text("as money, this locale writes the decimal separator as {0} or {1}"),
                    {decimal, stop});
    return Filled(c.Text("as money, this locale writes the decimal separator as {0}"), {decimal});
  }
  if (grouped && hint.ascii_separators_too)
    return Filled(c.Text("this locale writes the decimal separator as {0} or {1} and may group the digits "
                         "before it with {2} or {3}"),
                  {decimal, stop, group, comma});
  if (grouped)
    return Filled(
        c.Text("this locale writes the decimal separator as {0} and may group the digits before it with {1}"),
        {decimal, group});
  if (hint.ascii_separators_too)
    return Filled(c.Text("this locale writes the decimal separator as {0} or {1}"), {decimal, stop});
  return Filled(c.Text("this locale writes the decimal separator as {0}"), {decimal});
}

// 6 % as the locale writes it and, where that is another form, as "6%" reads too.
std::string PercentExamples(const WritingHint& hint, const Catalogue& c) {
  const std::string examples = Quoted(DecodeUtf8Lenient(hint.percent_example));
  // The bytes are compared as they are, so "6 %" with a plain or a no-break space counts as
  // another form and gets "6%" beside it, while a locale that writes "6%" itself is not told the
  // same thing twice.
  if (hint.percent_example == "6%") return examples;
  // TRANSLATORS: two ways of writing 6 %: “6 %” or “6%”.
  return Filled(c.Text("{0} or {1}"), {examples, Quoted(U"6%")});
}

// "1st", "2nd", "3rd", "4th", "11th", "22nd"
// Each ending is a message of its own, so that a language that writes all
// ordinals alike ("3.") translates the four the same way.
std::string Ordinal(std::size_t number, const Catalogue& c) {
  // TRANSLATORS: an ordinal number, as in "the 4th character".
  const char* ending = TextId("{0}th");
  // The last two digits decide before the last one: 111 leaves 11, inside 11 to 13, and stays
  // "111th"; 121 leaves 21, whose last digit is 1, and becomes "121st". The ending is only chosen
  // here; the lookup in the catalogue follows once, below.
  if (number % 100 < 11 || number % 100 > 13) {
    // TRANSLATORS: an ordinal number ending in 1 (not 11), as in "the 1st character".
    if (number % 10 == 1) ending = TextId("{0}st");
    // TRANSLATORS: an ordinal number ending in 2 (not 12), as in "the 2nd character".
    else if (number % 10 == 2) ending = TextId("{0}nd");
    // TRANSLATORS: an ordinal number ending in 3 (not 13), as in "the 3rd character".
    else if (number % 10 == 3) ending = TextId("{0}rd");
  }
  return Filled(c.Text(ending), {std::to_string(number)});
}

// The entry's caption in running text: "the loan amount". Its translation is
// EntryNoun's; the plan's and the comparison's fields stay English for now.
std::string_view EnglishEntryNoun(Entry entry) {
  // There is no default, so a compiler that warns of values a switch does not handle points to an
  // entry added to the enum but not here. The literals live as long as the program, which lets the
  // function return a view.
  switch (entry) {
    case Entry::kLoanAmount: return "the loan amount";
    case Entry::kAnnualRate: return "the annual rate";
    case Entry::kNumberOfYears: return "the number of years";
    case Entry::kMonthlyPayment: return "the monthly payment";
    case Entry::kUpfrontFee: return "the upfront fee";
    case Entry::kMonthlyFee: return "the monthly fee";
    case Entry::kFirstPaymentDate: return "the first payment date";
    case Entry::kMonthlyExtra: return "the extra paid every month";
    case Entry::kMonthlyExtraStart: return "the payment the monthly extra starts with";
    case Entry::kYearlyExtra: return "the extra paid every year";
    case Entry::kYearlyExtraStart: return "the payment the yearly extra starts with";
    case Entry::kOneOffExtra: return "the one-off extra";
    case Entry::kOneOffExtraPayment: return "the payment the one-off extra goes with";
    // Reads like kMonthlyPayment but is treated apart: this entry counts as money that was typed
    // and has its own sentences for a payment not above zero and for one no rate fits, while
    // kMonthlyPayment has one for a computed payment too large to show.
    case Entry::kGivenPayment: return "the monthly payment";
    case Entry::kYearsKept: return "the time the loan is kept";
    case Entry::kHomeValue: return "the home value";
    case Entry::kPropertyTax: return "the property tax";
    case Entry::kHomeInsurance: return "the home insurance";
    case Entry::kServiceCharge: return "the service charge";
    case Entry::kMortgageInsurance: return "the mortgage insurance";
    case Entry::kMortgageInsuranceEnd: return "the loan-to-value at which mortgage insurance ends";
    case Entry::kNone: break;
  }
  return "the text";
}

// Returns a std::string because SolvingMessage joins it into a sentence with +, which a
// string_view does not offer. The noun is English whatever the catalogue, and so is the sentence
// it goes into.
std::string EntryNoun(Entry entry) { return std::string(EnglishEntryNoun(entry)); }

// Each entry named at the start of a sentence, a message of its own: "The
// loan amount".
std::string EntrySubject(Entry entry, const Catalogue& c) {
  // Kept apart from EnglishEntryNoun, not made from it by raising a letter, since a translated
  // subject may differ from the noun in more than its first letter. An entry added to one switch
  // belongs in the other too.
  switch (entry) {
    case Entry::kLoanAmount: return c.Text("The loan amount");
    case Entry::kAnnualRate: return c.Text("The annual rate");
    case Entry::kNumberOfYears: return c.Text("The number of years");
    case Entry::kMonthlyPayment: return c.Text("The monthly payment");
    case Entry::kUpfrontFee: return c.Text("The upfront fee");
    case Entry::kMonthlyFee: return c.Text("The monthly fee");
    case Entry::kFirstPaymentDate: return c.Text("The first payment date");
    case Entry::kMonthlyExtra: return c.Text("The extra paid every month");
    case Entry::kMonthlyExtraStart: return c.Text("The payment the monthly extra starts with");
    case Entry::kYearlyExtra: return c.Text("The extra paid every year");
    case Entry::kYearlyExtraStart: return c.Text("The payment the yearly extra starts with");
    case Entry::kOneOffExtra: return c.Text("The one-off extra");
    case Entry::kOneOffExtraPayment: return c.Text("The payment the one-off extra goes with");
    case Entry::kGivenPayment: return c.Text("The monthly payment");
    case Entry::kYearsKept: return c.Text("The time the loan is kept");
    // The home costs' fields are named in English until their window is translated.
    case Entry::kHomeValue: return "The home value";
    case Entry::kPropertyTax: return "The property tax";
    case Entry::kHomeInsurance: return "The home insurance";
    case Entry::kServiceCharge: return "The service charge";
    case Entry::kMortgageInsurance: return "The mortgage insurance";
    case Entry::kMortgageInsuranceEnd: return "The loan-to-value at which mortgage insurance ends";
    case Entry::kNone: break;
  }
  return c.Text("The text");
}

// "The loan amount “12,5”"
std::string SubjectWithText(Entry entry, std::u32string_view text, const Catalogue& c) {
  // TRANSLATORS: a field's name, then what was typed in it: The loan amount “12,5”.
  return Filled(c.TextIn("field and text", "{0} {1}"), {EntrySubject(entry, c), Quoted(text)});
}

// Both fees may be left empty, which is what the sentence for a value below zero tells the user;
// the other money entries do not get that advice.
bool IsFeeEntry(Entry entry) { return entry == Entry::kUpfrontFee || entry == Entry::kMonthlyFee; }

// The entries read as money, which may carry the locale's currency sign.
bool IsMoneyEntry(Entry entry) {
  // Decides two wordings: whether text that is not a number is told that the locale's currency
  // sign is allowed, and whether a value out of range is told the range of amounts. An entry
  // missing from this list, as kAnnualRate and kMortgageInsurance are, gets the wording for plain
  // numbers, so a new money field has to be added here.
  return entry == Entry::kLoanAmount || IsFeeEntry(entry) || entry == Entry::kMonthlyExtra ||
         entry == Entry::kYearlyExtra || entry == Entry::kOneOffExtra || entry == Entry::kGivenPayment ||
         entry == Entry::kHomeValue || entry == Entry::kPropertyTax || entry == Entry::kHomeInsurance ||
         entry == Entry::kServiceCharge;
}

// What is wrong with text that is not a number: "“12a4” cannot be read from
// “a”, the 3rd character: this locale writes ...".
std::string NotANumber(Entry entry, std::string_view text, const WritingHint& hint, const Catalogue& c) {
  const std::string writes = HowThisLocaleWrites(hint, c);
  // Holds the rule for writing the number, with its full stop, so the messages that end with it
  // add none. A percent example in the hint decides first; only without one does the kind of entry
  // matter.
  std::string how;
  if (!hint.percent_example.empty())
    how = Filled(c.Text("{0}, and takes a percent sign as in {1} but no exponent or currency sign."),
                 {writes, PercentExamples(hint, c)});
  else if (IsMoneyEntry(entry))
    how = Filled(c.Text("{0}, and takes no exponent, percent sign or currency sign other than the locale's."),
                 {writes});
  else how = Filled(c.Text("{0}, and takes no exponent, percent sign or currency sign."), {writes});
  // The hint's stop index counts code points, not bytes, so the text is decoded before the index
  // is used: in "12€a" index 3 is the "a", although it is the sixth byte.
  const std::u32string code_points = DecodeUtf8Lenient(text);
  const std::string subject = SubjectWithText(entry, code_points, c);
  if (hint.stop == StopReason::kNone)
    return Filled(c.Text("{0} is not a number as this locale writes numbers: {1}"), {subject, how});
  if (hint.stop == StopReason::kNoDigits) return Filled(c.Text("{0} has no digits: {1}"), {subject, how});
  // A stop at or past the end has no character to show. This return also keeps the substr below
  // within the text, which would throw std::out_of_range for a position beyond its end.
  if (hint.stop_index >= code_points.size())
    return Filled(c.Text("{0} is not a number: {1}"), {subject, how});

  // A single character goes through Quoted as well, so that a control or direction character,
  // which would not show, appears as its code point.
  const std::string character = Quoted(std::u32string_view(code_points).substr(hint.stop_index, 1));
  // The index starts at 0 and the ordinal at 1: in "12a4" the "a" has index 2 and is called the
  // 3rd character.
  const std::string ordinal = Ordinal(hint.stop_index + 1, c);
  // TRANSLATORS: {0} is the field and its text, {1} the character, {2} its ordinal (3rd).
  const char* where = TextId("{0} cannot be read from {1}, the {2} character: {3}");
  switch (hint.stop) {
    case StopReason::kNotUtf8:
      return Filled(c.Text(where), {subject, character, ordinal, c.Text("these bytes are not UTF-8 text.")});
    case StopReason::kZeroBeforeGroup:
      return Filled(
          c.Text(where),
          {subject, character, ordinal,
           Filled(c.Text("a number whose digits start with 0 takes no group separator; {0}"), {how})});
    // The reason for the stop goes in as {3}, with the general rule nested inside it, so the frame
    // "cannot be read from" stays one message for all the reasons.
    case StopReason::kGrouping:
      return Filled(
          c.Text(where),
          {subject, character, ordinal,
           Filled(c.Text("the digits around it are not grouped as this locale groups them; {0}"), {how})});
    // A plain wrong character needs no reason beyond the general rule and uses the return below
    // the switch. The other two have returned above and are listed so that the switch names them.
    case StopReason::kCharacter:
    case StopReason::kNone:
    case StopReason::kNoDigits: break;
  }
  return Filled(c.Text(where), {subject, character, ordinal, how});
}

// The entry is the one to blame. These messages have no places to fill, so the catalogue's text is
// returned without a pass through Filled.
std::string ArithmeticFault(Entry entry, const Catalogue& c) {
  switch (entry) {
    case Entry::kNumberOfYears:
      return c.Text(
          "These entries give no monthly payment: the number of years makes a term of 0 months. "
          "Type a number of years other than 0.");
    case Entry::kAnnualRate:
      return c.Text(
          // xgettext:no-c-format
          "These entries give no monthly payment: with this annual rate the calculation divides by "
          "zero or overflows (at -1200 % the balance grows by a factor of 0 each month). Check the "
          "annual rate.");
    // Covers a fault that is not put down to one entry, and so names both possible causes.
    default:
      return c.Text(
          "These entries give no monthly payment: the calculation divides by zero or "
          "overflows. Check that the number of years is not 0 and that the rate is "
          "not an extreme value.");
  }
}

// An amount financed of 0 or less, quoted as `financed`.
std::string NothingFinanced(Entry entry, std::string_view financed, const Catalogue& c) {
  switch (entry) {
    case Entry::kUpfrontFee:
      // The amount financed is 0 or less here: a sum below 0 left to lend reads as nonsense.
      return c.Text(
          "The upfront fee takes the whole loan amount or more, leaving nothing to lend: an offer has an "
          "annual percentage rate only where it lends something. Check the upfront fee.");
    case Entry::kLoanAmount:
      return Filled(
          c.Text("The loan amount is {0}: an offer has an annual percentage rate only where it lends an "
                 "amount above zero."),
          {financed});
    default:
      return Filled(
          c.Text("The amount financed, {0}, is not above zero: a rate is found only for cash flows that "
                 "lend something."),
          {financed});
  }
}

// No rate in (-100 %, 1,000 %) a period; `financed` is the amount financed.
std::string NoRateInRange(Entry entry, std::string_view financed, const Catalogue& c) {
  // The fee cases speak only of the upper end, 1,000 % a month, since a fee makes the payments
  // worth more against what is lent; the annual rate's sentence names both ends. The last case
  // says "a period", not "a month", as it also serves cash flows that are not monthly.
  switch (entry) {
    case Entry::kUpfrontFee:
      // "% a" has the shape of a printf conversion, a space flag and then the letter, so the note
      // for xgettext must stay directly before the string it is about.
      return Filled(
          c.Text(
              // xgettext:no-c-format
              "This offer has no annual percentage rate: with the upfront fee, its payments are worth "
              "more than the {0} it lends even at 1,000 % a month. Check the upfront fee."),
          {financed});
    case Entry::kMonthlyFee:
      return Filled(
          c.Text(
              // xgettext:no-c-format
              "This offer has no annual percentage rate: with the monthly fee, its payments are worth "
              "more than the {0} it lends even at 1,000 % a month. Check the monthly fee."),
          {financed});
    case Entry::kAnnualRate:
      return Filled(
          c.Text(
              // xgettext:no-c-format
              "This offer has no annual percentage rate: with this annual rate, no rate between -100 % "
              "and 1,000 % a month makes its payments worth the {0} it lends. Check the annual rate."),
          {financed});
    case Entry::kGivenPayment:
      return Filled(
          c.Text(
              // xgettext:no-c-format
              "No rate between -100 % and 1,000 % a month makes these monthly payments repay the {0} "
              "lent: they are all 0, or worth more than it even at 1,000 % a month. Check the monthly "
              "payment."),
          {Isolated(financed)});
    default:
      return Filled(
          c.Text(
              // xgettext:no-c-format
              "No rate between -100 % and 1,000 % a period makes these payments, discounted, worth the "
              "amount financed, {0}: at 1,000 % they are still worth more, or they are all 0, or one is "
              "below 0."),
          {financed});
  }
}

// What a monthly payment cannot be solved with. `text` is the payment's money
// text (the loan amount's for kNothingToRepay), `checked_against` the first
// month's interest, or what is paid beside the payment for a loan of 0; for kTooLittleToSolve, `entry` is the
// one entry given, or kNone.
std::string SolvingMessage(ErrorCode code, Entry entry, std::string_view text,
                           std::string_view checked_against, const Catalogue& c) {
  // Isolated once for the cases that put the payment into a sentence. The bare `text` is still
  // needed below, to be compared with the interest and to open a sentence as a clause.
  const std::string payment = Isolated(text);
  switch (code) {
    case ErrorCode::kNothingToRepay:
      return Filled(
          c.Text("The loan amount is {0}: there is nothing to repay, so no term or rate to find. Type an "
                 "amount above zero."),
          {payment});
    case ErrorCode::kPaymentShortOfInterest: {
      const std::string interest = Isolated(checked_against);
      // Compares the two texts as shown, not the amounts. Where payment and interest both read
      // "$500.00" and differ only in digits that are not shown, "does not cover" would seem to
      // contradict its own figures, so this wording is used instead.
      if (text == checked_against)
        return Filled(
            c.Text("{0} pays only the first month's interest of {1}: the loan would never be repaid. "
                   "Type a monthly payment above {1}."),
            {payment, interest});
      return Filled(c.Text("{0} does not cover the first month's interest of {1}: the loan would never be "
                           "repaid. Type a monthly payment above {1}."),
                    {payment, interest});
    }
    case ErrorCode::kPaymentShortOfCosts:
      return Filled(
          c.Text("{0} does not cover the {1} a month paid beside the loan's payment: no loan amount fits "
                 "it. Type a monthly payment of at least {1}."),
          {payment, Isolated(checked_against)});
    case ErrorCode::kNoLargestAmount:
      return "At " + payment +
             " a month even the largest amount this program holds would be repaid at these terms, so no "
             "loan amount is the largest that fits. Check the annual rate: far below zero the payments come "
             "to almost nothing, and a rate of 1 or less without a percent sign is a fraction (-5 is -500 % "
             "a year; -5% is -5 %).";
    case ErrorCode::kPaymentBuysNothing:
      return "At " + payment + " a month not even a loan of " + Isolated(checked_against) +
             " is repaid at these terms: its payment is more. Type a larger monthly payment, or check the "
             "annual rate.";
    // Here `text` is a whole clause, of the kind PaymentsInAllPhrase builds ("... a month over 30
    // years is ... in all"), and the sentence goes on after a comma. It is not isolated again,
    // because that phrase isolates each figure in it.
    case ErrorCode::kPaymentsShortOfAmount:
      return std::string(text) + ", less than the " + Isolated(checked_against) +
             " lent: no rate of 0 % or more repays it. Type a larger monthly payment or more years, or check "
             "the loan amount.";
    // The limit is written into the text, here and in ErrorMessage's kTooManyPayments: 1,000 years
    // of 12 payments are 12,000. Both messages, and their translations, have to follow if the
    // limit changes.
    case ErrorCode::kTermBeyondLimit:
      return Filled(
          c.Text("At {0} a month the loan would take more than 12,000 payments to repay, more than a "
                 "schedule lists (1,000 years). Type a larger monthly payment."),
          {payment});
    case ErrorCode::kNothingToSolve:
      return c.Text(
          "The loan amount, the annual rate and the number of years are all given, so the monthly "
          "payment leaves nothing to find: leave empty the one it should give.");
    // The entry is the one that was given, not one at fault. Three of these have a message each,
    // so that no translation has to fit a noun into a sentence; the default joins the English noun
    // in.
    case ErrorCode::kTooLittleToSolve:
      switch (entry) {
        case Entry::kLoanAmount:
          return c.Text(
              "With the monthly payment, two of the loan amount, the annual rate and the number of years "
              "give the third; only the loan amount is given.");
        case Entry::kAnnualRate:
          return c.Text(
              "With the monthly payment, two of the loan amount, the annual rate and the number of years "
              "give the third; only the annual rate is given.");
        case Entry::kNumberOfYears:
          return c.Text(
              "With the monthly payment, two of the loan amount, the annual rate and the number of years "
              "give the third; only the number of years is given.");
        case Entry::kNone:
          return c.Text(
              "With the monthly payment, two of the loan amount, the annual rate and the number of years "
              "give the third; none of them is given.");
        default:
          return "With the monthly payment, two of the loan amount, the annual rate and the number of years "
                 "give the third; only " +
                 EntryNoun(entry) + " is given.";
      }
    // Codes that are not about solving for a payment leave the switch and get the general sentence
    // below.
    default: break;
  }
  return c.Text("The calculation failed.");
}

}  // namespace

// Reads UTF-8 and passes the code points to the overload above, which cuts, escapes and isolates.
// The type of the argument picks the overload, so text that is already decoded is not decoded a
// second time.
std::string Quoted(std::string_view text) { return Quoted(DecodeUtf8Lenient(text)); }

// What `text` holds goes by the code: for most what was typed, for a monthly payment out of range
// the computed figure, for kScheduleOutOfRange and kOfferOutOfRange the name of a figure, for
// kNothingFinanced and kNoRateInRange the amount financed, and for kLocaleData the locale's name.
// Only typed text and the locale's name are quoted.
std::string ErrorMessage(ErrorCode code, Entry entry, std::string_view text, const WritingHint& hint,
                         const Catalogue& c) {
  const std::string subject = EntrySubject(entry, c);
  switch (code) {
    case ErrorCode::kEmpty:
      // A percent example in the hint marks an entry that takes percentages too. The rule for
      // writing numbers has no full stop of its own here, unlike in NotANumber, so these messages
      // end with one.
      if (!hint.percent_example.empty())
        return Filled(c.Text("{0} is empty. Type a number, or a percentage as in {1}; {2}."),
                      {subject, PercentExamples(hint, c), HowThisLocaleWrites(hint, c)});
      return Filled(c.Text("{0} is empty. Type a number; {1}."), {subject, HowThisLocaleWrites(hint, c)});
    case ErrorCode::kNotANumber: return NotANumber(entry, text, hint, c);
    // The range text closes with its own full stop, so the messages that end with it add none. Its
    // figures are the ends of a signed 64-bit count of ten-thousandths: 2^63 / 10,000 is
    // 922,337,203,685,477.5808. The monthly payment is computed, not typed, hence "comes to about"
    // and no quotation marks; entries that are not money have no range to tell.
    case ErrorCode::kOutOfRange:
      if (entry == Entry::kMonthlyPayment)
        return Filled(
            c.Text("The monthly payment comes to about {0}, too large to show as money: this program "
                   "holds amounts from {1}"),
            {text, c.Text(kMoneyRange)});
      if (IsMoneyEntry(entry))
        return Filled(c.Text("{0} is outside the range of amounts this program holds, {1}"),
                      {SubjectWithText(entry, DecodeUtf8Lenient(text), c), c.Text(kMoneyRange)});
      return Filled(c.Text("{0} is too large to calculate with."),
                    {SubjectWithText(entry, DecodeUtf8Lenient(text), c)});
    case ErrorCode::kArithmeticFault: return ArithmeticFault(entry, c);
    case ErrorCode::kNoPayments:
      if (entry == Entry::kYearsKept)
        return Filled(
            c.Text("The time the loan is kept {0} is less than a month: keep it a month or more, or "
                   "give no time for the whole term."),
            {Quoted(text)});
      return Filled(
          c.Text("The number of years {0} gives no monthly payment to list: a payment schedule needs a "
                 "term of at least one month."),
          {Quoted(text)});
    case ErrorCode::kTooManyPayments:
      return Filled(
          c.Text("The number of years {0} gives more monthly payments than a schedule lists: at most "
                 "12,000, a term of 1,000 years."),
          {Quoted(text)});
    // `text` names the figure in English, such as "the total paid", and is set into the middle of
    // an English sentence, which is why the range is added without a catalogue lookup.
    case ErrorCode::kScheduleOutOfRange:
      return "These entries give a monthly payment but no schedule: " + std::string(text) +
             " would leave the range of amounts this program holds, " + kMoneyRange;
    // The payment comes first because zero is refused for it as well, whereas the fees and the
    // remaining entries accept 0.
    case ErrorCode::kBelowZero:
      if (entry == Entry::kGivenPayment)
        return Filled(c.Text("{0} is not above zero. Type a monthly payment above zero."),
                      {SubjectWithText(entry, DecodeUtf8Lenient(text), c)});
      if (IsFeeEntry(entry))
        return Filled(c.Text("{0} is below zero. Type 0 or more, or leave it empty for no fee."),
                      {SubjectWithText(entry, DecodeUtf8Lenient(text), c)});
      return Filled(c.Text("{0} is below zero. Type 0 or more."),
                    {SubjectWithText(entry, DecodeUtf8Lenient(text), c)});
    case ErrorCode::kNothingFinanced: return NothingFinanced(entry, text, c);
    case ErrorCode::kNoRateInRange: return NoRateInRange(entry, text, c);
    case ErrorCode::kOfferOutOfRange:
      return "This offer's " + std::string(text) + " would leave the range of amounts this program holds, " +
             kMoneyRange;
    case ErrorCode::kLocaleData:
      return Filled(c.Text("The number and money conventions of the locale {0} could not be loaded."),
                    {Quoted(text)});
    // These are worded in PlanErrorMessage, here without a second figure, so the sentences about
    // dates offer only the form 2027-03-15. Each code in this group must return there and not fall
    // through, or the two functions would call each other without end.
    case ErrorCode::kNotADate:
    case ErrorCode::kDatesBeyondRange:
    case ErrorCode::kShortYear:
    case ErrorCode::kNoSuchDay:
    case ErrorCode::kAmbiguousDate:
    case ErrorCode::kNotAPayment:
    case ErrorCode::kNoSuchPayment:
    case ErrorCode::kPaymentLikeAYear:
    case ErrorCode::kBeforeFirstPayment:
    case ErrorCode::kExtrasNeedALoan: return PlanErrorMessage(code, entry, text, {});
    // The figure a payment was checked against has no parameter in this function; PlanErrorMessage
    // takes it and passes it on to SolvingMessage.
    case ErrorCode::kNothingToRepay:
    case ErrorCode::kPaymentShortOfInterest:
    case ErrorCode::kTermBeyondLimit:
    case ErrorCode::kNothingToSolve:
    case ErrorCode::kTooLittleToSolve:
    case ErrorCode::kPaymentShortOfCosts:
    case ErrorCode::kNoLargestAmount:
    case ErrorCode::kPaymentBuysNothing:
    case ErrorCode::kPaymentsShortOfAmount: return SolvingMessage(code, entry, text, {}, c);
    case ErrorCode::kNotAboveZero:
      return subject + " " + Quoted(text) +
             " is not above zero. Type the price of the home, or leave it empty.";
    case ErrorCode::kNeedsHomeValue:
      return subject + " " + Quoted(text) +
             " is a share of the home value, and no home value is given. Type the home value, or the tax "
             "as an amount a year.";
  }
  // The switch has no default, so a compiler can warn of a code without a case; this line answers
  // for a value that matched none.
  return c.Text("The calculation failed.");
}

std::string PlanErrorMessage(ErrorCode code, Entry entry, std::string_view text,
                             std::string_view checked_against, const Catalogue& catalogue) {
  const Catalogue& c = catalogue;
  const std::string subject = SubjectWithText(entry, DecodeUtf8Lenient(text), c);
  // What it holds goes by the code: an example date for the date codes, the payments there are,
  // how many the loan has, when the first one falls, the first month's interest, or the loan
  // amount. For some date codes, whether it is empty also chooses between two sentences.
  const std::string against(checked_against);
  // For a date typed as the locale writes one, `checked_against` is the
  // locale's way of writing 15 March 2027.
  // TRANSLATORS: the ways to type a date, ending a sentence "...: type it as in 3/15/2027 or 2027-03-15."
  const std::string both_forms =
      against.empty() ? c.Text("as in 2027-03-15") : Filled(c.Text("as in {0} or 2027-03-15"), {against});
  switch (code) {
    // Only a date with an example to show is worded here. Any other empty entry leaves the switch
    // and gets ErrorMessage's sentence.
    case ErrorCode::kEmpty:
      if (entry == Entry::kFirstPaymentDate && !against.empty())
        return Filled(c.Text("{0} is empty: type a date {1}."), {EntrySubject(entry, c), both_forms});
      break;
    case ErrorCode::kShortYear:
      return Filled(
          c.Text("{0} does not write the year in full, which leaves its century to a guess: type it {1}."),
          {subject, both_forms});
    case ErrorCode::kNoSuchDay:
      return Filled(c.Text("{0} is no day of the calendar, read as this locale writes dates: type it {1}."),
                    {subject, both_forms});
    case ErrorCode::kAmbiguousDate:
      return Filled(c.Text("{0} could be more than one date: type it {1}."), {subject, both_forms});
    // Three wordings: a date field with the locale's example, a date field without one, which
    // spells out YYYY-MM-DD, and any other entry, which is asked for a month as YYYY-MM.
    case ErrorCode::kNotADate:
      if (entry == Entry::kFirstPaymentDate && !against.empty())
        return Filled(c.Text("{0} is not a date as this locale writes one: type it {1}."),
                      {subject, both_forms});
      if (entry == Entry::kFirstPaymentDate)
        return Filled(
            c.Text("{0} is not a date written YYYY-MM-DD: a year from 0001 to 9999, a month from 01 to 12 "
                   "and a day that month has, as in 2027-01-31."),
            {subject});
      return Filled(
          c.Text("{0} is not a month written YYYY-MM: a year from 0001 to 9999 and a month from 01 to 12, "
                 "as in 2027-06."),
          {subject});
    case ErrorCode::kDatesBeyondRange:
      // A date typed after the year 9999, or a first payment whose payments run past it.
      if (!against.empty())
        return Filled(
            c.Text("{0} is after the year 9999, the last year dates are written in here: type an earlier "
                   "date {1}."),
            {subject, both_forms});
      return Filled(
          c.Text("{0} puts payments after the year 9999, the last year dates are written in here. Choose "
                 "an earlier first payment."),
          {subject});
    case ErrorCode::kNotAPayment:
      return Filled(
          c.Text("{0} names no payment: write the payment's number (1 is the first) or its month as "
                 "YYYY-MM, as in 2027-06."),
          {subject});
    case ErrorCode::kNoSuchPayment:
      // What the payments are is written in English by the plan (plan.cpp) for now.
      return subject + " is not one of the schedule's payments: they are " + against + ".";
    // The typed text is used three times, once quoted in the subject and twice bare. For "2031"
    // the sentence says that there is no payment 2031 and suggests 2031-01. `against` must bring
    // its noun, as in "360 payments", because the text says only "the loan has".
    case ErrorCode::kPaymentLikeAYear:
      return Filled(
          c.Text("{0} is not one of the schedule's payments: there is no payment {1}; the loan has {2}. "
                 "For a month write {1}-01."),
          {subject, text, against});
    case ErrorCode::kBeforeFirstPayment:
      return Filled(c.Text("{0} is before the first payment, in {1}."), {subject, against});
    case ErrorCode::kPaymentShortOfInterest:
    case ErrorCode::kPaymentShortOfCosts:
    case ErrorCode::kPaymentBuysNothing:
    case ErrorCode::kPaymentsShortOfAmount:
      return SolvingMessage(code, entry, text, checked_against, catalogue);
    case ErrorCode::kExtrasNeedALoan:
      return Filled(c.Text("Extra payments are for a loan of an amount above zero; the loan amount is {0}."),
                    {against});
    default: break;
  }
  // Takes the codes without a case here, and kEmpty where no example date is given. The hint is
  // empty, so nothing about how the locale writes numbers reaches the sentence from this side.
  return ErrorMessage(code, entry, text, {}, catalogue);
}

std::string TimeSavedPhrase(std::string_view years_text, std::int64_t years, std::string_view months_text,
                            std::int64_t months, bool later, const Catalogue& c) {
  // Asked first because YearsAndMonthsPhrase gives an empty text for zero years and zero months,
  // which would leave a bare "sooner". `later` does not matter then.
  if (years == 0 && months == 0) return c.Text("no sooner");
  const std::string duration = YearsAndMonthsPhrase(years_text, years, months_text, months, c);
  // TRANSLATORS: {0} is a length of time, "4 years 7 months".
  return Filled(later ? c.Text("{0} later") : c.Text("{0} sooner"), {duration});
}

std::string YearsAndMonthsPhrase(std::string_view years_text, std::int64_t years,
                                 std::string_view months_text, std::int64_t months, const Catalogue& c) {
  // The number chooses the plural form and the text is what is shown, so both must stand for the
  // same value. A part that is zero is left out: 0 years and 10 months read "10 months".
  const std::string years_phrase =
      years > 0 ? Filled(c.Plural("{0} year", "{0} years", years), {years_text}) : std::string();
  const std::string months_phrase =
      months > 0 ? Filled(c.Plural("{0} month", "{0} months", months), {months_text}) : std::string();
  // At least one of the two is empty here, so joining them gives the other one without a stray
  // space, or an empty text where both are.
  if (years_phrase.empty() || months_phrase.empty()) return years_phrase + months_phrase;
  // TRANSLATORS: a number of years, then of months: "4 years 10 months".
  return Filled(c.TextIn("years and months", "{0} {1}"), {years_phrase, months_phrase});
}

// Puts no comma before the conjunction: "a", "b" and "c" with "and" give "a, b and c", two items
// give "a and b", one stands alone, and an empty list gives an empty text.
std::string Listed(const std::vector<std::string>& items, std::string_view conjunction) {
  std::string listed;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      // The last item is tested by i + 1, since size() - 1 would wrap around for an empty list.
      // Each += returns the string itself, so space, conjunction and space are appended in that
      // order without a temporary.
      if (i + 1 == items.size()) ((listed += ' ') += conjunction) += ' ';
      else listed += ", ";
    }
    listed += items[i];
  }
  return listed;
}

// A single payment returns first, as it has no separate last one to tell. The duration goes in
// without an isolate because it holds words, not a bare figure, while the number of payments and
// the last amount are isolated.
std::string SolvedTermText(std::string_view duration, std::string_view payments_text, std::int64_t payments,
                           std::string_view last_text, const Catalogue& c) {
  // TRANSLATORS: {0} is a length of time, "21 years"; {1} the number of payments.
  if (payments == 1) return Filled(c.Text("{0} ({1} payment)"), {duration, Isolated(payments_text)});
  // English for now: where the last payment is the level one.
  if (last_text.empty()) return std::string(duration) + " (" + Isolated(payments_text) + " payments)";
  // TRANSLATORS: {0} is a length of time, "21 years"; {1} the number of payments, {2} the last one's amount.
  return Filled(c.Plural("{0} ({1} payment, the last {2})", "{0} ({1} payments, the last {2})", payments),
                {duration, Isolated(payments_text), Isolated(last_text)});
}

std::string SolutionCheckSentence(std::string_view payment_text, std::string_view amount_text,
                                  std::string_view years_text, double years, std::string_view percent_text,
                                  const Catalogue& c) {
  // The plural form needs a whole number, but the years may be 2.5. NaN fails the first
  // comparison; the bounds rule out negative values and infinity, and keep the cast to 64 bits
  // below within range.
  const bool whole = years == std::floor(years) && years >= 0 && years <= 1e15;
  // A fraction takes the form that 100 takes, the plural in English: "2.5 years". The number
  // serves only to choose the form; what is shown is the text of the years.
  const std::int64_t count = whole ? static_cast<std::int64_t>(years) : 100;
  return kLeftToRightMarkUtf8 + Filled(c.Plural("At {0} a month: {1} over {2} year at {3}",
                                                "At {0} a month: {1} over {2} years at {3}", count),
                                       {Isolated(payment_text), Isolated(amount_text), Isolated(years_text),
                                        Isolated(percent_text)});
}

// Shows the solved rate against its neighbours, as in "At 6%: $599.55 a month for $100,000.00 over
// 30 years; $600.00 a month is a rate between 6% and 6.01%". The first payment belongs to the
// terms at the rate shown, the second is the one asked about. `one_year` comes from the caller
// because the years arrive only as text.
std::string RateCheckSentence(std::string_view percent_text, std::string_view terms_payment_text,
                              std::string_view amount_text, std::string_view years_text, bool one_year,
                              std::string_view payment_text, std::string_view lower_percent_text,
                              std::string_view higher_percent_text) {
  // The parentheses make "At " a std::string before the mark is put ahead of it: two character
  // arrays cannot be added with +.
  return kLeftToRightMarkUtf8 + ("At " + Isolated(percent_text)) + ": " + Isolated(terms_payment_text) +
         " a month for " + Isolated(amount_text) + " over " + Isolated(years_text) +
         (one_year ? " year; " : " years; ") + Isolated(payment_text) + " a month is a rate between " +
         Isolated(lower_percent_text) + " and " + Isolated(higher_percent_text);
}

// Has neither the left-to-right mark nor a full stop, unlike a finished sentence, so that more
// text can follow it.
std::string PaymentsInAllPhrase(std::string_view payment_text, std::string_view years_text, bool one_year,
                                std::string_view total_text) {
  return Isolated(payment_text) + " a month over " + Isolated(years_text) + (one_year ? " year" : " years") +
         " is " + Isolated(total_text) + " in all";
}

// Here too the duration is a phrase with words in it and goes in without an isolate; the amounts,
// the rate and the number of payments each get one.
std::string LevelTermCheckSentence(std::string_view payment_text, std::string_view amount_text,
                                   std::string_view duration, std::string_view percent_text,
                                   std::string_view payments_text, std::string_view last_text) {
  return kLeftToRightMarkUtf8 + Isolated(payment_text) + " is the monthly payment of " +
         Isolated(amount_text) + " over " + std::string(duration) + " at " + Isolated(percent_text) + ": " +
         Isolated(payments_text) + " payments, the last " + Isolated(last_text);
}

std::string MainWindowTermSentence(std::string_view terms_payment_text, std::string_view duration) {
  return kLeftToRightMarkUtf8 + ("In the main window: " + Isolated(terms_payment_text)) + " a month over " +
         std::string(duration);
}

// The term's text is taken as it stands: SolvedTermText has already isolated the figures inside
// it.
std::string TermCheckSentence(std::string_view payment_text, std::string_view amount_text,
                              std::string_view percent_text, std::string_view term_text, const Catalogue& c) {
  // TRANSLATORS: {3} is the term, "21 years (252 payments, the last $125.15)".
  return kLeftToRightMarkUtf8 +
         Filled(c.Text("At {0} a month: {1} at {2} is repaid in {3}"),
                {Isolated(payment_text), Isolated(amount_text), Isolated(percent_text), term_text});
}

// Lets the figure take its direction from its own first strong character and keeps it from
// reordering the words beside it. Unlike Quoted it neither cuts nor escapes, so it is meant for
// text the program formatted: a U+2069 inside would close the isolate early.
std::string Isolated(std::string_view text) {
  std::string isolated = kFirstStrongIsolateUtf8;
  isolated += text;
  return isolated + kPopDirectionalIsolateUtf8;
}

// Works in place with a reading position `i` and a writing position `kept`, which never passes
// `i`, so no byte is overwritten before it is read. For "a", U+2068, "b", U+2069, 8 bytes, "a"
// stays, the mark's 3 bytes are skipped, "b" moves from position 4 to 1, the second mark is
// skipped, and the text is cut to 2 bytes.
void MakePlainText(std::string& text) {
  // UTF-8 finds a code point's bytes only where it stands: no other
  // character's sequence holds these three bytes or these two.
  static constexpr std::string_view kSteering[] = {"\u200E", "\u200F", "\u061C", "\u2066",
                                                   "\u2067", "\u2068", "\u2069"};
  // Each begins with one of two bytes, which a schedule's CSV or table of
  // ASCII never holds: the runs between them stay where they are, found as
  // memchr finds a byte, so that 12,000 rows cost no compare a byte and,
  // where there is nothing to drop, no copy (the command line's --csv).
  constexpr char kMarkStart = '\xE2', kArabicMarkStart = '\xD8';
  // The view stays valid, with the original length, because the loop writes into the buffer but
  // does not resize the string before it has ended.
  const std::string_view all(text);
  std::size_t next_mark = all.find(kMarkStart), next_arabic_mark = all.find(kArabicMarkStart);
  std::size_t kept = 0;  // text[0, kept) is plain; the rest is read from `i` on
  for (std::size_t i = 0; i < all.size();) {
    // Searches again only once the position found has been passed. A byte that is absent gives
    // npos, which is never below `i`, so it is looked for just once and the whole pass stays
    // linear.
    if (next_mark < i) next_mark = all.find(kMarkStart, i);
    if (next_arabic_mark < i) next_arabic_mark = all.find(kArabicMarkStart, i);
    // npos is the largest value of its type, so where neither byte is left the minimum is the end
    // of the text.
    const std::size_t candidate = std::min({next_mark, next_arabic_mark, all.size()});
    // The two ranges can overlap, which memmove allows and memcpy does not. Until something has
    // been dropped, both positions are equal and nothing is moved.
    if (kept != i) std::memmove(text.data() + kept, text.data() + i, candidate - i);
    kept += candidate - i;
    i = candidate;
    if (i == all.size()) break;
    bool steering = false;
    for (std::string_view mark : kSteering) {
      // The first byte alone proves nothing: an opening quotation mark U+201C also starts with E2.
      // The whole mark is compared, and substr shortens itself at the end of the text, so a
      // sequence cut off there does not match and nothing is read past the end.
      if (all.substr(i, mark.size()) != mark) continue;
      i += mark.size();
      steering = true;
      break;
    }
    // A byte that begins some other character is kept, and stepping past it ensures that the loop
    // advances. The character's remaining bytes are no mark starts and go along with the next run.
    if (!steering) text[kept++] = all[i++];
  }
  text.resize(kept);
}

std::string PlainText(std::string_view text) {
  std::string plain(text);
  MakePlainText(plain);
  return plain;
}

std::string TermsSentence(std::string_view amount_text, std::string_view percent_text,
                          std::string_view payments_text, std::int64_t payments, std::string_view years_text,
                          const Catalogue& c, Frequency frequency) {
  // Fewer than one payment means that there is no number to tell, so the length is given in years.
  if (payments < 1)
    return kLeftToRightMarkUtf8 +
           Filled(c.Text("{0} at {1} a year over {2} years"),
                  {Isolated(amount_text), Isolated(percent_text), Isolated(years_text)});
  if (frequency != Frequency::kMonthly) {
    // Another frequency's payments, named by it: "…, 780 payments every two
    // weeks"; in English, as the frequencies' words are not catalogued yet.
    return kLeftToRightMarkUtf8 + Isolated(amount_text) + " at " + Isolated(percent_text) + " a year, " +
           Isolated(payments_text) + " " + PaymentsNoun(frequency, payments == 1);
  }
  return kLeftToRightMarkUtf8 +
         Filled(c.Plural("{0} at {1} a year, {2} monthly payment", "{0} at {1} a year, {2} monthly payments",
                         payments),
                {Isolated(amount_text), Isolated(percent_text), Isolated(payments_text)});
}

std::string ChartSentence(std::string_view opening_text, std::string_view closing_text,
                          std::string_view payments_text, std::int64_t payments, std::string_view share_text,
                          std::string_view paid_text, const Catalogue& c) {
  // An empty share stands for a total of nothing paid, which interest can be no part of.
  // `paid_text` is then left out, and the sentence says so in words.
  if (share_text.empty())
    return Filled(
        c.Plural("The balance goes from {0} to {1} over {2} payment, and nothing is paid.",
                 "The balance goes from {0} to {1} over {2} payments, and nothing is paid.", payments),
        {Isolated(opening_text), Isolated(closing_text), Isolated(payments_text)});
  return Filled(
      c.Plural("The balance goes from {0} to {1} over {2} payment, and interest is {3} of the {4} paid.",
               "The balance goes from {0} to {1} over {2} payments, and interest is {3} of the {4} paid.",
               payments),
      {Isolated(opening_text), Isolated(closing_text), Isolated(payments_text), Isolated(share_text),
       Isolated(paid_text)});
}

}  // namespace veltrane
