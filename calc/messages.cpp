#include "calc/messages.h"

#include "calc/utf8.h"

namespace veltrane {
namespace {

constexpr std::size_t kMaxQuotedCodePoints = 40;
constexpr char kMoneyRange[] = "-922,337,203,685,477.5808 to 922,337,203,685,477.5807.";

// The text as it may stand between quotes in a message: cut to a readable
// length, with control characters shown as a visible replacement mark.
std::string Quoted(std::string_view text) {
  std::u32string shown;
  std::u32string code_points = DecodeUtf8Lenient(text);
  for (char32_t c : code_points) {
    if (shown.size() == kMaxQuotedCodePoints) {
      shown += U'\u2026';
      break;
    }
    shown += (c < 0x20 || (c >= 0x7F && c < 0xA0)) ? U'\uFFFD' : c;
  }
  return "\u201C" + EncodeUtf8(shown) + "\u201D";
}

std::string Capitalised(std::string_view noun) {
  std::string result(noun);
  if (!result.empty() && result[0] >= 'a' && result[0] <= 'z') result[0] = char(result[0] - 'a' + 'A');
  return result;
}

std::string HowThisLocaleWrites(const WritingHint& hint) {
  std::string how = "this locale writes the decimal separator as \u201C" + hint.decimal_separator + "\u201D";
  if (!hint.group_separator.empty())
    how += " and may group the digits before it with \u201C" + hint.group_separator + "\u201D";
  return how;
}

// The entry's caption in running text: "the loan amount".
std::string_view EntryNoun(Entry entry) {
  switch (entry) {
    case Entry::kLoanAmount: return "the loan amount";
    case Entry::kAnnualRate: return "the annual rate";
    case Entry::kNumberOfYears: return "the number of years";
    case Entry::kMonthlyPayment: return "the monthly payment";
    case Entry::kNone: break;
  }
  return "the text";
}

}  // namespace

std::string ErrorMessage(ErrorCode code, Entry entry, std::string_view text, const WritingHint& hint) {
  const std::string subject = Capitalised(EntryNoun(entry));
  switch (code) {
    case ErrorCode::kEmpty:
      return subject + " is empty. Type a number; " + HowThisLocaleWrites(hint) + ".";
    case ErrorCode::kNotANumber:
      return subject + " " + Quoted(text) + " is not a number as this locale writes numbers: " +
             HowThisLocaleWrites(hint) + ", and takes no exponent, percent sign or " +
             (entry == Entry::kLoanAmount ? "currency sign other than the locale's." : "currency sign.");
    case ErrorCode::kOutOfRange:
      if (entry == Entry::kMonthlyPayment)
        return "The monthly payment comes to about " + std::string(text) +
               ", too large to show as money: this program holds amounts from " + kMoneyRange;
      if (entry == Entry::kLoanAmount)
        return subject + " " + Quoted(text) + " is outside the range of amounts this program holds, " +
               kMoneyRange;
      return subject + " " + Quoted(text) + " is too large to calculate with.";
    case ErrorCode::kArithmeticFault:
      return "These entries give no monthly payment: the calculation divides by zero or "
             "overflows. Check that the number of years is not 0 and that the rate is "
             "not an extreme value.";
    case ErrorCode::kNoPayments:
      return "The number of years " + Quoted(text) +
             " gives no monthly payment to list: a payment schedule needs a term of at least one month.";
    case ErrorCode::kTooManyPayments:
      return "The number of years " + Quoted(text) +
             " gives more monthly payments than a schedule lists: at most 12,000, a term of 1,000 years.";
    case ErrorCode::kScheduleOutOfRange:
      return "These entries give a monthly payment but no schedule: " + std::string(text) +
             " would leave the range of amounts this program holds, " + kMoneyRange;
    case ErrorCode::kLocaleData:
      return "The number and money conventions of the locale " + Quoted(text) +
             " could not be loaded.";
  }
  return "The calculation failed.";
}

std::string TermsSentence(std::string_view amount_text, std::string_view percent_text,
                          std::string_view payments_text, std::int64_t payments,
                          std::string_view years_text) {
  std::string sentence = std::string(amount_text) + " at " + std::string(percent_text) + " a year";
  if (payments < 1) return sentence + " over " + std::string(years_text) + " years";
  return sentence + ", " + std::string(payments_text) +
         (payments == 1 ? " monthly payment" : " monthly payments");
}

}  // namespace veltrane
