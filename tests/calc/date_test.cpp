#include "calc/date.h"

#include <string>

#include <gtest/gtest.h>

#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

TEST(PaymentCalendar, KeepsTheFirstPaymentsDayOrTheMonthsLast) {
  struct Case {
    Date first;
    std::int32_t number;
    Date expected;
  };
  const Case cases[] = {
      {{2027, 1, 1}, 1, {2027, 1, 1}},       {{2027, 1, 1}, 360, {2056, 12, 1}},
      {{2027, 1, 31}, 2, {2027, 2, 28}},  // February is shorter
      {{2027, 1, 31}, 3, {2027, 3, 31}},  // and the day comes back after it
      {{2027, 1, 31}, 4, {2027, 4, 30}},     {{2027, 1, 30}, 2, {2027, 2, 28}},
      {{2027, 1, 29}, 2, {2027, 2, 28}},     {{2028, 1, 29}, 2, {2028, 2, 29}},   // a leap year
      {{2027, 12, 29}, 3, {2028, 2, 29}},                                         // across the year's end
      {{2027, 12, 31}, 2, {2028, 1, 31}},    {{2028, 2, 29}, 13, {2029, 2, 28}},  // 29 February, a year on
      {{2028, 2, 29}, 49, {2032, 2, 29}},    {{2099, 1, 31}, 14, {2100, 2, 28}},  // 2100 is no leap year
      {{2399, 12, 31}, 3, {2400, 2, 29}},                                         // 2400 is
      {{2027, 5, 31}, 12001, {3027, 5, 31}}, {{9999, 1, 31}, 12, {9999, 12, 31}},
  };
  for (const Case& c : cases) {
    PaymentCalendar calendar(c.first);
    for (std::int32_t number = 1; number < c.number; ++number) calendar.Advance();
    EXPECT_EQ(calendar.Current(), c.expected)
        << IsoDateText(c.first) << " payment " << c.number << ": " << IsoDateText(calendar.Current());
  }
}

TEST(FirstPaymentAfter, IsTheFirstOfTheNextMonth) {
  EXPECT_EQ(FirstPaymentAfter({2026, 12, 18}), (Date{2027, 1, 1}));
  EXPECT_EQ(FirstPaymentAfter({2027, 1, 1}), (Date{2027, 2, 1}));
  EXPECT_EQ(FirstPaymentAfter({2028, 2, 29}), (Date{2028, 3, 1}));
  EXPECT_EQ(FirstPaymentAfter({2027, 11, 30}), (Date{2027, 12, 1}));
}

TEST(ReadIsoDate, ReadsOnlyYearMonthDayAsWritten) {
  struct Case {
    const char* text;
    bool reads;
    Date date;
  };
  const Case cases[] = {
      {"2027-01-31", true, {2027, 1, 31}},
      {"2028-02-29", true, {2028, 2, 29}},
      {"0001-01-01", true, {1, 1, 1}},
      {"9999-12-31", true, {9999, 12, 31}},
      {"2027-02-29", false, {}},  // no such day in 2027
      {"2100-02-29", false, {}},
      {"2027-04-31", false, {}},
      {"2027-13-01", false, {}},
      {"2027-00-10", false, {}},
      {"2027-01-00", false, {}},
      {"0000-01-01", false, {}},
      {"2027-1-31", false, {}},  // two digits each, always
      {"27-01-31", false, {}},
      {"2027/01/31", false, {}},
      {"2027-01-31 ", false, {}},
      {" 2027-01-31", false, {}},
      {"2027-01-31T00:00", false, {}},
      {"+2027-01-31", false, {}},
      {"2027-01", false, {}},
      {"", false, {}},
      {"２０２７-01-31", false, {}},  // full-width digits: not ISO 8601
      {"31.01.2027", false, {}},
  };
  for (const Case& c : cases) {
    if (c.reads) {
      EXPECT_EQ(ReadIsoDate(c.text, Entry::kFirstPaymentDate), c.date) << c.text;
      EXPECT_EQ(IsoDateText(c.date), c.text);
      continue;
    }
    try {
      ReadIsoDate(c.text, Entry::kFirstPaymentDate);
      ADD_FAILURE() << c.text << " reads";
    } catch (const CalculationError& error) {
      EXPECT_EQ(error.code(), ErrorCode::kNotADate) << c.text;
      EXPECT_EQ(error.entry(), Entry::kFirstPaymentDate);
      EXPECT_EQ(error.text(), c.text);
      EXPECT_NE(std::string(error.what()).find("The first payment date"), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("YYYY-MM-DD"), std::string::npos) << error.what();
    }
  }
}

TEST(ReadIsoMonth, ReadsOnlyYearAndMonthAsWritten) {
  EXPECT_EQ(ReadIsoMonth("2028-06", Entry::kOneOffExtraPayment), (YearMonth{2028, 6}));
  EXPECT_EQ(IsoMonthText({2028, 6}), "2028-06");
  for (const char* text : {"2028-6", "2028-13", "2028-00", "0000-01", "2028-06-01", "28-06", "2028_06"}) {
    EXPECT_THROW(ReadIsoMonth(text, Entry::kOneOffExtraPayment), CalculationError) << text;
  }
  EXPECT_TRUE(
      LooksLikeIsoMonth("2028-13"));  // the form; that there is no 13th month is ReadIsoMonth's to say
  EXPECT_FALSE(LooksLikeIsoMonth("2028-6"));
  EXPECT_FALSE(LooksLikeIsoMonth("18"));
}

TEST(ShortDateText, WritesTheLocalesShortDate) {
  struct Case {
    const char* locale;
    Date date;
    const char* text;
  };
  const Case cases[] = {
      {"en_US", {2027, 1, 31}, "1/31/27"},    {"de_DE", {2027, 1, 31}, "31.01.27"},
      {"en_GB", {2027, 1, 31}, "31/01/2027"}, {"ja_JP", {2027, 1, 31}, "2027/01/31"},
      {"en_US", {1500, 3, 1}, "3/1/00"},    // proleptic: not moved to the Julian calendar
      {"th_TH", {2027, 1, 31}, "31/1/70"},  // the Buddhist year 2570
  };
  for (const Case& c : cases) EXPECT_EQ(ShortDateText(c.date, TestLocale(c.locale)), c.text) << c.locale;
}

TEST(LocalToday, IsADate) {
  const Date today = LocalToday();
  EXPECT_TRUE(IsValidDate(today.year, today.month, today.day)) << IsoDateText(today);
}

}  // namespace
}  // namespace veltrane
