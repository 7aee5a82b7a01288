/*
 * Checks how the texts typed into a plan's fields become extra payments, and which field is blamed
 * for a text that does not fit. One table of cases drives the main test: each row gives the texts,
 * the extras expected and the faults expected, since a single reading can return both. Starts are
 * checked against a sample 30-year schedule that begins in January 2027. Two further tests cover
 * German notation and a loan of nothing.
 */
#include "calc/plan_fields.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

constexpr Date kFirstPayment{2027, 1, 1};

// The amount is read by the same locale as the fields, so a German caller must pass "100.000". The
// term of 30 years gives payments 1 to 360, numbers that the expected messages below repeat.
PaymentSchedule SampleSchedule(const Locale& locale, const char* amount = "100000") {
  return ComputeSchedule(ReadLoanTerms(amount, "6", "30", locale), locale, kFirstPayment);
}

struct Expected {
  ExtraKind kind;
  std::int64_t count;  // the amount in 1/10000
  PaymentRef start;
};

struct Fault {
  PlanField field;
  std::size_t one_off;
  const char* says;  // a part of the message
};

struct Case {
  // Becomes part of the test's name, so GoogleTest needs it unique and without spaces or
  // punctuation.
  const char* name;
  // In order: monthly amount and start, yearly amount and start, then the one-offs as pairs of
  // payment and amount.
  PlanFieldTexts texts;
  std::vector<Expected> extras;
  std::vector<Fault> faults;
};

// Where a start is left blank, monthly extras begin with payment 1 and yearly ones with payment
// 12, the end of the first year.
const PaymentRef kFirst = PaymentRef::Number(1);
const PaymentRef kTwelfth = PaymentRef::Number(12);

// Extras are expected monthly first, then yearly, then one-offs in typed order, with wholly blank
// pairs dropped: three pairs in OneOffsInTheirOrder give two extras. The hint to write a month
// follows numbers such as 2030 or 2,031, but not 361 or 12000.
const Case kCases[] = {
    {"NothingTyped", {}, {}, {}},
    {"BlankAmountsAreNoExtra", {" ", "", "\t", "", {{"", ""}, {" ", " "}}}, {}, {}},
    {"MonthlyFromTheFirstPayment",
     {"200", "", "", "", {}},
     {{ExtraKind::kEveryMonth, 2'000'000, kFirst}},
     {}},
    {"YearlyFromTheTwelfth",
     {"", "", "$1,000.00", "", {}},
     {{ExtraKind::kEveryYear, 10'000'000, kTwelfth}},
     {}},
    {"StartsByNumberAndByMonth",
     {"50", "13", "1000", "2028-12", {}},
     {{ExtraKind::kEveryMonth, 500'000, PaymentRef::Number(13)},
      {ExtraKind::kEveryYear, 10'000'000, PaymentRef::InMonth({2028, 12})}},
     {}},
    {"OneOffsInTheirOrder",
     {"", "", "", "", {{"2028-06", "5000"}, {"", ""}, {"3", "1.5"}}},
     {{ExtraKind::kOnce, 50'000'000, PaymentRef::InMonth({2028, 6})},
      {ExtraKind::kOnce, 15'000, PaymentRef::Number(3)}},
     {}},
    {"NegativeMonthly", {"-5", "", "", "", {}}, {}, {{PlanField::kMonthlyAmount, 0, "is below zero"}}},
    // A start is read even without its amount, so that it is marked while typed.
    {"StartWithoutAmount", {"", "soon", "", "", {}}, {}, {{PlanField::kMonthlyStart, 0, "names no payment"}}},
    {"StartBeyondTheSchedule",
     {"", "", "100", "361", {}},
     {},
     {{PlanField::kYearlyStart, 0, "is not one of the schedule's payments: they are 1 to 360"}}},
    // Beyond the last payment, four digits were most likely meant as a year.
    {"AYearForAOneOffsPayment",
     {"", "", "", "", {{"2030", "5000"}}},
     {},
     {{PlanField::kOneOffPayment, 0,
       "The payment the one-off extra goes with \u201C\u20682030\u2069\u201D is not one of the schedule's "
       "payments: there is no payment 2030; the loan has 360. For a month write 2030-01."}}},
    {"AYearGroupedForAStart",
     {"100", "2,031", "", "", {}},
     {},
     {{PlanField::kMonthlyStart, 0,
       "there is no payment 2031; the loan has 360. For a month write 2031-01."}}},
    {"ANumberBeyondTheYears",
     {"", "", "", "", {{"12000", "5000"}}},
     {},
     {{PlanField::kOneOffPayment, 0,
       "\u201C\u206812,000\u2069\u201D is not one of the schedule's payments: "
       "they are 1 to 360"}}},
    {"MonthBeforeTheFirstPayment",
     {"100", "2026-12", "", "", {}},
     {},
     {{PlanField::kMonthlyStart, 0, "is before the first payment, in 2027-01."}}},
    {"OneOffWithoutAmount", {"", "", "", "", {{"7", ""}}}, {}, {{PlanField::kOneOffAmount, 0, "is empty"}}},
    {"OneOffWithoutPayment",
     {"", "", "", "", {{"", "100"}}},
     {},
     {{PlanField::kOneOffPayment, 0, "names no payment"}}},
    // Each field at fault is told, the good ones read.
    {"EveryFaultAndTheGoodExtras",
     {"1,5", "", "200", "", {{"2028-13", "10"}, {"5", "10"}}},
     {{ExtraKind::kEveryYear, 2'000'000, kTwelfth}, {ExtraKind::kOnce, 100'000, PaymentRef::Number(5)}},
     {{PlanField::kMonthlyAmount, 0, "The extra paid every month \u201C\u20681,5\u2069\u201D cannot be read"},
      {PlanField::kOneOffPayment, 0, "is not a month written YYYY-MM"}}},
};

class ReadPlanFieldsCase : public ::testing::TestWithParam<Case> {};

TEST_P(ReadPlanFieldsCase, ReadsEachFieldAndBlamesTheOneAtFault) {
  const Case& c = GetParam();
  const Locale& locale = TestLocale("en_US");
  // The schedule is a temporary gone after this statement, so the result must not refer back into
  // it.
  const PlanFieldsRead read = ReadPlanFields(c.texts, SampleSchedule(locale), locale);
  ASSERT_EQ(read.extras.size(), c.extras.size());
  for (std::size_t i = 0; i < c.extras.size(); ++i) {
    EXPECT_EQ(read.extras[i].kind, c.extras[i].kind) << i;
    EXPECT_EQ(read.extras[i].amount.count(), c.extras[i].count) << i;
    // A start is a number or a month, told by `by`; both values are compared, so the unused one
    // must match what the factory functions leave in it.
    EXPECT_EQ(read.extras[i].start.by, c.extras[i].start.by) << i;
    EXPECT_EQ(read.extras[i].start.number, c.extras[i].start.number) << i;
    EXPECT_EQ(read.extras[i].start.month, c.extras[i].start.month) << i;
  }
  ASSERT_EQ(read.faults.size(), c.faults.size());
  for (std::size_t i = 0; i < c.faults.size(); ++i) {
    EXPECT_EQ(read.faults[i].field, c.faults[i].field) << read.faults[i].message;
    EXPECT_EQ(read.faults[i].one_off, c.faults[i].one_off) << read.faults[i].message;
    EXPECT_NE(read.faults[i].message.find(c.faults[i].says), std::string::npos) << read.faults[i].message;
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, ReadPlanFieldsCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same text in another locale reads as that locale writes money.
TEST(ReadPlanFields, ReadsAmountsAsTheLocaleWritesThem) {
  const Locale& locale = TestLocale("de_DE");
  // In German notation the dot groups and the comma marks decimals: 1.000,50 is 1000.5, or
  // 10,005,000 counts.
  const PlanFieldsRead read = ReadPlanFields({"1.000,50", "", "", "", {{"2028-06", "200 €"}}},
                                             SampleSchedule(locale, "100.000"), locale);
  // The message is evaluated on failure only, so front() is never called on an empty list.
  ASSERT_TRUE(read.faults.empty()) << read.faults.front().message;
  ASSERT_EQ(read.extras.size(), 2u);
  EXPECT_EQ(read.extras[0].amount.count(), 10'005'000);
  EXPECT_EQ(read.extras[1].amount.count(), 2'000'000);
}

// Extras are for a loan above zero: the amount's field is blamed.
TEST(ReadPlanFields, BlamesTheAmountForALoanOfNothing) {
  const Locale& locale = TestLocale("en_US");
  // The extra of 200 is itself valid; only the loan of 0 makes its field a fault.
  const PlanFieldsRead read = ReadPlanFields({"200", "", "", "", {}}, SampleSchedule(locale, "0"), locale);
  ASSERT_EQ(read.faults.size(), 1u);
  EXPECT_EQ(read.faults[0].field, PlanField::kMonthlyAmount);
  EXPECT_NE(read.faults[0].message.find("the loan amount is $0.00."), std::string::npos)
      << read.faults[0].message;
}

}  // namespace
}  // namespace veltrane
