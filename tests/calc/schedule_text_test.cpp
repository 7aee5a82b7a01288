/*
 * Renders loan schedules to plain text and compares the result with exact strings, which pins
 * wording, rounding, column widths and row counts together. The tests read the terms as typed text
 * in a locale, compute a schedule from a fixed first payment date, render it and split the text
 * into lines that are mostly addressed by index. Those indexes rest on the layout: a summary, one
 * heading row, then a row per payment. Adding or dropping a summary line therefore shifts the
 * indexes that count from the top.
 */
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/plan.h"
#include "calc/plan_presentation.h"
#include "calc/schedule.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

// Starting on the 31st exercises short months: the second payment falls on 2/28/2027, yet the last
// is back on 12/31/2056, so a shortened date must not carry over into later months.
constexpr Date kFirstPayment{2027, 1, 31};

// Keeps empty lines but drops a tail that has no newline after it, so the size checks below also
// require the last row to end in '\n'.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// Splits on runs of whitespace, so a test can pick a cell by its position without knowing the
// column widths.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

PaymentSchedule ScheduleFor(const char* amount, const char* rate, const char* years, const Locale& locale) {
  return ComputeSchedule(ReadLoanTerms(amount, rate, years, locale), locale, kFirstPayment);
}

TEST(ScheduleText, SummarisesThenAlignsEveryColumn) {
  const Locale& locale = TestLocale("en_US");
  const std::vector<std::string> lines =
      Lines(ScheduleText(ScheduleFor("100000", "6", "30", locale), locale));
  // The 13 summary lines include the two blank ones; the heading row follows at index 13, so
  // payment n stands at index 13 + n.
  ASSERT_EQ(lines.size(), 13 + 1 + 360u);
  const std::vector<std::string> head(lines.begin(), lines.begin() + 13);
  EXPECT_EQ(head,
            (std::vector<std::string>{
                "\u200E\u2068$100,000.00\u2069 at \u20686%\u2069 a year, \u2068360\u2069 monthly payments",
                "Loan amount      $100,000.00",
                "Annual rate               6%",
                "Monthly payment      $599.55",
                "First payment      1/31/2027",
                "Payments                 360",
                "Last payment         $600.00",
                "Paid off          12/31/2056",
                "Total paid       $215,838.45",
                "Total interest   $115,838.45",
                "",
                "Interest is a twelfth of the annual rate each month, whatever the month's length.",
                "",
            }));
  // Each payment's date after its month; no Extra column without extras.
  EXPECT_EQ(lines[13], "Month        Date  Year  Payment  Interest  Principal     Balance");
  // At 6% a year a month costs 0.5%, so 100,000.00 owes 500.00 and 99.55 of the 599.55 goes to
  // principal. The next row's interest is taken on 99,900.45 and rounds to 499.50.
  EXPECT_EQ(lines[14], "    1   1/31/2027     1  $599.55   $500.00     $99.55  $99,900.45");
  EXPECT_EQ(lines[15], "    2   2/28/2027     1  $599.55   $499.50    $100.05  $99,800.40");
  // The last payment clears whatever rounding has left: 597.01 + 2.99 = 600.00, which is 0.45
  // above the level payment. The total paid above is thus 359 * 599.55 + 600.00 = 215,838.45.
  EXPECT_EQ(lines.back(), "  360  12/31/2056    30  $600.00     $2.99    $597.01       $0.00");
  // size() counts bytes, which equal columns here because these en_US rows are plain ASCII.
  for (std::size_t i = 13; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), lines[13].size()) << lines[i];
}

TEST(PlannedScheduleText, GivesTheSavingsAfterTheSummaryAndAnExtraColumn) {
  const Locale& locale = TestLocale("en_US");
  LoanPlan plan;
  plan.first_payment = kFirstPayment;
  // A count is a ten-thousandth of a dollar here, so 2,000,000 counts are the $200.00 in the Extra
  // column.
  plan.extras.push_back({ExtraKind::kEveryMonth, Currency::FromCount(2'000'000), PaymentRef::Number(1)});
  const PlannedSchedule planned =
      ComputePlannedSchedule(ReadLoanTerms("100000", "6", "30", locale), plan, locale);
  const std::vector<std::string> lines =
      Lines(PlanPresentation(std::make_shared<const PlannedSchedule>(planned), plan, locale).Text());
  // Three more summary lines than without a plan, then the heading and 197 rows. Ending 360 - 197
  // = 163 payments early gives the 13 years 7 months below.
  ASSERT_EQ(lines.size(), 16 + 1 + 197u);
  const std::vector<std::string> head(lines.begin(), lines.begin() + 16);
  // Each figure once, as the window's summary has it: the compared ones
  // under their headings, each value ending where the last column does.
  EXPECT_EQ(head,
            (std::vector<std::string>{
                "\u200E\u2068$100,000.00\u2069 at \u20686%\u2069 a year, \u2068197\u2069 monthly payments",
                "Loan amount                      $100,000.00",
                "Annual rate                               6%",
                "Monthly payment                      $599.55",
                "First payment                      1/31/2027",
                "                 Without extras  With extras",
                "Payments                    360          197",
                "Paid off             12/31/2056    5/31/2043",
                "Total interest      $115,838.45   $57,386.79",
                "Total paid          $215,838.45  $157,386.79",
                "Interest saved                    $58,451.66",
                "Time saved          13 years 7 months sooner",
                "Extras paid                       $39,275.44",
                "",
                "Interest is a twelfth of the annual rate each month, whatever the month's length.",
                "",
            }));
  EXPECT_EQ(lines[16], "Month        Date  Year  Payment    Extra  Interest  Principal     Balance");
  EXPECT_EQ(lines[17], "    1   1/31/2027     1  $599.55  $200.00   $500.00    $299.55  $99,700.45");
  // The final extra is cut to what is still owed: 599.55 - 3.36 leaves 596.19 for principal, and
  // 75.44 more makes up the 671.63. Extras paid is therefore 196 * 200.00 + 75.44 = 39,275.44.
  EXPECT_EQ(lines.back(), "  197   5/31/2043    17  $599.55   $75.44     $3.36    $671.63       $0.00");
}

// The months and years are grouped as the locale groups whole numbers, as the
// window's table writes them.
TEST(ScheduleText, GroupsTheMonthsAndYears) {
  const Locale& locale = TestLocale("en_US");
  const std::vector<std::string> lines =
      Lines(ScheduleText(ScheduleFor("100000", "6", "1000", locale), locale));
  ASSERT_EQ(lines.size(), 14 + 12000u);
  // Rows start at index 14, so 14 + 999 is payment 1,000. It falls 999 months, or 83 years and 3
  // months, after January 2027, in loan year (1000 + 11) / 12 = 84.
  EXPECT_EQ(Words(lines[14 + 999]).at(0), "1,000") << lines[14 + 999];
  EXPECT_EQ(Words(lines[14 + 999]).at(1), "4/30/2110") << lines[14 + 999];  // in 2110
  EXPECT_EQ(Words(lines[14 + 999]).at(2), "84") << lines[14 + 999];
  EXPECT_EQ(Words(lines.back()).at(0), "12,000") << lines.back();
  EXPECT_EQ(Words(lines.back()).at(2), "1,000") << lines.back();
}

TEST(ScheduleText, LeavesOutALastPaymentThatIsTheLevelOne) {
  const Locale& locale = TestLocale("en_US");
  // Without interest, 1200 over 12 months divides evenly into 100 each, so the final payment
  // equals the level one and has no line of its own.
  EXPECT_EQ(ScheduleText(ScheduleFor("1200", "0", "1", locale), locale).find("Last payment"),
            std::string::npos);
}

TEST(ScheduleText, NumbersTheRowsInTheLocalesDigits) {
  const Locale& locale = TestLocale("ar_EG");
  const std::vector<std::string> lines = Lines(ScheduleText(ScheduleFor("1000", "6", "1", locale), locale));
  // Finds the heading row by its text, so this test does not depend on how many summary lines
  // precede it.
  const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Balance") != std::string::npos;
  });
  ASSERT_LT(header + 1, lines.end());
  // rfind with position 0 can match only at the start of the line. U+0661 is the Arabic-Indic
  // digit one; it takes two bytes in UTF-8 but is still padded with four spaces, like the "1" in
  // the en_US table.
  EXPECT_EQ(header[1].rfind("    \u0661  ", 0), 0u) << header[1];
}

}  // namespace
}  // namespace veltrane
