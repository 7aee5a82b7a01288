/*
 * Checks the CSV text that ScheduleCsv writes for a payment schedule. One test computes the same
 * loan in four locales, compares the header and the first and last records with literal text, then
 * parses the fields back and compares them with the schedule's rows. The other two fill in a
 * PaymentSchedule by hand, which lets them use figures and a currency code that no locale or loan
 * here would give.
 */
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "calc/schedule.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

// What follows the last separator is kept even when empty: "a,b," split at "," gives "a", "b" and
// "". A text without the separator comes back whole as one part.
std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos;
       start = at + separator.size())
    parts.emplace_back(text.substr(start, at - start));
  parts.emplace_back(text.substr(start));
  return parts;
}

// The entries are read by the locale's own rules; "100000" has no separators, so it is the same
// amount in each of the locales below.
PaymentSchedule ScheduleFor(const char* amount, const char* rate, const char* years, const char* locale) {
  const Locale& in = TestLocale(locale);
  return ComputeSchedule(ReadLoanTerms(amount, rate, years, in), in, Date{2027, 1, 31});
}

struct CsvCase {
  const char* locale;
  const char* header;
  const char* first;
  const char* last;
};

// The locale, not bytes, in test listings (and so in CTest's test names).
void PrintTo(const CsvCase& c, std::ostream* out) { *out << c.locale; }

class ScheduleCsvOf : public ::testing::TestWithParam<CsvCase> {};

TEST_P(ScheduleCsvOf, WritesARecordAMonthThatReadsBackToTheRows) {
  const CsvCase& c = GetParam();
  const PaymentSchedule schedule = ScheduleFor("100000", "6", "30", c.locale);
  const std::string csv = ScheduleCsv(schedule);

  // Every record ends in CRLF, the last one too; no bare line feed.
  ASSERT_GE(csv.size(), 2u);
  EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
  std::vector<std::string> records = Split(csv, "\r\n");
  // A text that ends in CRLF leaves an empty part behind it, which would otherwise count as a
  // record.
  records.pop_back();  // after the last CRLF
  for (const std::string& record : records) EXPECT_EQ(record.find_first_of("\r\n"), std::string::npos);

  ASSERT_EQ(records.size(), schedule.rows.size() + 1);
  EXPECT_EQ(records[0], c.header);
  EXPECT_EQ(records[1], c.first);
  EXPECT_EQ(records.back(), c.last);

  // Read back as plain decimals, each record is its row.
  const Locale& plain = TestLocale("en_US");
  for (std::size_t i = 0; i < schedule.rows.size(); ++i) {
    const ScheduleRow& row = schedule.rows[i];
    // Splitting at bare commas is enough here because the figures are not grouped and so need no
    // quotes.
    const std::vector<std::string> fields = Split(records[i + 1], ",");
    ASSERT_EQ(fields.size(), 8u) << records[i + 1];
    EXPECT_EQ(fields[0], std::to_string(row.month));
    EXPECT_EQ(ReadIsoDate(fields[1], Entry::kNone), row.date) << records[i + 1];
    // The year is the month divided by 12, rounded up: month 12 gives 23 / 12 = 1 and month 13
    // gives 24 / 12 = 2.
    EXPECT_EQ(fields[2], std::to_string((row.month + 11) / 12));
    EXPECT_EQ(ParseCurrency(fields[3], plain), row.payment) << records[i + 1];
    EXPECT_EQ(ParseCurrency(fields[4], plain), row.extra) << records[i + 1];
    EXPECT_EQ(ParseCurrency(fields[5], plain), row.interest) << records[i + 1];
    EXPECT_EQ(ParseCurrency(fields[6], plain), row.principal) << records[i + 1];
    EXPECT_EQ(ParseCurrency(fields[7], plain), row.balance) << records[i + 1];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Currencies, ScheduleCsvOf,
    ::testing::Values(
        CsvCase{"en_US",
                "Month,Date,Year,Payment (USD),Extra (USD),Interest (USD),Principal (USD),Balance (USD)",
                "1,2027-01-31,1,599.55,0.00,500.00,99.55,99900.45",
                "360,2056-12-31,30,600.00,0.00,2.99,597.01,0.00"},
        // Money in the locale's text would be "99.900,45 €": the file is the same in every locale.
        CsvCase{"de_DE",
                "Month,Date,Year,Payment (EUR),Extra (EUR),Interest (EUR),Principal (EUR),Balance (EUR)",
                "1,2027-01-31,1,599.55,0.00,500.00,99.55,99900.45",
                "360,2056-12-31,30,600.00,0.00,2.99,597.01,0.00"},
        CsvCase{"ja_JP",
                "Month,Date,Year,Payment (JPY),Extra (JPY),Interest (JPY),Principal (JPY),Balance (JPY)",
                "1,2027-01-31,1,600,0,500,100,99900", "360,2056-12-31,30,160,0,1,159,0"},
        CsvCase{"ar_KW",
                "Month,Date,Year,Payment (KWD),Extra (KWD),Interest (KWD),Principal (KWD),Balance (KWD)",
                "1,2027-01-31,1,599.551,0.000,500.000,99.551,99900.449",
                "360,2056-12-31,30,599.101,0.000,2.981,596.120,0.000"}),
    [](const auto& info) { return std::string(info.param.locale); });

// Counts are ten-thousandths of a unit, so 12'345'678'900 with two digits is 1234567.89. The
// lowest count is worth its own case because its magnitude does not fit in a signed 64-bit
// integer.
TEST(ScheduleCsv, WritesEachFigureWithTheCurrencysDigitsAndNoGrouping) {
  struct Case {
    int digits;
    std::int64_t count;
    const char* field;
  };
  const Case cases[] = {
      {2, 12'345'678'900, "1234567.89"},
      {2, -100, "-0.01"},
      {2, 0, "0.00"},
      {0, -50'000, "-5"},
      {3, 50, "0.005"},
      {4, 1, "0.0001"},
      {4, std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
      {4, std::numeric_limits<std::int64_t>::max(), "922337203685477.5807"},
  };
  for (const Case& c : cases) {
    PaymentSchedule schedule;
    schedule.currency_code = "XTS";
    schedule.currency_digits = c.digits;
    const Currency figure = Currency::FromCount(c.count);
    // Month 12001 falls in year (12001 + 11) / 12 = 1001. One figure fills the five money fields,
    // so a single literal checks them together.
    schedule.rows.push_back(ScheduleRow{12001, Date{9999, 12, 31}, figure, figure, figure, figure, figure});
    const std::string f = c.field;
    EXPECT_EQ(Split(ScheduleCsv(schedule), "\r\n")[1],
              "12001,9999-12-31,1001," + f + "," + f + "," + f + "," + f + "," + f);
  }
}

// With no rows the text is the header alone. Money headings carry the code, so they are quoted and
// its inner quote is doubled; Month, Date and Year stay bare.
TEST(ScheduleCsv, QuotesAHeaderFieldThatNeedsIt) {
  PaymentSchedule schedule;
  schedule.currency_code = "A\"B,C";
  EXPECT_EQ(ScheduleCsv(schedule),
            "Month,Date,Year,\"Payment (A\"\"B,C)\",\"Extra (A\"\"B,C)\",\"Interest (A\"\"B,C)\","
            "\"Principal (A\"\"B,C)\",\"Balance (A\"\"B,C)\"\r\n");
}

}  // namespace
}  // namespace veltrane
