// ICU's own output reads back in every locale ICU has: six values, written by
// ICU as plain numbers, as money, and in the digits of the locale's native
// numbering system (ungrouped: the reader takes those digits with the
// locale's own separators), read back to the same count; percentages as the
// program writes them read back as percentages; and every locale's
// separators have a name in the messages.
#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "calc/currency.h"
#include "calc/number_format.h"
#include "calc/number_text.h"
#include "calc/utf8.h"

namespace veltrane {
namespace {

// Whole counts of the currency's smallest unit for every currency digits of
// 0, 2 or 3: each shows exactly in any of them.
constexpr const char* kValues[] = {"0", "7", "-7", "1234567", "-1234567", "100000000"};

std::string PlainNumber(const icu::Locale& locale, const char* value,
                        UNumberGroupingStrategy grouping = UNUM_GROUPING_AUTO) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString text = icu::number::NumberFormatter::withLocale(locale)
                                      .grouping(grouping)
                                      .formatDecimal(value, status)
                                      .toString(status);
  std::string utf8;
  text.toUTF8String(utf8);
  EXPECT_TRUE(U_SUCCESS(status)) << locale.getName();
  return utf8;
}

enum class Written { kPlain, kNativeDigits, kMoney };

icu::Locale WithNativeDigits(const icu::Locale& locale) {
  icu::Locale native = locale;
  UErrorCode status = U_ZERO_ERROR;
  native.setKeywordValue("numbers", "native", status);
  EXPECT_TRUE(U_SUCCESS(status)) << locale.getName();
  return native;
}

// Each locale ICU has, as ICU and as the program take it.
struct EachLocale {
  const icu::Locale& icu;
  std::string id;
  Locale locale;
};

std::vector<EachLocale> EveryLocale() {
  int32_t count = 0;
  const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
  EXPECT_GT(count, 500);
  std::vector<EachLocale> every;
  for (int32_t i = 0; i < count; ++i)
    every.push_back({locales[i], locales[i].getName(), Locale::FromName(locales[i].getName())});
  return every;
}

void ExpectNone(const std::vector<std::string>& failures, const char* what) {
  EXPECT_TRUE(failures.empty()) << failures.size() << " " << what << ", the first: " << failures.front();
  for (std::size_t i = 1; i < failures.size() && i < 20; ++i) ADD_FAILURE() << failures[i];
}

TEST(EveryIcuLocale, ReadsBackWhatIcuWrites) {
  std::vector<std::string> failures;
  for (const auto& [icu_locale, id, locale] : EveryLocale()) {
    for (const char* value : kValues) {
      const Currency amount = ParseCurrency(value, Locale::FromName("en_US"));
      for (const Written written : {Written::kPlain, Written::kNativeDigits, Written::kMoney}) {
        const std::string text = written == Written::kMoney ? CurrencyText(amount, locale)
                                 : written == Written::kPlain
                                     ? PlainNumber(icu_locale, value)
                                     : PlainNumber(WithNativeDigits(icu_locale), value, UNUM_GROUPING_OFF);
        try {
          if (ParseCurrency(text, locale).count() != amount.count())
            failures.push_back(id + ": \"" + text + "\" reads as " +
                               ParseCurrency(text, locale).ToPlainDecimal());
        } catch (const CalculationError& error) {
          failures.push_back(id + ": \"" + text + "\": " + error.what());
        }
      }
    }
  }
  ExpectNone(failures, "texts did not read back");
}

TEST(EveryIcuLocale, ReadsBackThePercentagesItWrites) {
  std::vector<std::string> failures;
  for (const auto& [icu_locale, id, locale] : EveryLocale()) {
    // Each percentage and what it reads as: itself above 1, else a hundredth of it.
    constexpr std::pair<double, double> kPercentages[] = {
        {6, 6}, {0.9, 0.009}, {-6.5, -0.065}, {150, 150}, {1234.5, 1234.5}};
    for (const auto& [percent, read_as] : kPercentages) {
      const std::string text = PercentText(percent / 100, locale);
      try {
        if (const double rate = ParseRate(text, locale); rate != read_as)
          failures.push_back(id + ": \"" + text + "\" reads as " + std::to_string(rate));
      } catch (const CalculationError& error) {
        failures.push_back(id + ": \"" + text + "\": " + error.what());
      }
    }
  }
  ExpectNone(failures, "percentages did not read back");
}

// The symbol read from ICU's data, which tells the reader that digits are no
// money, is the one the money formatter writes, in both signs' forms.
TEST(EveryIcuLocale, KnowsTheCurrencySymbolItsMoneyShows) {
  std::vector<std::string> failures;
  for (const auto& [icu_locale, id, locale] : EveryLocale()) {
    const std::string symbol = EncodeUtf8(locale.currency_symbol());
    for (std::int64_t count : {std::int64_t{70000}, std::int64_t{-70000}})
      if (const std::string text = CurrencyText(Currency::FromCount(count), locale);
          symbol.empty() || text.find(symbol) == std::string::npos)
        failures.push_back(id + ": \"" + text + "\" lacks \"" + symbol + "\"");
  }
  ExpectNone(failures, "money without the currency's symbol");
}

// A separator without a name here would be told by its code point ("(U+2E41)").
TEST(EveryIcuLocale, NamesItsSeparatorsInWords) {
  std::vector<std::string> failures;
  for (const auto& [icu_locale, id, locale] : EveryLocale()) {
    // A plain number that stops at its first character, and money that stops
    // after its first digit, so that the money separators are named.
    const std::u32string money =
        DecodeUtf8(CurrencyText(Currency::FromCount(12'345'678'900), locale)).value_or(U"");
    const std::size_t digit = money.find_first_of(U"0123456789\u0661\u06F1\u0967\u09E7\u1041\u0E51");
    const std::size_t cut = digit == std::u32string::npos ? 0 : digit + 1;
    const std::string stopped_money = EncodeUtf8(money.substr(0, cut)) + "x" + EncodeUtf8(money.substr(cut));
    for (const std::string& text : {std::string("x"), stopped_money}) {
      try {
        ParseCurrency(text, locale, Entry::kLoanAmount);
        failures.push_back(id + ": \"" + text + "\" was read");
      } catch (const CalculationError& error) {
        if (std::string(error.what()).find("(U+") != std::string::npos)
          failures.push_back(id + ": " + error.what());
      }
    }
  }
  ExpectNone(failures, "messages without a separator's name");
}

}  // namespace
}  // namespace veltrane
