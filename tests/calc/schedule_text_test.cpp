#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/schedule.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST(ScheduleText, SummarisesThenAlignsEveryColumn) {
  const Locale& locale = TestLocale("en_US");
  const PaymentSchedule schedule = ComputeSchedule(ReadLoanTerms("100000", "6", "30", locale), locale);
  const std::vector<std::string> lines = Lines(ScheduleText(schedule, locale));
  ASSERT_EQ(lines.size(), 9 + 1 + 360u);
  const std::vector<std::string> head(lines.begin(), lines.begin() + 9);
  EXPECT_EQ(head,
            (std::vector<std::string>{
                "\u200E\u2068$100,000.00\u2069 at \u20686%\u2069 a year, \u2068360\u2069 monthly payments",
                "Loan amount      $100,000.00",
                "Annual rate               6%",
                "Monthly payment      $599.55",
                "Payments                 360",
                "Last payment         $599.97",
                "Total paid       $215,838.42",
                "Total interest   $115,838.42",
                "",
            }));
  EXPECT_EQ(lines[9], "Month  Year  Payment  Interest  Principal     Balance");
  EXPECT_EQ(lines[10], "    1     1  $599.55   $500.00     $99.55  $99,900.45");
  EXPECT_EQ(lines.back(), "  360    30  $599.97     $2.98    $596.99       $0.00");
  for (std::size_t i = 9; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), lines[9].size()) << lines[i];
}

// The months and years are grouped as the locale groups whole numbers, as the
// window's table writes them.
TEST(ScheduleText, GroupsTheMonthsAndYears) {
  const Locale& locale = TestLocale("en_US");
  const PaymentSchedule schedule = ComputeSchedule(ReadLoanTerms("100000", "6", "1000", locale), locale);
  const std::vector<std::string> lines = Lines(ScheduleText(schedule, locale));
  ASSERT_EQ(lines.size(), 10 + 12000u);
  EXPECT_EQ(lines[10 + 999].substr(0, 13), " 1,000     84") << lines[10 + 999];
  EXPECT_EQ(lines.back().substr(0, 13), "12,000  1,000") << lines.back();
}

TEST(ScheduleText, LeavesOutALastPaymentThatIsTheLevelOne) {
  const Locale& locale = TestLocale("en_US");
  const PaymentSchedule schedule = ComputeSchedule(ReadLoanTerms("1200", "0", "1", locale), locale);
  EXPECT_EQ(ScheduleText(schedule, locale).find("Last payment"), std::string::npos);
}

TEST(ScheduleText, NumbersTheRowsInTheLocalesDigits) {
  const Locale& locale = TestLocale("ar_EG");
  const PaymentSchedule schedule = ComputeSchedule(ReadLoanTerms("1000", "6", "1", locale), locale);
  const std::vector<std::string> lines = Lines(ScheduleText(schedule, locale));
  const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Balance") != std::string::npos;
  });
  ASSERT_LT(header + 1, lines.end());
  EXPECT_EQ(header[1].rfind("    \u0661     \u0661  ", 0), 0u) << header[1];
}

}  // namespace
}  // namespace veltrane
