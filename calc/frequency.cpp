/*
 * Keeps the words for each payment frequency in one constant table and looks them up there, by
 * frequency for display or by option word for the command line. WordsOf() serves the lookups by
 * frequency and FrequencyOfOption() searches the same rows the other way, so the word
 * FrequencyOption() gives reads back as the same frequency. The views handed out point at string
 * literals and stay valid for the whole program.
 */
#include "calc/frequency.h"

namespace veltrane {
namespace {

struct FrequencyWords {
  Frequency frequency;
  std::string_view option;
  std::string_view period;
  std::string_view label;
  std::string_view payment_label;
  std::string_view before;  // "monthly " in "monthly payments"
  std::string_view after;   // " every two weeks" in "payments every two weeks"
  std::string_view share;
};

// Sized by kFrequencies: a frequency added there without a row here leaves a last row that is
// zeroed, that is kMonthly with empty words.
constexpr std::array<FrequencyWords, kFrequencies.size()> kWords = {{
    {Frequency::kMonthly, "monthly", "a month", "Monthly", "Monthly payment", "monthly ", "", "a twelfth"},
    {Frequency::kTwiceMonthly, "twice-monthly", "twice a month", "Twice a month", "Payment twice a month", "",
     " twice a month", "a 24th"},
    {Frequency::kBiweekly, "biweekly", "every two weeks", "Every two weeks", "Payment every two weeks", "",
     " every two weeks", "a 26th"},
    {Frequency::kWeekly, "weekly", "every week", "Weekly", "Weekly payment", "weekly ", "", "a 52nd"},
    {Frequency::kQuarterly, "quarterly", "a quarter", "Quarterly", "Quarterly payment", "quarterly ", "",
     "a quarter"},
    {Frequency::kYearly, "yearly", "a year", "Yearly", "Yearly payment", "yearly ", "", "all"},
    {Frequency::kAcceleratedBiweekly, "accelerated-biweekly", "every two weeks", "Accelerated, 2 weeks",
     "Payment every two weeks", "accelerated ", " every two weeks", "a 26th"},
    {Frequency::kAcceleratedWeekly, "accelerated-weekly", "every week", "Accelerated, weekly",
     "Weekly payment", "accelerated weekly ", "", "a 52nd"},
}};

const FrequencyWords& WordsOf(Frequency frequency) {
  for (const FrequencyWords& words : kWords)
    if (words.frequency == frequency) return words;
  // A value without a row gets the monthly words, as PaymentsAYear() falls back to kMonthsAYear.
  return kWords.front();
}

}  // namespace

std::string_view FrequencyOption(Frequency frequency) { return WordsOf(frequency).option; }
std::string_view PeriodText(Frequency frequency) { return WordsOf(frequency).period; }
std::string_view FrequencyLabel(Frequency frequency) { return WordsOf(frequency).label; }
std::string_view PaymentLabel(Frequency frequency) { return WordsOf(frequency).payment_label; }
std::string_view ShareOfTheRate(Frequency frequency) { return WordsOf(frequency).share; }

std::string PaymentsNoun(Frequency frequency, bool one) {
  const FrequencyWords& words = WordsOf(frequency);
  // The spaces belong to the table's words: "accelerated " + "payments" + " every two weeks", or
  // "" + "payment" + " twice a month".
  return std::string(words.before) + (one ? "payment" : "payments") + std::string(words.after);
}

std::optional<Frequency> FrequencyOfOption(std::string_view option) {
  for (const FrequencyWords& words : kWords)
    if (words.option == option) return words.frequency;
  return std::nullopt;
}

}  // namespace veltrane
