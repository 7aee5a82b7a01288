// Offers compared in words. The offers are loans of 12,000 at 0 % with fees,
// whose cumulative cost is worked out by hand: without interest it is the
// amount plus the fees paid so far, so an upfront fee U against a monthly fee
// f is the same cost at month U ÷ f, and the upfront fee costs less from the
// month after.
#include "calc/offer_comparison.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "test_locales.h"

namespace veltrane {
namespace {

using ::testing::ElementsAre;
using testing::TestLocale;

// U+2068 … U+2069 around a figure.
std::string I(const std::string& figure) { return "\u2068" + figure + "\u2069"; }

Offer NoInterest(const char* years, const char* upfront, const char* monthly, const char* locale = "en_US") {
  return ComputeOffer(ReadOfferTerms("12000", "0", years, upfront, monthly, TestLocale(locale)),
                      TestLocale(locale));
}

TEST(OfferComparison, NamesThePairsBreakEvenInYearsAndMonths) {
  struct Case {
    const char* years;
    const char* upfront_a;  // offer A's upfront fee, against offer B's monthly fee
    const char* monthly_b;
    std::string sentence;
  };
  const Case cases[] = {
      {"3", "600", "100",
       "Offer A costs less than offer B from month " + I("7") + ", after " + I("7") + " months."},
      {"3", "1100", "100",
       "Offer A costs less than offer B from month " + I("12") + ", after " + I("1") + " year."},
      {"3", "1200", "100",
       "Offer A costs less than offer B from month " + I("13") + ", after " + I("1") + " year " + I("1") +
           " month."},
      {"3", "600", "25",
       "Offer A costs less than offer B from month " + I("25") + ", after " + I("2") + " years " + I("1") +
           " month."},
      // The upfront fee is never made up for within the term.
      {"3", "1000", "10", "Offer B costs less than offer A from the first month."},
      // 36 × 10 = 360: the same cost at the end.
      {"3", "360", "10", "Offers A and B cost the same in the end."},
  };
  for (const Case& c : cases) {
    const Offer a = NoInterest(c.years, c.upfront_a, "");
    const Offer b = NoInterest(c.years, "", c.monthly_b);
    const OfferComparison comparison({&a, &b}, TestLocale("en_US"));
    EXPECT_THAT(comparison.BreakEvenSentences(), ElementsAre(c.sentence))
        << c.upfront_a << " against " << c.monthly_b;
  }
}

// A: 600 upfront (12,600 throughout); B: 25 a month (12,000 + 25 k);
// C: 300 upfront and 10 a month (12,300 + 10 k).
class ThreeOffers : public ::testing::Test {
 protected:
  Offer a = NoInterest("3", "600", "");
  Offer b = NoInterest("3", "", "25");
  Offer c = NoInterest("3", "300", "10");
};

TEST_F(ThreeOffers, SaysWhichCostsLeastAndEachPairsBreakEven) {
  const OfferComparison comparison({&a, &b, &c}, TestLocale("en_US"));
  EXPECT_THAT(comparison.cheapest(), ElementsAre(0));
  EXPECT_EQ(comparison.Verdict(), "Offer A costs the least: " + I("$600.00") + " in interest and fees, " +
                                      I("$60.00") + " less than offer C.");
  EXPECT_THAT(comparison.BreakEvenSentences(),
              ElementsAre("Offer A costs less than offer B from month " + I("25") + ", after " + I("2") +
                              " years " + I("1") + " month.",
                          "Offer A costs less than offer C from month " + I("31") + ", after " + I("2") +
                              " years " + I("7") + " months.",
                          "Offer C costs less than offer B from month " + I("21") + ", after " + I("1") +
                              " year " + I("9") + " months."));
  EXPECT_EQ(
      comparison.ChartDescription(),
      "The cumulative cost of each offer, what it has cost by each month if repaid then: offer A from " +
          I("$12,600.00") + " to " + I("$12,600.00") + " over " + I("36") + " months, offer B from " +
          I("$12,000.00") + " to " + I("$12,900.00") + " over " + I("36") + " months and offer C from " +
          I("$12,300.00") + " to " + I("$12,660.00") + " over " + I("36") +
          " months; offer A costs less than offer B from month " + I("25") +
          ", offer A costs less than offer C from month " + I("31") +
          " and offer C costs less than offer B from month " + I("21") + ".");
}

TEST_F(ThreeOffers, MarksWhereTheCostsCross) {
  const OfferComparison comparison({&a, &b, &c}, TestLocale("en_US"));
  std::vector<std::string> crossings;
  for (const OfferComparison::Crossing& crossing : comparison.Crossings())
    crossings.push_back(std::string(1, static_cast<char>('A' + crossing.cheaper)) + "<" +
                        std::string(1, static_cast<char>('A' + crossing.dearer)) + "@" +
                        std::to_string(crossing.month) + " " + crossing.cost.ToPlainDecimal());
  EXPECT_THAT(crossings, ElementsAre("A<B@25 12600.0000", "A<C@31 12600.0000", "C<B@21 12510.0000"));

  // Below all along, from month 0: nothing crosses.
  const Offer no_fee = NoInterest("3", "", "");
  EXPECT_TRUE(OfferComparison({&no_fee, &a}, TestLocale("en_US")).Crossings().empty());
}

TEST_F(ThreeOffers, TiesAndOffersWithoutFiguresInTheVerdict) {
  const Offer a_again = NoInterest("3", "600", "");
  const Locale& en_US = TestLocale("en_US");
  EXPECT_EQ(OfferComparison({&a, &b, &a_again}, en_US).Verdict(),
            "Offers A and C cost the least: " + I("$600.00") + " each in interest and fees, " + I("$300.00") +
                " less than offer B.");
  EXPECT_EQ(OfferComparison({&a, &a_again}, en_US).Verdict(),
            "Offers A and B cost the same: " + I("$600.00") + " each in interest and fees.");
  // B has no figures: A and C are compared, under their own letters.
  const OfferComparison without_b({&a, nullptr, &c}, en_US);
  EXPECT_EQ(without_b.Verdict(), "Offer A costs the least: " + I("$600.00") + " in interest and fees, " +
                                     I("$60.00") + " less than offer C.");
  EXPECT_EQ(without_b.BreakEvenSentences().size(), 1u);
  // One offer is no comparison.
  const OfferComparison alone({&a, nullptr}, en_US);
  EXPECT_EQ(alone.Verdict(), "");
  EXPECT_TRUE(alone.cheapest().empty());
  EXPECT_TRUE(alone.BreakEvenSentences().empty());
  EXPECT_EQ(
      alone.ChartDescription(),
      "The cumulative cost of each offer, what it has cost by each month if repaid then: offer A from " +
          I("$12,600.00") + " to " + I("$12,600.00") + " over " + I("36") + " months.");
  EXPECT_EQ(OfferComparison({nullptr}, en_US).ChartDescription(), "");
}

TEST_F(ThreeOffers, ColumnFiguresAsTheLocaleWritesThem) {
  struct Case {
    OfferFigure figure;
    const char* caption;
    const char* b_text;  // 12000 ÷ 36 = 333.33, the last 333.45; 25 a month
  };
  const Case cases[] = {
      {OfferFigure::kMonthlyPayment, "Monthly payment", "$358.33"},
      {OfferFigure::kPayments, "Payments", "36"},
      {OfferFigure::kTotalPaid, "Total paid", "$12,900.00"},
      {OfferFigure::kTotalInterest, "Total interest", "$0.00"},
      {OfferFigure::kCostOver5Years, "Cost over 5 years", "$900.00"},  // the term is shorter
      {OfferFigure::kCostOver10Years, "Cost over 10 years", "$900.00"},
      {OfferFigure::kCostOverTerm, "Cost over the whole term", "$900.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OfferFigureCaption(c.figure), c.caption);
    EXPECT_EQ(OfferPresentation(b, TestLocale("en_US")).Text(c.figure), c.b_text) << c.caption;
  }
  EXPECT_EQ(OfferFigureCaption(OfferFigure::kApr), "APR");
  EXPECT_EQ(OfferFigureCaption(OfferFigure::kAprc), "APRC");
  // No fees, no interest: a rate of 0 in the locale's way.
  const Offer free = NoInterest("3", "", "", "de_DE");
  EXPECT_EQ(OfferPresentation(free, TestLocale("de_DE")).Text(OfferFigure::kApr), "0,000\u00A0%");
  // Within 5 years, the fees and interest so far.
  const Offer thirty_years =
      ComputeOffer(ReadOfferTerms("100000", "6", "30", "2000", "", TestLocale("en_US")), TestLocale("en_US"));
  // The fee, 60 payments of 599.55 and the balance then owed, 93,054.37
  // (worked out in decimal: each month's interest the balance times 0.5 %,
  // rounded half up to the cent), less the 100,000 lent.
  EXPECT_EQ(OfferPresentation(thirty_years, TestLocale("en_US")).Text(OfferFigure::kCostOver5Years),
            "$31,027.37");
}

// Arabic-Indic digits and a right-to-left money text, each kept apart from
// the English around it.
TEST(OfferComparison, IsolatesEachFigureOfARightToLeftLocale) {
  const Offer a = NoInterest("3", "600", "", "ar_EG");
  const Offer b = NoInterest("3", "", "25", "ar_EG");
  const std::vector<std::string> sentences =
      OfferComparison({&a, &b}, TestLocale("ar_EG")).BreakEvenSentences();
  ASSERT_EQ(sentences.size(), 1u);
  EXPECT_EQ(sentences[0], "Offer A costs less than offer B from month " + I("٢٥") + ", after " + I("٢") +
                              " years " + I("١") + " month.");
  const std::string verdict = OfferComparison({&a, &b}, TestLocale("ar_EG")).Verdict();
  EXPECT_EQ(verdict.rfind("Offer A costs the least: \u2068", 0), 0u) << verdict;
  EXPECT_NE(verdict.find("\u2069 in interest and fees, \u2068"), std::string::npos) << verdict;
  EXPECT_NE(verdict.find("\u2069 less than offer B."), std::string::npos) << verdict;
}

}  // namespace
}  // namespace veltrane
