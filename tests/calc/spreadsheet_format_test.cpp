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

// A date cell in the locale's order with the year in full, its separators
// quoted as literal text; the widest date it writes has a two-digit day and month.
TEST(SpreadsheetDateFormat, WritesTheLocalesOrderWithTheYearInFull) {
  struct Case {
    const char* locale;
    const char* format;
    const char* widest;
  };
  const Case cases[] = {
      {"en_US", "m\"/\"d\"/\"yyyy", "12/28/2027"},
      {"de_DE", "d\".\"m\".\"yyyy", "28.12.2027"},
      {"ja_JP", "yyyy\"/\"m\"/\"d", "2027/12/28"},
      {"he_IL", "d\".\"m\".\"yyyy", "28.12.2027"},
      {"en_GB", "dd\"/\"mm\"/\"yyyy", "28/12/2027"},
      {"ko_KR", "yyyy\". \"m\". \"d\".\"", "2027. 12. 28."},
      {"bg_BG", "d\".\"mm\".\"yyyy\"\u202F\u0433.\"", "28.12.2027\u202F\u0433."},  // a narrow no-break space
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpreadsheetDateFormat(TestLocale(c.locale)), c.format) << c.locale;
    EXPECT_EQ(WidestDateText(TestLocale(c.locale)), c.widest) << c.locale;
  }
}

}  // namespace
}  // namespace veltrane
