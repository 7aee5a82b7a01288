#include "calc/error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calc/payment.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using ::testing::HasSubstr;
using testing::TestLocale;

std::string MessageFor(const char* amount, const char* rate, const char* years, const char* locale) {
  try {
    ComputeMonthlyPayment(amount, rate, years, TestLocale(locale));
  } catch (const CalculationError& error) {
    return error.what();
  }
  return "no error";
}

TEST(ErrorMessage, NamesTheEntryTheTextAndTheLocalesSeparators) {
  EXPECT_EQ(MessageFor("100000", "12,5", "30", "en_US"),
            "The annual rate \u201C12,5\u201D is not a number as this locale writes numbers: this locale "
            "writes the decimal separator as \u201C.\u201D and may group the digits before it with "
            "\u201C,\u201D, and takes no exponent, percent sign or currency sign.");
  EXPECT_THAT(MessageFor("5 \u20AC", "6", "30", "en_US"),
              HasSubstr("percent sign or currency sign other than the locale's."));
  EXPECT_THAT(MessageFor("1.5", "6", "30", "de_DE"), HasSubstr("The loan amount \u201C1.5\u201D is not a number"));
  EXPECT_THAT(MessageFor("1.5", "6", "30", "de_DE"), HasSubstr("decimal separator as \u201C,\u201D"));
  EXPECT_THAT(MessageFor("", "6", "30", "en_US"), HasSubstr("The loan amount is empty."));
  EXPECT_THAT(MessageFor("1", "6", " ", "en_US"), HasSubstr("The number of years is empty."));
  EXPECT_THAT(MessageFor("1000000000000000", "6", "30", "en_US"), HasSubstr("outside the range of amounts"));
  EXPECT_THAT(MessageFor("100000", "6", "0", "en_US"), HasSubstr("divides by zero"));
  EXPECT_THAT(MessageFor("922337203685477", "12", "0.01", "en_US"),
              HasSubstr("The monthly payment comes to about 7.72912312434382e+15, too large to show"));
}

TEST(ErrorMessage, QuotesLongAndUnprintableTextReadably) {
  const std::string pasted = std::string(32767, '7') + "x";
  const std::string message = MessageFor(pasted.c_str(), "6", "30", "en_US");
  EXPECT_LT(message.size(), 400u);
  EXPECT_THAT(message, HasSubstr("\u201C" + std::string(40, '7') + "\u2026\u201D"));
  EXPECT_THAT(MessageFor("1\x01" "2\x7F", "6", "30", "en_US"), HasSubstr("\u201C1\uFFFD2\uFFFD\u201D"));
  EXPECT_THAT(MessageFor("\xFF\xFE", "6", "30", "en_US"), HasSubstr("\u201C\uFFFD\uFFFD\u201D"));
}

}  // namespace
}  // namespace veltrane
