#include "calc/payment.h"

#include <gtest/gtest.h>

#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

struct LoanCase {
  const char* amount;
  const char* rate;
  const char* years;
  std::int64_t payment_count;
};

struct FailureCase {
  const char* amount;
  const char* rate;
  const char* years;
  ErrorCode code;
  Entry entry;
};

Currency PaymentFor(const char* amount, const char* rate, const char* years, const char* locale = "en_US") {
  return MonthlyPayment(ReadLoanTerms(amount, rate, years, TestLocale(locale)));
}

// ---- The formula ------------------------------------------------------------

TEST(MonthlyPayment, FollowsTheStepsExactly) {
  const LoanCase rows[] = {
      {"100000", "6", "30", 5'995'505},
      {"100000", "0.06", "30", 5'995'505},  // 6 / 100 and 0.06 are the same double
      {"10000", "1", "1", 13'499'577},      // 1 is a fraction: 100 % a year
      {"10000", "12", "1", 8'884'879},
      {"1000", "1.5", "2.5", 339'831},   // 30 payments at 0.125 % a month
      {"10000", "6", "1.1", 7'847'424},  // 13.200000286102295 payments, not rounded
      {"10000", "6", "-1", -8'106'643},
      {"-10000", "6", "1", -8'606'643},
  };
  for (const LoanCase& row : rows)
    EXPECT_EQ(PaymentFor(row.amount, row.rate, row.years).count(), row.payment_count)
        << row.amount << " " << row.rate << " " << row.years;
}

TEST(MonthlyPayment, KeepsTheUnroundedPaymentOfTheSteps) {
  const LoanTerms terms = ReadLoanTerms("100000", "6", "30", TestLocale("en_US"));
  EXPECT_EQ(UnroundedMonthlyPayment(terms), 599.5505251527454);
}

TEST(MonthlyPayment, ReadsARateAboveOneAsAPercentage) {
  // 1.0001 is 1.0001 % a year; 1 itself is 100 %.
  EXPECT_EQ(PaymentFor("10000", "1.0001", "1"), PaymentFor("10000", "0.010001", "1"));
  EXPECT_NE(PaymentFor("10000", "1", "1"), PaymentFor("10000", "0.01", "1"));
}

// The rule is decided on the decimal typed, not on the double nearest it:
// 1.0000000000000001 is above 1, though its double is 1.
TEST(MonthlyPayment, DecidesThePercentageOnTheDecimalTyped) {
  struct Row {
    const char* rate;
    const char* shows;
  };
  const Row rows[] = {
      {"1", "$8,333.33"},                    // 100 % a year
      {"1.000000000000001", "$321.64"},      // 1.000000000000001 %
      {"1.0000000000000001", "$321.64"},     // 1.0000000000000001 %, its double 1
      {"1.0000000000000001%", "$321.64"},    // with the sign, the same
      {"0.99999999999999999", "$8,333.33"},  // below 1: a fraction, its double 1
  };
  for (const Row& row : rows)
    EXPECT_EQ(ComputeMonthlyPayment("100000", row.rate, "30", TestLocale("en_US")), row.shows) << row.rate;
}

// A percent sign makes the rate a percentage whatever its size, in each of
// the forms a locale writes; each row gives the payment of the plain en_US rate
// that means the same.
TEST(MonthlyPayment, ReadsARateWithAPercentSignAsAPercentage) {
  struct Row {
    const char* rate;
    const char* locale;
    const char* same_as;
  };
  const Row rows[] = {
      {"0.9%", "en_US", "0.009"},   {"0.9 %", "en_US", "0.009"},
      {"6%", "en_US", "6"},         {"1%", "en_US", "0.01"},
      {"100%", "en_US", "1"},       {"150%", "en_US", "150"},
      {"-5%", "en_US", "-0.05"},    {"+0.5%", "en_US", "0.005"},
      {"0%", "en_US", "0"},         {"0,9\u00A0%", "de_DE", "0.009"},
      {"0,9%", "fr_FR", "0.009"},   {"%0,9", "tr_TR", "0.009"},
      {"-%0,9", "tr_TR", "-0.009"}, {"\u0660\u066B\u0669\u066A", "ar_EG", "0.009"},
      {"0.9%", "ar_EG", "0.009"},   {"\uFF10\uFF0E\uFF19\uFF05", "ja_JP", "0.009"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(PaymentFor("25000", row.rate, "5", row.locale), PaymentFor("25000", row.same_as, "5"))
        << row.locale << " " << row.rate;
  // 25000 over 5 years: 0.9 % a year with the sign, 90 % without it.
  EXPECT_EQ(ComputeMonthlyPayment("25000", "0.9%", "5", TestLocale("en_US")), "$426.27");
  EXPECT_EQ(ComputeMonthlyPayment("25000", "0.9", "5", TestLocale("en_US")), "$1,899.79");
  EXPECT_EQ(ComputeMonthlyPayment("30000000", "0.5%", "35", TestLocale("ja_JP")), "\uFFE577,876");
  // Held as the rate that means the same without the sign.
  EXPECT_EQ(ReadLoanTerms("25000", "0.9%", "5", TestLocale("en_US")).rate_as_typed, 0.009);
}

TEST(MonthlyPayment, ComputesALoanWithoutInterest) {
  EXPECT_EQ(PaymentFor("100000", "0", "30").count(), 2'777'778);
  EXPECT_EQ(PaymentFor("100000", "-0", "30").count(), 2'777'778);
  // So small a rate that the monthly growth factor rounds to exactly 1.
  EXPECT_EQ(PaymentFor("1200", "0.0000000000000001", "1").count(), 1'000'000);
  EXPECT_EQ(ComputeMonthlyPayment("100000", "0", "30", TestLocale("en_US")), "$277.78");
}

TEST(MonthlyPayment, DoesNotDependOnTheLocale) {
  const char* const en_US[][3] = {
      {"100,000", "6.5", "30"}, {"1,000", "1.5", "2.5"}, {"250000.75", "0.045", "12.5"}};
  const char* const de_DE[][3] = {
      {"100.000", "6,5", "30"}, {"1.000", "1,5", "2,5"}, {"250000,75", "0,045", "12,5"}};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(PaymentFor(en_US[i][0], en_US[i][1], en_US[i][2], "en_US"),
              PaymentFor(de_DE[i][0], de_DE[i][1], de_DE[i][2], "de_DE"))
        << en_US[i][0];
}

// ---- The display text -------------------------------------------------------

TEST(ComputeMonthlyPayment, ShowsThePaymentAsTheLocalesMoney) {
  const std::pair<const char*, const char*> rows[] = {
      {"en_US", "$599.55"},
      {"de_DE", "599,55\u00A0\u20AC"},
      {"en_IN", "\u20B9599.55"},
      {"ja_JP", "\uFFE5600"},
  };
  for (const auto& [locale, text] : rows)
    EXPECT_EQ(ComputeMonthlyPayment("100000", "6", "30", TestLocale(locale)), text) << locale;
}

// ---- Failures ---------------------------------------------------------------

TEST(ComputeMonthlyPayment, FailsWithTheCodeAndTheEntryAtFault) {
  static const std::string kHugeRate = "1" + std::string(307, '0');
  const FailureCase rows[] = {
      {"", "", "", ErrorCode::kEmpty, Entry::kLoanAmount},  // the first bad entry is reported
      {"100000", "", "", ErrorCode::kEmpty, Entry::kAnnualRate},
      {"100000", "6", "", ErrorCode::kEmpty, Entry::kNumberOfYears},
      {"abc", "x", "y", ErrorCode::kNotANumber, Entry::kLoanAmount},
      {"100000", "%6", "y", ErrorCode::kNotANumber, Entry::kAnnualRate},  // en_US writes "6%"
      {"100000", "6", "30 years", ErrorCode::kNotANumber, Entry::kNumberOfYears},
      {"1e999", "6", "30", ErrorCode::kNotANumber, Entry::kLoanAmount},
      {"100000", "6", "1e39", ErrorCode::kNotANumber, Entry::kNumberOfYears},
      {"100000", "6", "400000000000000000000000000000000000000", ErrorCode::kOutOfRange,
       Entry::kNumberOfYears},
      // A term of 0 months: the years are at fault.
      {"100000", "6", "0", ErrorCode::kArithmeticFault, Entry::kNumberOfYears},
      {"0", "6", "0", ErrorCode::kArithmeticFault, Entry::kNumberOfYears},  // 0 / 0
      {"100000", "0", "0", ErrorCode::kArithmeticFault, Entry::kNumberOfYears},
      {"100000", "6", "-0", ErrorCode::kArithmeticFault, Entry::kNumberOfYears},
      {"100000", "6", "0.000000000000000000000000000001", ErrorCode::kArithmeticFault, Entry::kNumberOfYears},
      // A growth factor of 0, at -1200 % a year: the rate is at fault, whatever the term.
      {"100000", "-12", "30", ErrorCode::kArithmeticFault, Entry::kAnnualRate},
      {"100000", "-12", "0", ErrorCode::kArithmeticFault, Entry::kAnnualRate},
      // The power overflows; the payment would come out as 0 and -0. Within 100
      // years only the rate does that; beyond, the two together.
      {"100000", "-6", "100", ErrorCode::kArithmeticFault, Entry::kAnnualRate},
      {"100000", "-11", "30", ErrorCode::kArithmeticFault, Entry::kAnnualRate},
      {"100000", "-18", "1000.25", ErrorCode::kArithmeticFault, Entry::kNone},
      {"100000", "-6", "101", ErrorCode::kArithmeticFault, Entry::kNone},
      // The rate, 10^307, overflows the payment.
      {"100000", kHugeRate.c_str(), "30", ErrorCode::kArithmeticFault, Entry::kNone},
      {"922337203685477", "12", "0.01", ErrorCode::kOutOfRange, Entry::kMonthlyPayment},
  };
  for (const FailureCase& row : rows) {
    try {
      const std::string text = ComputeMonthlyPayment(row.amount, row.rate, row.years, TestLocale("en_US"));
      ADD_FAILURE() << row.amount << " " << row.rate << " " << row.years << " gave " << text;
    } catch (const CalculationError& error) {
      EXPECT_EQ(error.code(), row.code) << row.amount << " " << row.rate << " " << row.years;
      EXPECT_EQ(error.entry(), row.entry) << row.amount << " " << row.rate << " " << row.years;
    }
  }
}

}  // namespace
}  // namespace veltrane
