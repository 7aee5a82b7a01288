#include "calc/spreadsheet_format.h"

#include <gtest/gtest.h>

#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

// Each locale's currency sign stands where its money text has it, quoted, with
// the currency's digits after the decimal mark.
TEST(SpreadsheetMoneyFormat, QuotesTheLocalesAffixesAroundTheCurrencysDigits) {
  struct Case {
    const char* locale;
    const char* format;
  };
  const Case cases[] = {
      {"en_US", "\"$\"#,##0.00;\"-$\"#,##0.00"},
      {"de_DE", "#,##0.00\"\u00A0\u20AC\";\"-\"#,##0.00\"\u00A0\u20AC\""},
      {"ja_JP", "\"\uFFE5\"#,##0;\"-\uFFE5\"#,##0"},
      {"en_GB", "\"\u00A3\"#,##0.00;\"-\u00A3\"#,##0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(SpreadsheetMoneyFormat(TestLocale(c.locale)), c.format) << c.locale;
  // The dinar's three decimals, in both sections.
  const std::string dinar = SpreadsheetMoneyFormat(TestLocale("ar_KW"));
  EXPECT_EQ(dinar.find("#,##0.0000"), std::string::npos) << dinar;
  const std::size_t first = dinar.find("#,##0.000");
  ASSERT_NE(first, std::string::npos) << dinar;
  EXPECT_NE(dinar.find("#,##0.000", first + 1), std::string::npos) << dinar;
}

}  // namespace
}  // namespace veltrane
