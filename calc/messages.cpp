#include "calc/messages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <utility>

#include "calc/utf8.h"

namespace veltrane {
namespace {

constexpr std::size_t kMaxQuotedCodePoints = 40;
constexpr char kMoneyRange[] = "-922,337,203,685,477.5808 to 922,337,203,685,477.5807.";
constexpr char32_t kFirstStrongIsolate = 0x2068;
constexpr char32_t kPopDirectionalIsolate = 0x2069;
constexpr char kFirstStrongIsolateUtf8[] = "\u2068";
constexpr char kPopDirectionalIsolateUtf8[] = "\u2069";
constexpr char kLeftToRightMarkUtf8[] = "\u200E";

// Characters that would act on the sentence around them, or not show at all:
// C0 and C1 controls, bidirectional marks, embeddings, overrides and
// isolates, and the line and paragraph separators.
bool ShownAsEscape(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// "<U+202E>"
std::u32string Escape(char32_t c) {
  std::array<char, 8> hex;
  const auto end = std::to_chars(hex.data(), hex.data() + hex.size(), static_cast<unsigned>(c), 16).ptr;
  std::u32string shown = U"<U+";
  for (std::size_t i = static_cast<std::size_t>(end - hex.data()); i < 4; ++i) shown += U'0';
  for (const char* p = hex.data(); p != end; ++p)
    shown += static_cast<char32_t>(*p >= 'a' ? *p - 'a' + 'A' : *p);
  return shown + U">";
}

// Text as it may stand between quotes in a message: cut to a readable length,
// isolated so that its direction does not turn the sentence around, and with
// the characters that would act on the sentence shown as "<U+202E>".
std::string Quoted(std::u32string_view code_points) {
  std::u32string shown;
  shown += kFirstStrongIsolate;
  for (std::size_t i = 0; i < code_points.size(); ++i) {
    if (i == kMaxQuotedCodePoints) {
      shown += U'\u2026';
      break;
    }
    const char32_t c = code_points[i];
    if (ShownAsEscape(c)) shown += Escape(c);
    else shown += c;
  }
  shown += kPopDirectionalIsolate;
  return "\u201C" + EncodeUtf8(shown) + "\u201D";
}

std::string Capitalised(std::string_view noun) {
  std::string result(noun);
  if (!result.empty() && result[0] >= 'a' && result[0] <= 'z') result[0] = char(result[0] - 'a' + 'A');
  return result;
}

// What a separator is called. A screen reader at its default punctuation
// level says nothing for a bare "." or ",", and a no-break space does not show.
std::string SymbolName(std::string_view symbol) {
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {".", "full stop"},
      {",", "comma"},
      {"\u066B", "Arabic decimal separator"},
      {"\u066C", "Arabic thousands separator"},
      {" ", "space"},
      {"\u00A0", "no-break space"},
      {"\u202F", "narrow no-break space"},
      {"\u2009", "thin space"},
      {"'", "apostrophe"},
      {"\u2019", "right single quotation mark"},
      {"\u2E41", "reversed comma"},
      {"\u00B7", "middle dot"},
      {"$", "dollar sign"},
  };
  for (const auto& [known, name] : kNames)
    if (symbol == known) return std::string(name);
  // One that has no name here is told by its code points.
  std::string name;
  for (const char32_t c : DecodeUtf8Lenient(symbol)) {
    const std::u32string escaped = Escape(c);  // "<U+2E41>"
    if (!name.empty()) name += ' ';
    name += EncodeUtf8(std::u32string_view(escaped).substr(1, escaped.size() - 2));
  }
  return name;
}

// "“.” (full stop)"
std::string Named(std::string_view symbol) {
  return "\u201C" + std::string(symbol) + "\u201D (" + SymbolName(symbol) + ")";
}

std::string HowThisLocaleWrites(const WritingHint& hint) {
  std::string how = hint.money ? "as money, this locale writes the decimal separator as "
                               : "this locale writes the decimal separator as ";
  how += Named(hint.decimal_separator);
  if (hint.ascii_separators_too) how += " or " + Named(".");
  if (!hint.group_separator.empty()) {
    how += " and may group the digits before it with " + Named(hint.group_separator);
    if (hint.ascii_separators_too) how += " or " + Named(",");
  }
  return how;
}

// 6 % as the locale writes it and, where that is another form, as "6%" reads too.
std::string PercentExamples(const WritingHint& hint) {
  std::string examples = Quoted(DecodeUtf8Lenient(hint.percent_example));
  if (hint.percent_example != "6%") examples += " or " + Quoted(U"6%");
  return examples;
}

// "1st", "2nd", "3rd", "4th", "11th", "22nd"
std::string Ordinal(std::size_t number) {
  const char* suffix = "th";
  if (number % 100 < 11 || number % 100 > 13) {
    if (number % 10 == 1) suffix = "st";
    else if (number % 10 == 2) suffix = "nd";
    else if (number % 10 == 3) suffix = "rd";
  }
  return std::to_string(number) + suffix;
}

// The entry's caption in running text: "the loan amount".
std::string_view EntryNoun(Entry entry) {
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
    case Entry::kGivenPayment: return "the monthly payment";
    case Entry::kYearsKept: return "the time the loan is kept";
    case Entry::kNone: break;
  }
  return "the text";
}

bool IsFeeEntry(Entry entry) { return entry == Entry::kUpfrontFee || entry == Entry::kMonthlyFee; }

// The entries read as money, which may carry the locale's currency sign.
bool IsMoneyEntry(Entry entry) {
  return entry == Entry::kLoanAmount || IsFeeEntry(entry) || entry == Entry::kMonthlyExtra ||
         entry == Entry::kYearlyExtra || entry == Entry::kOneOffExtra || entry == Entry::kGivenPayment;
}

// What is wrong with text that is not a number: "“12a4” cannot be read from
// “a”, the 3rd character: this locale writes ...".
std::string NotANumber(Entry entry, std::string_view text, const WritingHint& hint) {
  std::string how = HowThisLocaleWrites(hint);
  if (!hint.percent_example.empty())
    how += ", and takes a percent sign as in " + PercentExamples(hint) + " but no exponent or currency sign.";
  else if (IsMoneyEntry(entry))
    how += ", and takes no exponent, percent sign or currency sign other than the locale's.";
  else how += ", and takes no exponent, percent sign or currency sign.";
  const std::u32string code_points = DecodeUtf8Lenient(text);
  const std::string subject = Capitalised(EntryNoun(entry)) + " " + Quoted(code_points);
  if (hint.stop == StopReason::kNone)
    return subject + " is not a number as this locale writes numbers: " + how;
  if (hint.stop == StopReason::kNoDigits) return subject + " has no digits: " + how;
  if (hint.stop_index >= code_points.size()) return subject + " is not a number: " + how;

  const std::string where = subject + " cannot be read from " +
                            Quoted(std::u32string_view(code_points).substr(hint.stop_index, 1)) + ", the " +
                            Ordinal(hint.stop_index + 1) + " character: ";
  switch (hint.stop) {
    case StopReason::kNotUtf8: return where + "these bytes are not UTF-8 text.";
    case StopReason::kZeroBeforeGroup:
      return where + "a number whose digits start with 0 takes no group separator; " + how;
    case StopReason::kGrouping:
      return where + "the digits around it are not grouped as this locale groups them; " + how;
    case StopReason::kCharacter:
    case StopReason::kNone:
    case StopReason::kNoDigits: break;
  }
  return where + how;
}

std::string ArithmeticFault(Entry entry) {
  switch (entry) {
    case Entry::kNumberOfYears:
      return "These entries give no monthly payment: the number of years makes a term of 0 months. "
             "Type a number of years other than 0.";
    case Entry::kAnnualRate:
      return "These entries give no monthly payment: with this annual rate the calculation divides by "
             "zero or overflows (at -1200 % the balance grows by a factor of 0 each month). Check the "
             "annual rate.";
    default:
      return "These entries give no monthly payment: the calculation divides by zero or "
             "overflows. Check that the number of years is not 0 and that the rate is "
             "not an extreme value.";
  }
}

// An amount financed of 0 or less, quoted as `financed`.
std::string NothingFinanced(Entry entry, std::string_view financed) {
  switch (entry) {
    case Entry::kUpfrontFee:
      // The amount financed is 0 or less here: a sum below 0 left to lend reads as nonsense.
      return "The upfront fee takes the whole loan amount or more, leaving nothing to lend: an offer has an "
             "annual percentage rate only where it lends something. Check the upfront fee.";
    case Entry::kLoanAmount:
      return "The loan amount is " + std::string(financed) +
             ": an offer has an annual percentage rate only where it lends an amount above zero.";
    default:
      return "The amount financed, " + std::string(financed) +
             ", is not above zero: a rate is found only for cash flows that lend something.";
  }
}

// No rate in (-100 %, 1,000 %) a period; `financed` is the amount financed.
std::string NoRateInRange(Entry entry, std::string_view financed) {
  switch (entry) {
    case Entry::kUpfrontFee:
    case Entry::kMonthlyFee:
      return "This offer has no annual percentage rate: with " + std::string(EntryNoun(entry)) +
             ", its payments are worth more than the " + std::string(financed) +
             " it lends even at 1,000 % a month. Check " + std::string(EntryNoun(entry)) + ".";
    case Entry::kAnnualRate:
      return "This offer has no annual percentage rate: with this annual rate, no rate between -100 % and "
             "1,000 % a month makes its payments worth the " +
             std::string(financed) + " it lends. Check the annual rate.";
    case Entry::kGivenPayment:
      return "No rate between -100 % and 1,000 % a month makes these monthly payments repay the " +
             Isolated(financed) +
             " lent: they are all 0, or worth more than it even at 1,000 % a month. Check the monthly "
             "payment.";
    default:
      return "No rate between -100 % and 1,000 % a period makes these payments, discounted, worth the "
             "amount financed, " +
             std::string(financed) +
             ": at 1,000 % they are still worth more, or they are all 0, or one is below 0.";
  }
}

// What a monthly payment cannot be solved with. `text` is the payment's money
// text (the loan amount's for kNothingToRepay), `checked_against` the first
// month's interest, or what is paid beside the payment for a loan of 0; for kTooLittleToSolve, `entry` is the
// one entry given, or kNone.
std::string SolvingMessage(ErrorCode code, Entry entry, std::string_view text,
                           std::string_view checked_against) {
  const std::string payment = Isolated(text);
  switch (code) {
    case ErrorCode::kNothingToRepay:
      return "The loan amount is " + payment +
             ": there is nothing to repay, so no term or rate to find. Type an amount above zero.";
    case ErrorCode::kPaymentShortOfInterest: {
      const std::string interest = Isolated(checked_against);
      const std::string why = text == checked_against ? " pays only the first month's interest of "
                                                      : " does not cover the first month's interest of ";
      return payment + why + interest + ": the loan would never be repaid. Type a monthly payment above " +
             interest + ".";
    }
    case ErrorCode::kPaymentShortOfCosts:
      return payment + " does not cover the " + Isolated(checked_against) +
             " a month paid beside the loan's payment: no loan amount fits it. Type a monthly payment of "
             "at least " +
             Isolated(checked_against) + ".";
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
    case ErrorCode::kPaymentsShortOfAmount:
      return std::string(text) + ", less than the " + Isolated(checked_against) +
             " lent: no rate of 0 % or more repays it. Type a larger monthly payment or more years, or check "
             "the loan amount.";
    case ErrorCode::kTermBeyondLimit:
      return "At " + payment +
             " a month the loan would take more than 12,000 payments to repay, more than a schedule "
             "lists (1,000 years). Type a larger monthly payment.";
    case ErrorCode::kNothingToSolve:
      return "The loan amount, the annual rate and the number of years are all given, so the monthly "
             "payment leaves nothing to find: leave empty the one it should give.";
    case ErrorCode::kTooLittleToSolve:
      return "With the monthly payment, two of the loan amount, the annual rate and the number of years "
             "give the third; " +
             (entry == Entry::kNone ? std::string("none of them is given.")
                                    : "only " + std::string(EntryNoun(entry)) + " is given.");
    default: break;
  }
  return "The calculation failed.";
}

}  // namespace

std::string Quoted(std::string_view text) { return Quoted(DecodeUtf8Lenient(text)); }

std::string ErrorMessage(ErrorCode code, Entry entry, std::string_view text, const WritingHint& hint) {
  const std::string subject = Capitalised(EntryNoun(entry));
  switch (code) {
    case ErrorCode::kEmpty:
      if (!hint.percent_example.empty())
        return subject + " is empty. Type a number, or a percentage as in " + PercentExamples(hint) + "; " +
               HowThisLocaleWrites(hint) + ".";
      return subject + " is empty. Type a number; " + HowThisLocaleWrites(hint) + ".";
    case ErrorCode::kNotANumber: return NotANumber(entry, text, hint);
    case ErrorCode::kOutOfRange:
      if (entry == Entry::kMonthlyPayment)
        return "The monthly payment comes to about " + std::string(text) +
               ", too large to show as money: this program holds amounts from " + kMoneyRange;
      if (IsMoneyEntry(entry))
        return subject + " " + Quoted(text) + " is outside the range of amounts this program holds, " +
               kMoneyRange;
      return subject + " " + Quoted(text) + " is too large to calculate with.";
    case ErrorCode::kArithmeticFault: return ArithmeticFault(entry);
    case ErrorCode::kNoPayments:
      if (entry == Entry::kYearsKept)
        return "The time the loan is kept " + Quoted(text) +
               " is less than a month: keep it a month or more, or give no time for the whole term.";
      return "The number of years " + Quoted(text) +
             " gives no monthly payment to list: a payment schedule needs a term of at least one month.";
    case ErrorCode::kTooManyPayments:
      return "The number of years " + Quoted(text) +
             " gives more monthly payments than a schedule lists: at most 12,000, a term of 1,000 years.";
    case ErrorCode::kScheduleOutOfRange:
      return "These entries give a monthly payment but no schedule: " + std::string(text) +
             " would leave the range of amounts this program holds, " + kMoneyRange;
    case ErrorCode::kBelowZero:
      if (entry == Entry::kGivenPayment)
        return subject + " " + Quoted(text) + " is not above zero. Type a monthly payment above zero.";
      return subject + " " + Quoted(text) + " is below zero. Type 0 or more" +
             (IsFeeEntry(entry) ? ", or leave it empty for no fee." : ".");
    case ErrorCode::kNothingFinanced: return NothingFinanced(entry, text);
    case ErrorCode::kNoRateInRange: return NoRateInRange(entry, text);
    case ErrorCode::kOfferOutOfRange:
      return "This offer's " + std::string(text) + " would leave the range of amounts this program holds, " +
             kMoneyRange;
    case ErrorCode::kLocaleData:
      return "The number and money conventions of the locale " + Quoted(text) + " could not be loaded.";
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
    case ErrorCode::kNothingToRepay:
    case ErrorCode::kPaymentShortOfInterest:
    case ErrorCode::kTermBeyondLimit:
    case ErrorCode::kNothingToSolve:
    case ErrorCode::kTooLittleToSolve:
    case ErrorCode::kPaymentShortOfCosts:
    case ErrorCode::kNoLargestAmount:
    case ErrorCode::kPaymentBuysNothing:
    case ErrorCode::kPaymentsShortOfAmount: return SolvingMessage(code, entry, text, {});
  }
  return "The calculation failed.";
}

std::string PlanErrorMessage(ErrorCode code, Entry entry, std::string_view text,
                             std::string_view checked_against) {
  const std::string subject = Capitalised(EntryNoun(entry)) + " " + Quoted(text);
  const std::string against(checked_against);
  // For a date typed as the locale writes one, `checked_against` is the
  // locale's way of writing 15 March 2027.
  const std::string both_forms =
      against.empty() ? std::string("as in 2027-03-15") : "as in " + against + " or 2027-03-15";
  switch (code) {
    case ErrorCode::kEmpty:
      if (entry == Entry::kFirstPaymentDate && !against.empty())
        return Capitalised(EntryNoun(entry)) + " is empty: type a date " + both_forms + ".";
      break;
    case ErrorCode::kShortYear:
      return subject + " does not write the year in full, which leaves its century to a guess: type it " +
             both_forms + ".";
    case ErrorCode::kNoSuchDay:
      return subject + " is no day of the calendar, read as this locale writes dates: type it " + both_forms +
             ".";
    case ErrorCode::kAmbiguousDate:
      return subject + " could be more than one date: type it " + both_forms + ".";
    case ErrorCode::kNotADate:
      if (entry == Entry::kFirstPaymentDate && !against.empty())
        return subject + " is not a date as this locale writes one: type it " + both_forms + ".";
      if (entry == Entry::kFirstPaymentDate)
        return subject +
               " is not a date written YYYY-MM-DD: a year from 0001 to 9999, a month from 01 to 12 "
               "and a day that month has, as in 2027-01-31.";
      return subject +
             " is not a month written YYYY-MM: a year from 0001 to 9999 and a month from 01 to 12, "
             "as in 2027-06.";
    case ErrorCode::kDatesBeyondRange:
      // A date typed after the year 9999, or a first payment whose payments run past it.
      if (!against.empty())
        return subject +
               " is after the year 9999, the last year dates are written in here: type an earlier "
               "date " +
               both_forms + ".";
      return subject + " puts payments after the year 9999, the last year dates are written in here. " +
             "Choose an earlier first payment.";
    case ErrorCode::kNotAPayment:
      return subject +
             " names no payment: write the payment's number (1 is the first) or its month as "
             "YYYY-MM, as in 2027-06.";
    case ErrorCode::kNoSuchPayment:
      return subject + " is not one of the schedule's payments: they are " + against + ".";
    case ErrorCode::kPaymentLikeAYear:
      return subject + " is not one of the schedule's payments: there is no payment " + std::string(text) +
             "; the loan has " + against + ". For a month write " + std::string(text) + "-01.";
    case ErrorCode::kBeforeFirstPayment: return subject + " is before the first payment, in " + against + ".";
    case ErrorCode::kPaymentShortOfInterest:
    case ErrorCode::kPaymentShortOfCosts:
    case ErrorCode::kPaymentBuysNothing:
    case ErrorCode::kPaymentsShortOfAmount: return SolvingMessage(code, entry, text, checked_against);
    case ErrorCode::kExtrasNeedALoan:
      return "Extra payments are for a loan of an amount above zero; the loan amount is " + against + ".";
    default: break;
  }
  return ErrorMessage(code, entry, text, {});
}

std::string TimeSavedPhrase(std::string_view years_text, std::int64_t years, std::string_view months_text,
                            std::int64_t months, bool later) {
  if (years == 0 && months == 0) return "no sooner";
  return YearsAndMonthsPhrase(years_text, years, months_text, months) + (later ? " later" : " sooner");
}

std::string YearsAndMonthsPhrase(std::string_view years_text, std::int64_t years,
                                 std::string_view months_text, std::int64_t months) {
  std::string phrase;
  if (years > 0) phrase = std::string(years_text) + (years == 1 ? " year" : " years");
  if (months > 0) {
    if (!phrase.empty()) phrase += ' ';
    phrase += std::string(months_text) + (months == 1 ? " month" : " months");
  }
  return phrase;
}

std::string Listed(const std::vector<std::string>& items, std::string_view conjunction) {
  std::string listed;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      if (i + 1 == items.size()) ((listed += ' ') += conjunction) += ' ';
      else listed += ", ";
    }
    listed += items[i];
  }
  return listed;
}

std::string SolvedTermText(std::string_view duration, std::string_view payments_text, std::int64_t payments,
                           std::string_view last_text) {
  if (payments == 1) return std::string(duration) + " (" + Isolated(payments_text) + " payment)";
  if (last_text.empty()) return std::string(duration) + " (" + Isolated(payments_text) + " payments)";
  return std::string(duration) + " (" + Isolated(payments_text) + " payments, the last " +
         Isolated(last_text) + ")";
}

std::string SolutionCheckSentence(std::string_view payment_text, std::string_view amount_text,
                                  std::string_view years_text, bool one_year, std::string_view percent_text) {
  return kLeftToRightMarkUtf8 + ("At " + Isolated(payment_text)) + " a month: " + Isolated(amount_text) +
         " over " + Isolated(years_text) + (one_year ? " year" : " years") + " at " + Isolated(percent_text);
}

std::string RateCheckSentence(std::string_view percent_text, std::string_view terms_payment_text,
                              std::string_view amount_text, std::string_view years_text, bool one_year,
                              std::string_view payment_text, std::string_view lower_percent_text,
                              std::string_view higher_percent_text) {
  return kLeftToRightMarkUtf8 + ("At " + Isolated(percent_text)) + ": " + Isolated(terms_payment_text) +
         " a month for " + Isolated(amount_text) + " over " + Isolated(years_text) +
         (one_year ? " year; " : " years; ") + Isolated(payment_text) + " a month is a rate between " +
         Isolated(lower_percent_text) + " and " + Isolated(higher_percent_text);
}

std::string PaymentsInAllPhrase(std::string_view payment_text, std::string_view years_text, bool one_year,
                                std::string_view total_text) {
  return Isolated(payment_text) + " a month over " + Isolated(years_text) + (one_year ? " year" : " years") +
         " is " + Isolated(total_text) + " in all";
}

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

std::string TermCheckSentence(std::string_view payment_text, std::string_view amount_text,
                              std::string_view percent_text, std::string_view term_text) {
  return kLeftToRightMarkUtf8 + ("At " + Isolated(payment_text)) + " a month: " + Isolated(amount_text) +
         " at " + Isolated(percent_text) + " is repaid in " + std::string(term_text);
}

std::string Isolated(std::string_view text) {
  std::string isolated = kFirstStrongIsolateUtf8;
  isolated += text;
  return isolated + kPopDirectionalIsolateUtf8;
}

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
  const std::string_view all(text);
  std::size_t next_mark = all.find(kMarkStart), next_arabic_mark = all.find(kArabicMarkStart);
  std::size_t kept = 0;  // text[0, kept) is plain; the rest is read from `i` on
  for (std::size_t i = 0; i < all.size();) {
    if (next_mark < i) next_mark = all.find(kMarkStart, i);
    if (next_arabic_mark < i) next_arabic_mark = all.find(kArabicMarkStart, i);
    const std::size_t candidate = std::min({next_mark, next_arabic_mark, all.size()});
    if (kept != i) std::memmove(text.data() + kept, text.data() + i, candidate - i);
    kept += candidate - i;
    i = candidate;
    if (i == all.size()) break;
    bool steering = false;
    for (std::string_view mark : kSteering) {
      if (all.substr(i, mark.size()) != mark) continue;
      i += mark.size();
      steering = true;
      break;
    }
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
                          std::string_view payments_text, std::int64_t payments,
                          std::string_view years_text) {
  std::string sentence =
      kLeftToRightMarkUtf8 + Isolated(amount_text) + " at " + Isolated(percent_text) + " a year";
  if (payments < 1) return sentence + " over " + Isolated(years_text) + " years";
  return sentence + ", " + Isolated(payments_text) +
         (payments == 1 ? " monthly payment" : " monthly payments");
}

std::string ChartSentence(std::string_view opening_text, std::string_view closing_text,
                          std::string_view payments_text, std::int64_t payments, std::string_view share_text,
                          std::string_view paid_text) {
  const std::string course = "The balance goes from " + Isolated(opening_text) + " to " +
                             Isolated(closing_text) + " over " + Isolated(payments_text) +
                             (payments == 1 ? " payment" : " payments");
  if (share_text.empty()) return course + ", and nothing is paid.";
  return course + ", and interest is " + Isolated(share_text) + " of the " + Isolated(paid_text) + " paid.";
}

}  // namespace veltrane
