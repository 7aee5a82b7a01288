// What a person of a locale could mean otherwise is refused, in all three
// entries; what ICU and input methods write, in digits and marks that are not
// ASCII, reads as the number it shows.
#include "calc/internal/number_reader.h"

#include <gtest/gtest.h>

#include "calc/currency.h"
#include "calc/number_text.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

// The error each entry's reader gives for `text`, or nullopt where it reads.
std::optional<CalculationError> FailureIn(Entry entry, const std::string& text, const char* locale) {
  try {
    switch (entry) {
      case Entry::kLoanAmount: ParseCurrency(text, TestLocale(locale), entry); break;
      case Entry::kAnnualRate: ParseRate(text, TestLocale(locale), entry); break;
      default: ParseSingle(text, TestLocale(locale), entry); break;
    }
  } catch (const CalculationError& error) {
    return error;
  }
  return std::nullopt;
}

constexpr Entry kEntries[] = {Entry::kLoanAmount, Entry::kAnnualRate, Entry::kNumberOfYears};

// A grouped number whose first digit is 0 is a decimal typed with the other
// separator: "0.065" in de_DE means 0,065, not 65.
TEST(NumberReader, RefusesAZeroBeforeAGroupSeparator) {
  const std::pair<const char*, const char*> rows[] = {
      {"de_DE", "0.065"},
      {"en_US", "0,065"},
      {"en_US", "0,500"},
      {"en_US", "00,100"},
      {"en_US", "-0,500"},
      {"en_US", "01,000"},
      {"en_US", "0,000"},
      {"en_US", "0,065.5"},
      {"en_IN", "0,00,000"},
      {"fr_FR", "0 065"},
      {"de_CH", "0\u2019065"},
      {"de_CH", "0'065"},
      {"ar_EG", "\u0660\u066C\u0660\u0666\u0665"},  // Arabic-Indic digits, the same mistake
      {"en_US", "\uFF10\uFF0C\uFF10\uFF16\uFF15"},  // and in full-width ones
  };
  for (const auto& [locale, text] : rows) {
    for (const Entry entry : kEntries) {
      const auto failure = FailureIn(entry, text, locale);
      ASSERT_TRUE(failure.has_value()) << locale << " \"" << text << "\" was read";
      EXPECT_EQ(failure->code(), ErrorCode::kNotANumber) << locale << " " << text;
      EXPECT_EQ(failure->entry(), entry);
      EXPECT_NE(std::string(failure->what()).find("start with 0 takes no group separator"), std::string::npos)
          << failure->what();
    }
  }
  // As money, in the monetary locale's separators.
  const std::pair<const char*, const char*> money[] = {
      {"en_US", "$0,250"}, {"en_US", "-$0,250"}, {"de_DE", "0.250 \u20AC"}};
  for (const auto& [locale, text] : money) {
    const auto failure = FailureIn(Entry::kLoanAmount, text, locale);
    ASSERT_TRUE(failure.has_value()) << locale << " \"" << text << "\" was read";
    EXPECT_EQ(failure->code(), ErrorCode::kNotANumber);
  }
}

TEST(NumberReader, StillReadsZeroWithoutGrouping) {
  const std::tuple<const char*, const char*, double> rows[] = {
      {"de_DE", "0", 0.0},          {"de_DE", "0,5", 0.5},    {"en_US", "0.065", 0.065},
      {"en_US", "00.5", 0.5},       {"en_US", "1,065", 1065}, {"en_US", "10,065", 10065},
      {"de_DE", "1.000,5", 1000.5}, {"en_US", "0", 0.0},      {"en_US", "-0.5", -0.5},
  };
  for (const auto& [locale, text, value] : rows)
    EXPECT_EQ(ParseDouble(text, TestLocale(locale)), value) << locale << " " << text;
  EXPECT_EQ(ParseCurrency("$0.25", TestLocale("en_US")).count(), 2'500);
}

TEST(NumberReader, ReadsFullWidthAndNativeDigits) {
  const std::tuple<const char*, const char*, double> rows[] = {
      {"en_US", "\uFF11\uFF12\uFF13\uFF0C\uFF14\uFF15\uFF16", 123456},  // １２３，４５６
      {"ja_JP", "\uFF11\uFF12\uFF13\uFF0C\uFF14\uFF15\uFF16", 123456},
      {"zh_CN", "\uFF0D\uFF11\uFF0E\uFF15", -1.5},  // －１．５
      {"ja_JP", "\uFF0B\uFF17", 7},
      {"de_DE", "\uFF11\uFF0C\uFF15", 1.5},                                // the full-width comma is ","
      {"hi_IN", "\u0967\u0968,\u0969\u096A,\u096B\u096C\u096D", 1234567},  // Devanagari, Indian grouping
      {"hi_IN", "12,34,567", 1234567},                                     // and the default ASCII
      {"th_TH", "\u0E51\u0E52\u0E53", 123},                                // Thai
      {"bn_IN", "\u09E7\u09E8.\u09EB", 12.5},                              // Bengali
      {"ta_IN", "\u0BE7\u0BE8", 12},                                       // Tamil decimal digits
      {"ar_EG", "\u0661\u066B\u0665", 1.5},
  };
  for (const auto& [locale, text, value] : rows)
    EXPECT_EQ(ParseDouble(text, TestLocale(locale)), value) << locale << " " << text;
}

// Nothing else stands for a digit or a sign: a superscript, a digit of
// another locale's script, a fraction, a circled digit.
TEST(NumberReader, TakesNoOtherCharacterForADigit) {
  const std::pair<const char*, const char*> rows[] = {
      {"en_US", "\u00B2"},
      {"en_US", "1\u00B2"},
      {"en_US", "\u2082"},
      {"en_US", "\u00BD"},
      {"en_US", "\u2460"},
      {"en_US", "\u0967"},
      {"hi_IN", "\u0E51"},
      {"th_TH", "\u0967"},
      {"en_US", "\uFF15\u2030"},              // a per mille sign is no percent sign
      {"en_US", "\uFF11\uFF10\uFF45\uFF15"},  // and a full-width exponent
      {"en_US", "\u22125"},                   // a minus sign en_US does not write
  };
  for (const auto& [locale, text] : rows) {
    const auto failure = FailureIn(Entry::kAnnualRate, text, locale);
    ASSERT_TRUE(failure.has_value()) << locale << " \"" << text << "\" was read";
    EXPECT_EQ(failure->code(), ErrorCode::kNotANumber);
  }
}

// Where both separators are the Arabic ones, "." and "," read as them too, as
// strictly: groups of the locale's sizes, none after a first digit 0. Locales
// whose separators are ASCII characters read as before.
TEST(NumberReader, ReadsAsciiSeparatorsForTheArabicOnes) {
  const std::tuple<const char*, const char*, double> rows[] = {
      {"ar_EG", "6.5", 6.5},
      {"ar_EG", "100,000", 100000},
      {"ar_EG", "1,234,567.25", 1234567.25},
      {"ar_EG", "-0.065", -0.065},
      {"ar_EG", ".5", 0.5},
      {"ar_EG", "\u0661\u0662,\u0663\u0664\u0665.\u0665", 12345.5},  // Arabic-Indic digits
      {"ar_EG", "1\u066C234.5", 1234.5},                             // beside the Arabic separators
      {"ar_EG", "\uFF16\uFF0E\uFF15", 6.5},                          // full-width
      {"fa_IR", "\u06F1,\u06F2\u06F3\u06F4.\u06F5", 1234.5},         // Persian digits
      {"ps_AF", "6.5", 6.5},
      {"ur_IN", "1,234.5", 1234.5},
      {"ar_MA", "6,5", 6.5},  // ASCII separators already: "," is the decimal one
      {"ar_DZ", "1.000,5", 1000.5},
  };
  for (const auto& [locale, text, value] : rows) {
    SCOPED_TRACE(std::string(locale) + " " + text);
    for (const Entry entry : kEntries) EXPECT_FALSE(FailureIn(entry, text, locale).has_value());
    EXPECT_EQ(ParseDouble(text, TestLocale(locale)), value);
  }
  EXPECT_EQ(ParseCurrency("100,000.50", TestLocale("ar_EG")).count(), 1'000'005'000);
  const Currency amount = Currency::FromCount(1'234'567'500);
  std::string money = CurrencyText(amount, TestLocale("ar_EG"));  // "١٢٣٬٤٥٦٫٧٥ ج.م." with its marks
  for (const auto& [arabic, ascii] : {std::pair{"\u066C", ","}, std::pair{"\u066B", "."}})
    for (std::size_t at; (at = money.find(arabic)) != std::string::npos;) money.replace(at, 2, ascii);
  EXPECT_EQ(ParseCurrency(money, TestLocale("ar_EG")).count(), amount.count()) << money;

  const std::tuple<const char*, const char*, const char*> refused[] = {
      {"ar_EG", "6,5", "not grouped as this locale groups them"},
      {"ar_EG", "1,23", "not grouped"},
      {"ar_EG", "1,234,56", "not grouped"},
      {"ar_EG", "1234,567", "not grouped"},
      {"ar_EG", "0,065", "start with 0 takes no group separator"},
      {"ar_EG", "1.2.3", "the 4th character"},
      {"ar_EG", "1.234,5", "the 6th character"},
      {"ar_EG", "1,,234", "the 3rd character"},
      {"fa_IR", "0,5", "start with 0 takes no group separator"},
      {"ar_MA", "6.5", "not grouped"},  // "." is the group separator there
      {"ar_DZ", "6.5", "not grouped"},
      {"fr_FR", "6.5", "the 2nd character"},
      {"de_DE", "6.5", "not grouped"},
  };
  for (const auto& [locale, text, says] : refused) {
    for (const Entry entry : kEntries) {
      const auto failure = FailureIn(entry, text, locale);
      ASSERT_TRUE(failure.has_value()) << locale << " \"" << text << "\" was read";
      EXPECT_EQ(failure->code(), ErrorCode::kNotANumber);
      EXPECT_NE(std::string(failure->what()).find(says), std::string::npos) << failure->what();
    }
  }
}

// ICU writes a negative number in some right-to-left locales with a mark
// between the sign and the digits.
TEST(NumberReader, SkipsBidirectionalMarksAfterTheSign) {
  const std::tuple<const char*, const char*, double> rows[] = {
      {"en_US", "-\u200E5", -5},
      {"en_US", "-\u200F\u200E5", -5},
      {"ar_EG", "\u061C-\u061C\u0665", -5},
      {"ps_AF", "\u200E-\u200E\u06F5", -5},
      {"ur_IN", "\u200E-\u200E5", -5},
      {"en_US", "+\u200F5", 5},
  };
  for (const auto& [locale, text, value] : rows)
    EXPECT_EQ(ParseDouble(text, TestLocale(locale)), value) << locale << " " << text;
  // A mark is not a separator: none may stand among the digits.
  for (const char* text : {"1\u200E2", "1\u200E.5", "1,\u200E234"})
    EXPECT_TRUE(FailureIn(Entry::kAnnualRate, text, "en_US").has_value()) << text;
}

}  // namespace
}  // namespace veltrane
