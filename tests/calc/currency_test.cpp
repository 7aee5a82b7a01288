/*
 * Checks a money type that holds an amount as a 64-bit count of ten-thousandths, so 599.5505 is
 * 5995505. Amounts are taken from locale text and from doubles into counts and back out again,
 * with the expected count or text written beside each input in a table. Refusals arrive as
 * CalculationError, and the tests compare its code and, in most places, also the entry and text it
 * carries. Rounding depends on the direction: text and doubles coming in round half to even, while
 * displayed money rounds halves away from zero. The tests share only constants, so they can run in
 * any order.
 */
#include "calc/currency.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

// The range is not symmetric: the smallest count lies one further from zero than the largest, so
// it has no positive counterpart in 64 bits. Several rows below rest on that one-count difference.
constexpr std::int64_t kMaxCount = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinCount = std::numeric_limits<std::int64_t>::min();

// Serves both directions: the parsing tests read text and expect count, and the CurrencyText test
// formats count and expects text.
struct ParseCase {
  const char* locale;
  const char* text;
  std::int64_t count;
};

struct RejectCase {
  const char* locale;
  // A std::string rather than a pointer, because one row holds a NUL byte that would end a C
  // string early, and another is built at run time from 32767 nines.
  std::string text;
  ErrorCode code;
};

// Returns the code ParseCurrency refuses the row with, after checking the rest of the error. The
// entry is passed in explicitly so that its arrival in the error can be verified.
ErrorCode ParseError(const RejectCase& row) {
  try {
    const Currency amount = ParseCurrency(row.text, TestLocale(row.locale), Entry::kLoanAmount);
    ADD_FAILURE() << "read as " << amount.ToPlainDecimal();
  } catch (const CalculationError& error) {
    EXPECT_EQ(error.entry(), Entry::kLoanAmount);
    // The error must carry the input exactly as typed, with its spaces, invalid bytes or NUL, and
    // at full length.
    EXPECT_EQ(error.text(), row.text);
    return error.code();
  }
  // Reached only when the text was read. No reject row expects this code, so the caller's
  // comparison fails too and names the locale and text.
  return ErrorCode::kLocaleData;
}

// ---- The type -------------------------------------------------------------

TEST(CurrencyType, PlainDecimalIsExactWithFourDecimals) {
  // -1 shows that the sign cannot be taken from the whole part: -1 / 10000 is 0 in integer
  // division, which would lose the minus. The last row has a magnitude of 2^63, which does not fit
  // a signed 64-bit integer, so simply negating the count would overflow.
  const std::pair<std::int64_t, const char*> rows[] = {
      {0, "0.0000"},
      {1, "0.0001"},
      {-1, "-0.0001"},
      {5995505, "599.5505"},
      {-25000000, "-2500.0000"},
      {kMaxCount, "922337203685477.5807"},
      {kMinCount, "-922337203685477.5808"},
  };
  for (const auto& [count, text] : rows)
    EXPECT_EQ(Currency::FromCount(count).ToPlainDecimal(), text) << count;
}

// ---- ParseCurrency: what reads --------------------------------------------

// Sums exact up to the range's ends, and one step past either end refused.
TEST(CurrencyType, AddsAndSubtractsExactlyAndRefusesWhatLeavesTheRange) {
  const Currency one = Currency::FromCount(1);
  const Currency minus_one = Currency::FromCount(-1);
  EXPECT_EQ(Currency::FromCount(5995505) + Currency::FromCount(-5000000), Currency::FromCount(995505));
  EXPECT_EQ(Currency::FromCount(5995505) - Currency::FromCount(6000000), Currency::FromCount(-4495));
  // Evaluation runs left to right, so the intermediate result is one below the maximum. Adding
  // first would leave the range and throw, although the final sum fits.
  EXPECT_EQ(Currency::Max() - one + one, Currency::Max());
  EXPECT_EQ(Currency::Min() + one - one, Currency::Min());
  Currency sum = Currency::FromCount(10);
  sum += Currency::FromCount(5);
  sum -= Currency::FromCount(20);
  EXPECT_EQ(sum, Currency::FromCount(-5));
  struct Refused {
    Currency a;
    char operation;
    Currency b;
  };
  // Each pair misses the range by a single count. Subtracting Min from zero would give 2^63, one
  // above the largest count, so even negating the smallest amount is refused.
  const Refused refused[] = {
      {Currency::Max(), '+', one},        {Currency::Min(), '+', minus_one}, {Currency::Min(), '-', one},
      {Currency(), '-', Currency::Min()}, {Currency::Max(), '-', minus_one},
  };
  for (const Refused& r : refused) {
    try {
      // Only the throw matters here; the cast discards the result on purpose.
      static_cast<void>(r.operation == '+' ? r.a + r.b : r.a - r.b);
      ADD_FAILURE() << r.a.ToPlainDecimal() << ' ' << r.operation << ' ' << r.b.ToPlainDecimal()
                    << ": no error";
    } catch (const CalculationError& error) {
      EXPECT_EQ(error.code(), ErrorCode::kOutOfRange);
      // The text spells out the failed operation, for example "922337203685477.5807 + 0.0001". A
      // negative right-hand side keeps its own sign, as in "+ -0.0001".
      EXPECT_EQ(error.text(), r.a.ToPlainDecimal() + ' ' + r.operation + ' ' + r.b.ToPlainDecimal());
    }
  }
}

// A figure's own name and entry where its sum leaves the range; any other error as it was.
TEST(FigureInRange, NamesTheFigureWhoseSumLeavesTheRange) {
  try {
    // The sum is passed as a callable, not as a value, so that it is worked out inside
    // FigureInRange. Computed as an argument, it would throw before the call began and keep its
    // plain kOutOfRange.
    FigureInRange(ErrorCode::kOfferOutOfRange, Entry::kMonthlyFee, "total paid",
                  [] { return Currency::Max() + Currency::FromCount(1); });
    ADD_FAILURE() << "no error";
  } catch (const CalculationError& error) {
    EXPECT_EQ(error.code(), ErrorCode::kOfferOutOfRange);
    EXPECT_EQ(error.entry(), Entry::kMonthlyFee);
    EXPECT_EQ(error.text(), "total paid");
  }
  EXPECT_EQ(FigureInRange(ErrorCode::kOfferOutOfRange, Entry::kNone, "total paid",
                          [] { return Currency::FromCount(2) + Currency::FromCount(3); }),
            Currency::FromCount(5));
  try {
    // The return type is spelled out because a lambda without a return statement would be deduced
    // as void, not Currency.
    FigureInRange(ErrorCode::kOfferOutOfRange, Entry::kNone, "total paid",
                  []() -> Currency { ThrowError(ErrorCode::kArithmeticFault, Entry::kAnnualRate); });
    ADD_FAILURE() << "no error";
  } catch (const CalculationError& error) {
    EXPECT_EQ(error.code(), ErrorCode::kArithmeticFault);
  }
}

TEST(ParseCurrency, ReadsPlainNumbersInEachLocale) {
  // Grouping follows the locale: en_IN has a last group of three and groups of two before it, so
  // "1,00,000.25" is 100000.25. French accepts a narrow no-break, a no-break or a plain space, and
  // Swiss either apostrophe. The invisible mark before the Arabic minus is skipped, and ar_EG also
  // reads ASCII digits.
  const ParseCase rows[] = {
      {"en_US", "100000", 1'000'000'000},
      {"en_US", "-2500", -25'000'000},
      {"en_US", "+7", 70'000},
      {"en_US", "0", 0},
      {"en_US", "-0", 0},
      {"en_US", ".5", 5'000},
      {"en_US", "5.", 50'000},
      {"en_US", "250,000", 2'500'000'000},
      {"en_US", "1,234.5", 12'345'000},
      {"en_US", "1,234,567", 12'345'670'000},
      {"en_US", " \t42\u00A0 ", 420'000},
      {"de_DE", "1.234,5", 12'345'000},
      {"de_DE", "1234,5", 12'345'000},
      {"de_DE", "-2500", -25'000'000},
      {"fr_FR", "1\u202F234,5", 12'345'000},
      {"fr_FR", "1\u00A0234,5", 12'345'000},
      {"fr_FR", "1 234,5", 12'345'000},
      {"en_IN", "12,34,567", 12'345'670'000},
      {"en_IN", "1,00,000.25", 1'000'002'500},
      {"de_CH", "1\u2019234.50", 12'345'000},
      {"de_CH", "1'234.50", 12'345'000},
      {"ar_EG", "\u0661\u0662\u0663\u066B\u0664\u0665", 1'234'500},
      {"ar_EG", "\u061C-\u0665", -50'000},
      {"ar_EG", "12", 120'000},
  };
  for (const ParseCase& row : rows)
    EXPECT_EQ(ParseCurrency(row.text, TestLocale(row.locale)).count(), row.count)
        << row.locale << " \"" << row.text << "\"";
}

TEST(ParseCurrency, ReadsMoneyAsTheLocaleWritesIt) {
  const ParseCase rows[] = {
      {"en_US", "$250,000.00", 2'500'000'000},
      {"en_US", "-$810.66", -8'106'600},
      {"en_US", "$ 12", 120'000},
      {"de_DE", "250.000,00\u00A0\u20AC", 2'500'000'000},
      {"de_DE", "250.000,00 \u20AC", 2'500'000'000},
      {"de_DE", "-810,66\u20AC", -8'106'600},
      {"fr_FR", "250\u202F000,00\u00A0\u20AC", 2'500'000'000},
      {"en_IN", "\u20B91,23,45,67,890.12", 12'345'678'901'200},
      {"de_CH", "CHF-12.50", -125'000},
      {"ja_JP", "\uFFE5600", 6'000'000},
      {"ar_EG", "\u200F\u0665\u0669\u0669\u066B\u0665\u0665\u00A0\u062C.\u0645.\u200F", 5'995'500},
  };
  for (const ParseCase& row : rows)
    EXPECT_EQ(ParseCurrency(row.text, TestLocale(row.locale)).count(), row.count)
        << row.locale << " \"" << row.text << "\"";
}

TEST(ParseCurrency, IsExactAcrossTheWholeRangeAndRoundsHalfToEven) {
  // Digits past the fourth decimal decide the rounding. 1234.56785 is 12345678.5 counts and goes
  // down to the even 12345678, while 1234.56795 is 12345679.5 and goes up to 12345680. Anything
  // beyond a tie, however far out, must still tip it upwards, as the last row shows; cutting off
  // the tail would give 0.
  const ParseCase rows[] = {
      {"en_US", "922337203685477.5807", kMaxCount},
      {"en_US", "922,337,203,685,477.5807", kMaxCount},
      {"en_US", "-922337203685477.5808", kMinCount},
      {"en_US", "000922337203685477.5807", kMaxCount},
      {"en_US", "922337203685477.58074999", kMaxCount},
      {"en_US", "1234.56789", 12'345'679},
      {"en_US", "1234.56785", 12'345'678},
      {"en_US", "1234.56795", 12'345'680},
      {"en_US", "1234.567850001", 12'345'679},
      {"en_US", "0.00005", 0},
      {"en_US", "0.00015", 2},
      {"en_US", "-0.00015", -2},
      {"en_US", "0.000050000000000000000001", 1},
  };
  for (const ParseCase& row : rows)
    EXPECT_EQ(ParseCurrency(row.text, TestLocale(row.locale)).count(), row.count) << row.text;
}

TEST(ParseCurrency, GivesTheSameAmountWrittenInAnyLocale) {
  const char* const rows[][5] = {
      // en_US, de_DE, fr_FR, en_IN, de_CH
      {"1,234,567.891", "1.234.567,891", "1 234 567,891", "12,34,567.891", "1'234'567.891"},
      {"-0.5", "-0,5", "-0,5", "-0.5", "-0.5"},
  };
  // Must keep the column order of the rows above, since the index pairs each text with its locale.
  const char* const locales[] = {"en_US", "de_DE", "fr_FR", "en_IN", "de_CH"};
  for (const auto& row : rows) {
    // The first column is the reference, so this test proves agreement between locales, not the
    // amount itself.
    const Currency expected = ParseCurrency(row[0], TestLocale(locales[0]));
    for (int i = 1; i < 5; ++i) EXPECT_EQ(ParseCurrency(row[i], TestLocale(locales[i])), expected) << row[i];
  }
}

// ---- ParseCurrency: what does not -----------------------------------------

TEST(ParseCurrency, RejectsWhatIsNotANumber) {
  // A misplaced separator is refused, never dropped: "1.5" in German is a badly grouped number,
  // not 15. The "\xFF" "1" literal is split because a hex escape swallows every hex digit after
  // it. The explicit length in std::string("1\0", 2) keeps the NUL, which a C string would lose.
  const RejectCase rows[] = {
      {"en_US", "", ErrorCode::kEmpty},
      {"en_US", " \t\u00A0", ErrorCode::kEmpty},
      {"en_US", "abc", ErrorCode::kNotANumber},
      {"en_US", "1,5", ErrorCode::kNotANumber},
      {"en_US", "12,34", ErrorCode::kNotANumber},
      {"en_US", "1,2345", ErrorCode::kNotANumber},
      {"en_US", "1,234,56", ErrorCode::kNotANumber},
      {"en_US", ",123", ErrorCode::kNotANumber},
      {"en_US", "1,,234", ErrorCode::kNotANumber},
      {"en_US", "1,234.5,6", ErrorCode::kNotANumber},
      {"en_US", "1e5", ErrorCode::kNotANumber},
      {"en_US", "0x10", ErrorCode::kNotANumber},
      {"en_US", "inf", ErrorCode::kNotANumber},
      {"en_US", "nan", ErrorCode::kNotANumber},
      {"en_US", "5%", ErrorCode::kNotANumber},
      {"en_US", "(5)", ErrorCode::kNotANumber},
      {"en_US", "--5", ErrorCode::kNotANumber},
      {"en_US", "+-5", ErrorCode::kNotANumber},
      {"en_US", "- 5", ErrorCode::kNotANumber},
      {"en_US", "5-", ErrorCode::kNotANumber},
      {"en_US", "1.2.3", ErrorCode::kNotANumber},
      {"en_US", ".", ErrorCode::kNotANumber},
      {"en_US", "-", ErrorCode::kNotANumber},
      {"en_US", "5 5", ErrorCode::kNotANumber},
      {"en_US", "12abc", ErrorCode::kNotANumber},
      {"en_US", "\u20AC5", ErrorCode::kNotANumber},
      {"en_US", "5 \u20AC", ErrorCode::kNotANumber},
      {"en_US", "$-5", ErrorCode::kNotANumber},
      {"en_US", "5$", ErrorCode::kNotANumber},
      {"en_US", "$$5", ErrorCode::kNotANumber},
      {"en_US", "\u0661\u0662", ErrorCode::kNotANumber},
      {"en_US", "1\n", ErrorCode::kNotANumber},
      {"en_US",
       "\xFF"
       "1",
       ErrorCode::kNotANumber},
      {"en_US", std::string("1\0", 2), ErrorCode::kNotANumber},
      {"de_DE", "1.5", ErrorCode::kNotANumber},
      {"de_DE", "1,5.3", ErrorCode::kNotANumber},
      {"de_DE", "$5", ErrorCode::kNotANumber},
      {"fr_FR", "1.5", ErrorCode::kNotANumber},
      {"fr_FR", "12 34", ErrorCode::kNotANumber},
      {"en_IN", "123,456", ErrorCode::kNotANumber},
  };
  for (const RejectCase& row : rows)
    EXPECT_EQ(ParseError(row), row.code) << row.locale << " \"" << row.text << "\"";
}

TEST(ParseCurrency, RejectsAmountsBeyondTheRange) {
  // The range applies after rounding: 922337203685477.58075 is a tie that goes to the even count
  // ending in 5808, one too many, whereas 58074999 in the test above still reads. The row of nines
  // is far longer than any integer type can accumulate, so its digits must not wrap round into
  // range.
  const RejectCase rows[] = {
      {"en_US", "922337203685477.5808", ErrorCode::kOutOfRange},
      {"en_US", "922337203685477.58075", ErrorCode::kOutOfRange},
      {"en_US", "-922337203685477.5809", ErrorCode::kOutOfRange},
      {"en_US", "1000000000000000", ErrorCode::kOutOfRange},
      {"en_US", "$1,000,000,000,000,000.00", ErrorCode::kOutOfRange},
      {"en_US", std::string(32767, '9'), ErrorCode::kOutOfRange},
  };
  // Cuts the failure message short, as one row is 32767 characters long.
  for (const RejectCase& row : rows) EXPECT_EQ(ParseError(row), row.code) << row.text.substr(0, 40);
}

// ---- Doubles ----------------------------------------------------------------

TEST(CurrencyToDouble, DividesTheCountByTenThousand) {
  EXPECT_EQ(CurrencyToDouble(Currency::FromCount(5995505)), 599.5505);
  EXPECT_EQ(CurrencyToDouble(Currency::FromCount(-25000000)), -2500.0);
  // Compared exactly, without tolerance. Doubles of this size lie 0.125 apart, so the literal is
  // really 922337203685477.625, slightly above the largest amount; RoundToCurrency refuses that
  // same double below.
  EXPECT_EQ(CurrencyToDouble(Currency::Max()), 922337203685477.5807);
}

TEST(RoundToCurrency, TakesTheCountNearestTheExactValue) {
  // The double's exact binary value is rounded, not the decimal it was written as. That is why
  // 0.00005 gives 1 here but 0 when parsed from text, where it is a true tie. 0.03125 and 0.09375
  // are exact in binary, giving 312.5 and 937.5 counts, so they test ties to even.
  const std::pair<double, std::int64_t> rows[] = {
      {599.5505251527454, 5'995'505},
      {-599.5505251527454, -5'995'505},
      {0.00005, 1},    // the double lies just above half a count
      {0.03125, 312},  // an exact tie: to even
      {0.09375, 938},  // an exact tie: to even
      {-0.03125, -312},
      {1e-300, 0},
      {-0.0, 0},
      {922337203685477.5, 9'223'372'036'854'775'000},
      {-922337203685477.5, -9'223'372'036'854'775'000},
  };
  for (const auto& [value, count] : rows) EXPECT_EQ(RoundToCurrency(value).count(), count) << value;
}

TEST(RoundToCurrency, RejectsWhatMoneyCannotHold) {
  // Infinities count as out of range because they lie beyond one end of it; NaN lies on neither
  // side and is an arithmetic fault instead.
  const std::pair<double, ErrorCode> rows[] = {
      {922337203685477.625, ErrorCode::kOutOfRange},  // the double nearest the largest amount
      {-922337203685477.75, ErrorCode::kOutOfRange},
      // Past the range but below 1e16, where the digits are worked out before the range is checked.
      {9.3e14, ErrorCode::kOutOfRange},
      {-9.3e14, ErrorCode::kOutOfRange},
      {1.8446744073709552e15, ErrorCode::kOutOfRange},  // 2^64 ÷ 10,000: the count would wrap to 0
      {5e15, ErrorCode::kOutOfRange},
      {-7.7291231243438e15, ErrorCode::kOutOfRange},
      {9.999999999999998e15, ErrorCode::kOutOfRange},  // the double below 1e16
      {1e16, ErrorCode::kOutOfRange},
      {1e300, ErrorCode::kOutOfRange},
      {std::numeric_limits<double>::infinity(), ErrorCode::kOutOfRange},
      {-std::numeric_limits<double>::infinity(), ErrorCode::kOutOfRange},
      {std::numeric_limits<double>::quiet_NaN(), ErrorCode::kArithmeticFault},
  };
  for (const auto& [value, code] : rows) {
    try {
      RoundToCurrency(value, Entry::kMonthlyPayment);
      ADD_FAILURE() << value << " was rounded";
    } catch (const CalculationError& error) {
      EXPECT_EQ(error.code(), code) << value;
      EXPECT_EQ(error.entry(), Entry::kMonthlyPayment);
    }
  }
}

// ---- CurrencyText -----------------------------------------------------------

TEST(CurrencyText, FollowsTheLocalesMoneyFormat) {
  // -49 counts is -0.0049 and shows as zero, so the minus goes, while -50 is exactly half a cent
  // and becomes -$0.01. Yen round to whole units, so 5000 counts, half a yen, show as 1.
  const ParseCase rows[] = {
      {"en_US", "$599.55", 5'995'505},
      {"en_US", "-$810.66", -8'106'643},
      {"en_US", "$0.13", 1'250},  // halves away from zero
      {"en_US", "-$0.13", -1'250},
      {"en_US", "$0.00", 0},
      {"en_US", "$0.00", -49},  // no minus sign on what shows as zero
      {"en_US", "-$0.01", -50},
      {"en_US", "$922,337,203,685,477.58", kMaxCount},
      {"en_US", "-$922,337,203,685,477.58", kMinCount},
      {"de_DE", "599,55\u00A0\u20AC", 5'995'505},
      {"de_DE", "-1.234.567,89\u00A0\u20AC", -12'345'678'900},
      {"fr_FR", "1\u202F234\u202F567,89\u00A0\u20AC", 12'345'678'900},
      {"de_CH", "CHF\u00A0599.55", 5'995'505},
      {"en_IN", "\u20B91,23,45,670.00", 123'456'700'000},
      {"ja_JP", "\uFFE5600", 5'995'505},
      {"ja_JP", "\uFFE51", 5'000},
      {"ar_EG", "\u200F\u0665\u0669\u0669\u066B\u0665\u0665\u00A0\u062C.\u0645.\u200F", 5'995'505},
  };
  for (const ParseCase& row : rows)
    EXPECT_EQ(CurrencyText(Currency::FromCount(row.count), TestLocale(row.locale)), row.text)
        << row.locale << " " << row.count;
}

TEST(CurrencyText, ReadsBackThroughParseCurrency) {
  // Multiples of 100 counts, so formats with two decimals lose nothing. The two largest also leave
  // room for the 5000 added or subtracted below without overflowing.
  const std::int64_t counts[] = {
      0, 5'995'500, -8'106'600, 12'345'678'901'200, 9'223'372'036'854'770'000, -9'223'372'036'854'770'000};
  for (const char* locale : {"en_US", "de_DE", "fr_FR", "de_CH", "en_IN", "ar_EG", "ja_JP", "sv_SE"}) {
    for (std::int64_t count : counts) {
      // Yen show no decimals: what reads back is the amount rounded, halves away from zero.
      const std::int64_t half = count < 0 ? -5000 : 5000;
      // Division truncates towards zero, so the half needs the count's sign: 5995500 becomes
      // 6000500 / 10000 = 600, and -8106600 becomes -811. The string_view makes the comparison
      // look at the characters, not at the pointers.
      const std::int64_t shown = std::string_view(locale) == "ja_JP" ? (count + half) / 10000 * 10000 : count;
      const std::string text = CurrencyText(Currency::FromCount(count), TestLocale(locale));
      EXPECT_EQ(ParseCurrency(text, TestLocale(locale)).count(), shown) << locale << " \"" << text << "\"";
    }
  }
}

}  // namespace
}  // namespace veltrane
