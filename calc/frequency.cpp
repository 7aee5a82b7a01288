#include "calc/frequency.h"

namespace veltrane {
namespace {

struct FrequencyWords {
  Frequency frequency;
  std::string_view option;
  std::string_view period;
  std::string_view label;
};

constexpr std::array<FrequencyWords, kFrequencies.size()> kWords = {{
    {Frequency::kMonthly, "monthly", "a month", "Monthly"},
    {Frequency::kTwiceMonthly, "twice-monthly", "twice a month", "Twice a month"},
    {Frequency::kBiweekly, "biweekly", "every two weeks", "Every two weeks"},
    {Frequency::kWeekly, "weekly", "every week", "Weekly"},
    {Frequency::kQuarterly, "quarterly", "a quarter", "Quarterly"},
    {Frequency::kYearly, "yearly", "a year", "Yearly"},
    {Frequency::kAcceleratedBiweekly, "accelerated-biweekly", "every two weeks",
     "Accelerated, every two weeks"},
    {Frequency::kAcceleratedWeekly, "accelerated-weekly", "every week", "Accelerated, weekly"},
}};

const FrequencyWords& WordsOf(Frequency frequency) {
  for (const FrequencyWords& words : kWords)
    if (words.frequency == frequency) return words;
  return kWords.front();
}

}  // namespace

std::string_view FrequencyOption(Frequency frequency) { return WordsOf(frequency).option; }
std::string_view PeriodText(Frequency frequency) { return WordsOf(frequency).period; }
std::string_view FrequencyLabel(Frequency frequency) { return WordsOf(frequency).label; }

std::optional<Frequency> FrequencyOfOption(std::string_view option) {
  for (const FrequencyWords& words : kWords)
    if (words.option == option) return words.frequency;
  return std::nullopt;
}

}  // namespace veltrane
