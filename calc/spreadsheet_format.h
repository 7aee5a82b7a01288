// Number formats for a spreadsheet's cells, from the locale's money: the
// currency's sign where the locale writes it and the currency's digits, in
// the format codes spreadsheets share (their "#,##0.00" grouping and decimal
// marks are shown as the reader's own spreadsheet writes them).
//
//   SpreadsheetMoneyFormat(en_US) == "\"$\"#,##0.00;\"-$\"#,##0.00"
//   SpreadsheetMoneyFormat(de_DE) == "#,##0.00\" €\";\"-\"#,##0.00\" €\""   (U+00A0 before €)
//   SpreadsheetMoneyFormat(ja_JP) == "\"￥\"#,##0;\"-￥\"#,##0"
//   SpreadsheetMoneyFormat(ar_KW) has three decimals: "#,##0.000"
//   SpreadsheetDateFormat(en_US) == "m\"/\"d\"/\"yyyy"    de_DE "d\".\"m\".\"yyyy"    ja_JP
//   "yyyy\"/\"m\"/\"d" WidestDateText(de_DE) == "28.12.2027"
#pragma once

#include <string>

#include "calc/locale.h"

namespace veltrane {

// The format of a money cell: a positive and a negative section, the monetary
// locale's prefix and suffix of each quoted as literal text. Throws
// kLocaleData where the locale's conventions cannot be read.
std::string SpreadsheetMoneyFormat(const Locale& locale);

// The format of a date cell: the numeric locale's order and separators with
// the year in full, as the program writes dates (ShortDateText), its
// separators quoted so that no reader puts its own in their place. The
// year, month and day are those of the Gregorian calendar, which is the one
// spreadsheets count their days in.
std::string SpreadsheetDateFormat(const Locale& locale);

// The longest text the numeric locale writes a date of a four-digit year as
// (a two-digit day and month), for a column that is to show any of them.
std::string WidestDateText(const Locale& locale);

}  // namespace veltrane
