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

// The result is later than the given date even when that date is itself a first: 1 January gives 1
// February. December carries into the next year.
TEST(FirstPaymentAfter, IsTheFirstOfTheNextMonth) {
  EXPECT_EQ(FirstPaymentAfter({2026, 12, 18}), (Date{2027, 1, 1}));
  EXPECT_EQ(FirstPaymentAfter({2027, 1, 1}), (Date{2027, 2, 1}));
  EXPECT_EQ(FirstPaymentAfter({2028, 2, 29}), (Date{2028, 3, 1}));
  EXPECT_EQ(FirstPaymentAfter({2027, 11, 30}), (Date{2027, 12, 1}));
}

TEST(ReadIsoDate, ReadsOnlyYearMonthDayAsWritten) {
  // The date is compared only where the text reads; rows that must fail leave it empty.
  struct Case {
    const char* text;
    bool reads;
    Date date;
  };
  // Nothing is trimmed or completed, so a blank at either end, a sign, a missing zero or a time
  // after the date is refused. Years run from 0001 to 9999, and the day must exist in its month
  // and year.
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
      // Writing the date must restore the text exactly, which also checks the zero padding, as in
      // 0001-01-01.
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
      // The message is part of what is tested: it has to say which entry is wrong and which form
      // is expected.
      EXPECT_NE(std::string(error.what()).find("The first payment date"), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("YYYY-MM-DD"), std::string::npos) << error.what();
    }
  }
}

TEST(ReadIsoMonth, ReadsOnlyYearAndMonthAsWritten) {
  // The parentheses around the braced value keep the macro from splitting its arguments at the
  // comma.
  EXPECT_EQ(ReadIsoMonth("2028-06", Entry::kOneOffExtraPayment), (YearMonth{2028, 6}));
  EXPECT_EQ(IsoMonthText({2028, 6}), "2028-06");
  // Besides wrong widths and separators, this refuses month 13, month 0, year 0 and a full date.
  for (const char* text : {"2028-6", "2028-13", "2028-00", "0000-01", "2028-06-01", "28-06", "2028_06"}) {
    EXPECT_THROW(ReadIsoMonth(text, Entry::kOneOffExtraPayment), CalculationError) << text;
  }
  EXPECT_TRUE(
      LooksLikeIsoMonth("2028-13"));  // the form; that there is no 13th month is ReadIsoMonth's to say
  // The form needs two month digits, and a bare number such as 18 does not pass for a month.
  EXPECT_FALSE(LooksLikeIsoMonth("2028-6"));
  EXPECT_FALSE(LooksLikeIsoMonth("18"));
}

TEST(ShortDateText, WritesTheYearInFullInTheLocalesOrder) {
  struct Case {
    const char* locale;
    Date date;
    const char* text;
  };
  const Case cases[] = {
      {"en_US", {2056, 12, 1}, "12/1/2056"},  {"de_DE", {2056, 12, 1}, "1.12.2056"},
      {"ja_JP", {2056, 12, 1}, "2056/12/1"},  {"he_IL", {2056, 12, 1}, "1.12.2056"},
      {"en_GB", {2027, 1, 31}, "31/01/2027"}, {"en_US", {2110, 4, 1}, "4/1/2110"},  // a century on
      {"en_US", {999, 1, 5}, "1/5/0999"},     // four digits before the year 1000 too
      {"en_US", {1500, 3, 1}, "3/1/1500"},    // proleptic: not moved to the Julian calendar
      {"th_TH", {2027, 1, 31}, "31/1/2570"},  // the Buddhist year
  };
  for (const Case& c : cases) EXPECT_EQ(ShortDateText(c.date, TestLocale(c.locale)), c.text) << c.locale;
}

// What a person types in the first payment's field, per locale: the locale's
// short date with the year in full, or ISO 8601; everything else refused
// with the reason, the locale's way of writing a date in the message.
TEST(ReadDate, ReadsTheLocalesShortDateOrIsoAndGuessesNothing) {
  struct Case {
    const char* locale;
    const char* text;
    ErrorCode refused;  // kLocaleData: read, as `date`
    Date date;
  };
  constexpr ErrorCode kReads = ErrorCode::kLocaleData;
  const Case cases[] = {
      {"en_US", "3/15/2027", kReads, {2027, 3, 15}},
      {"en_US", "03/05/2027", kReads, {2027, 3, 5}},
      {"en_US", " 3/15/2027 ", kReads, {2027, 3, 15}},
      {"en_US", "2027-03-15", kReads, {2027, 3, 15}},
      {"en_US", "2/29/2028", kReads, {2028, 2, 29}},
      {"en_US", "3/15/27", ErrorCode::kShortYear, {}},
      {"en_US", "3/15/202", ErrorCode::kShortYear, {}},
      {"en_US", "2/29/2027", ErrorCode::kNoSuchDay, {}},
      {"en_US", "15/3/2027", ErrorCode::kNoSuchDay, {}},  // the month comes first here
      {"en_US", "2027-02-30", ErrorCode::kNoSuchDay, {}},
      {"en_US", "03-04-2027", ErrorCode::kAmbiguousDate, {}},  // 4 March or 3 April
      {"en_US", "2027/3/4", ErrorCode::kAmbiguousDate, {}},
      {"en_US", "3.15.2027", ErrorCode::kNotADate, {}},
      {"en_US", "3/15/2027/", ErrorCode::kNotADate, {}},
      {"en_US", "March 15, 2027", ErrorCode::kNotADate, {}},
      {"en_US", "3/15/20270", ErrorCode::kDatesBeyondRange, {}},   // the year 20270
      {"en_US", "12/31/10000", ErrorCode::kDatesBeyondRange, {}},  // after the year 9999
      {"en_US", "3/15/10000", ErrorCode::kDatesBeyondRange, {}},
      {"th_TH", "1/1/10543", ErrorCode::kDatesBeyondRange, {}},  // the Buddhist year of 10000
      {"en_US", "", ErrorCode::kEmpty, {}},
      {"de_DE", "15.3.2027", kReads, {2027, 3, 15}},
      {"de_DE", "15.03.2027", kReads, {2027, 3, 15}},
      {"de_DE", "2027-03-15", kReads, {2027, 3, 15}},
      {"de_DE", "15.3.27", ErrorCode::kShortYear, {}},
      {"de_DE", "31.4.2027", ErrorCode::kNoSuchDay, {}},
      {"de_DE", "03/04/2027", ErrorCode::kAmbiguousDate, {}},
      {"de_DE", "3/15/2027", ErrorCode::kNotADate, {}},  // one reading, but not written as here
      {"ja_JP", "2027/3/15", kReads, {2027, 3, 15}},
      {"ja_JP", "2027/03/15", kReads, {2027, 3, 15}},
      {"ja_JP", "27/3/15", ErrorCode::kShortYear, {}},
      {"ja_JP",
       "\uFF12\uFF10\uFF12\uFF17\uFF0F\uFF13\uFF0F\uFF11\uFF15",
       kReads,
       {2027, 3, 15}},  // full-width
      {"ja_JP", "\uFF12\uFF10\uFF12\uFF17\uFF0D\uFF10\uFF13\uFF0D\uFF11\uFF15", kReads, {2027, 3, 15}},
      {"ja_JP", "2027/2/30", ErrorCode::kNoSuchDay, {}},
      {"ja_JP", "15/3/2027", ErrorCode::kNotADate, {}},
      {"he_IL", "15.3.2027", kReads, {2027, 3, 15}},
      {"he_IL", "\u200F15.3.2027", kReads, {2027, 3, 15}},  // a mark copied with the text
      {"he_IL", "15.3.27", ErrorCode::kShortYear, {}},
      {"he_IL", "29.2.2027", ErrorCode::kNoSuchDay, {}},
      {"he_IL", "3/4/2027", ErrorCode::kAmbiguousDate, {}},
      {"ar_EG", "\u0661\u0665\u200F/\u0663\u200F/\u0662\u0660\u0662\u0667", kReads, {2027, 3, 15}},
      {"ar_EG", "15/3/2027", kReads, {2027, 3, 15}},  // ASCII digits read too
      // ISO 8601 in the locale's own digits, as in ASCII ones.
      {"ar_EG", "\u0662\u0660\u0662\u0667-\u0660\u0663-\u0661\u0665", kReads, {2027, 3, 15}},
      {"ar_EG", "2027-03-15", kReads, {2027, 3, 15}},
      {"ar_EG", "\u0662\u0660\u0662\u0667-\u0660\u0662-\u0663\u0660", ErrorCode::kNoSuchDay, {}},
      {"hi_IN", "\u0968\u0966\u0968\u096D-\u0966\u0969-\u0967\u096B", kReads, {2027, 3, 15}},
      {"th_TH", "15/3/2570", kReads, {2027, 3, 15}},  // the Buddhist year the locale writes
      {"ko_KR", "2027. 3. 15.", kReads, {2027, 3, 15}},
      {"ko_KR", "2027.3.15", kReads, {2027, 3, 15}},
      {"bg_BG", "15.03.2027 \u0433.", kReads, {2027, 3, 15}},
      {"sv_SE", "2027-3-15", kReads, {2027, 3, 15}},     // the locale's own order, written with hyphens
      {"en_US", "2027-3-15", ErrorCode::kNotADate, {}},  // not ISO 8601's two digits, and 15 is no month
      {"th_TH", "31/12/10542", kReads, {9999, 12, 31}},
  };
  for (const Case& c : cases) {
    const Locale locale = TestLocale(c.locale);
    if (c.refused == kReads) {
      EXPECT_EQ(ReadDate(c.text, locale, Entry::kFirstPaymentDate), c.date) << c.locale << " " << c.text;
      continue;
    }
    try {
      const Date read = ReadDate(c.text, locale, Entry::kFirstPaymentDate);
      ADD_FAILURE() << c.locale << " " << c.text << " reads as " << IsoDateText(read);
    } catch (const CalculationError& error) {
      EXPECT_EQ(error.code(), c.refused) << c.locale << " " << c.text << ": " << error.what();
      EXPECT_EQ(error.entry(), Entry::kFirstPaymentDate);
      const std::string message = error.what();
      EXPECT_NE(message.find("The first payment date"), std::string::npos) << message;
      EXPECT_NE(message.find(ShortDateText({2027, 3, 15}, locale)), std::string::npos) << message;
      EXPECT_NE(message.find("2027-03-15"), std::string::npos) << message;
    }
  }
}

// Every date the locale writes reads back as itself, across the years a schedule reaches.
TEST(ReadDate, ReadsBackWhatTheLocaleWrites) {
  for (const char* name : {"en_US", "de_DE", "ja_JP", "he_IL", "ar_EG", "th_TH", "fa_IR", "bg_BG", "hi_IN"}) {
    const Locale locale = TestLocale(name);
    for (const Date date : {Date{700, 1, 1}, Date{999, 12, 31}, Date{2027, 3, 15}, Date{2028, 2, 29},
                            Date{2056, 12, 1}, Date{9999, 12, 31}}) {
      const std::string text = ShortDateText(date, locale);
      EXPECT_EQ(ReadDate(text, locale, Entry::kFirstPaymentDate), date) << name << " " << text;
    }
  }
}

TEST(LocalToday, IsADate) {
  const Date today = LocalToday();
  // Checks validity alone, since a fixed expected date would hold for one day.
  EXPECT_TRUE(IsValidDate(today.year, today.month, today.day)) << IsoDateText(today);
}

}  // namespace
}  // namespace veltrane
