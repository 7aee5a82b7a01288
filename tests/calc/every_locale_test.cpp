// ICU's own output reads back in every locale ICU has: six values, written by
// ICU as plain numbers, as money, and in the digits of the locale's native
// numbering system (ungrouped: the reader takes those digits with the
// locale's own separators), read back to the same count.
#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/currency.h"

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

TEST(EveryIcuLocale, ReadsBackWhatIcuWrites) {
  int32_t count = 0;
  const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
  ASSERT_GT(count, 500);
  std::vector<std::string> failures;
  for (int32_t i = 0; i < count; ++i) {
    const std::string id = locales[i].getName();
    const Locale locale = Locale::FromName(id);
    for (const char* value : kValues) {
      const Currency amount = ParseCurrency(value, Locale::FromName("en_US"));
      for (const Written written : {Written::kPlain, Written::kNativeDigits, Written::kMoney}) {
        const std::string text = written == Written::kMoney ? CurrencyText(amount, locale)
                                 : written == Written::kPlain ? PlainNumber(locales[i], value)
                                                              : PlainNumber(WithNativeDigits(locales[i]), value, UNUM_GROUPING_OFF);
        try {
          if (ParseCurrency(text, locale).count() != amount.count())
            failures.push_back(id + ": \"" + text + "\" reads as " + ParseCurrency(text, locale).ToPlainDecimal());
        } catch (const CalculationError& error) {
          failures.push_back(id + ": \"" + text + "\": " + error.what());
        }
      }
    }
  }
  EXPECT_TRUE(failures.empty()) << failures.size() << " texts did not read back, the first: " << failures.front();
  for (std::size_t i = 0; i < failures.size() && i < 20; ++i) ADD_FAILURE() << failures[i];
}

}  // namespace
}  // namespace veltrane
