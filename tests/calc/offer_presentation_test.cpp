// An offer kept a while and its names: what keeping it some months costs,
// summed here from the schedule's rows alone; which offer wins over that
// time; how the time kept reads; and one name for each figure in the
// terminal's summary and the window's column.
#include "calc/offer_presentation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/offer_comparison.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

std::string I(const std::string& figure) { return "\u2068" + figure + "\u2069"; }

Offer OfferOf(const char* amount, const char* rate, const char* years, const char* upfront,
              const char* monthly) {
  const Locale& locale = TestLocale("en_US");
  return ComputeOffer(ReadOfferTerms(amount, rate, years, upfront, monthly, locale), locale);
}

// What keeping the offer `months` costs, from its rows: the upfront fee and,
// for each payment made by then, its interest and monthly fee; and the same
// as what was paid plus what is still owed, less the amount borrowed.
struct KeptCost {
  std::int64_t fees_and_interest;
  std::int64_t paid_and_owed_less_borrowed;
};
KeptCost SummedFromTheRows(const Offer& offer, std::int32_t months) {
  std::int64_t fees_and_interest = offer.fees.upfront.count();
  std::int64_t paid = offer.fees.upfront.count();
  std::int64_t owed = offer.schedule.opening_balance.count();
  for (const ScheduleRow& row : offer.schedule.rows) {
    if (row.month > months) break;
    fees_and_interest += row.interest.count() + offer.fees.monthly.count();
    paid += row.payment.count() + offer.fees.monthly.count();
    owed = row.balance.count();
  }
  return {fees_and_interest, paid + owed - offer.schedule.opening_balance.count()};
}

TEST(OfferKept, CostsTheFeesAndInterestPaidByThen) {
  struct Case {
    const char* amount;
    const char* rate;
    const char* years;
    const char* upfront;
    const char* monthly;
  };
  const Case offers[] = {
      {"320000", "6.25", "30", "", ""},      {"320000", "6.1", "30", "4000", ""},
      {"300000", "6.1", "30", "4000", "10"}, {"12000", "0", "3", "300", "10"},
      {"100000", "-1", "10", "", "5"},       {"250000", "4.5", "15.5", "1999.99", "12.34"},
  };
  const std::int32_t months_kept[] = {1, 7, 12, 36, 60, 84, 120, 185, 186, 359, 360, 361, 12000};
  for (const Case& c : offers) {
    const Offer offer = OfferOf(c.amount, c.rate, c.years, c.upfront, c.monthly);
    for (const std::int32_t months : months_kept) {
      const KeptCost expected = SummedFromTheRows(offer, months);
      EXPECT_EQ(expected.fees_and_interest, expected.paid_and_owed_less_borrowed);
      const OfferComparison alone({&offer}, TestLocale("en_US"), months);
      EXPECT_EQ(alone.CostKept(0).count(), expected.fees_and_interest)
          << c.amount << " at " << c.rate << " over " << c.years << ", kept " << months;
      const Currency shown =
          OfferPresentation(offer, TestLocale("en_US")).Figure(OfferFigure::kCostOverKept, months).money;
      EXPECT_EQ(shown.count(), expected.fees_and_interest);
    }
    // Kept for the whole term: the total cost.
    EXPECT_EQ(OfferComparison({&offer}, TestLocale("en_US")).CostKept(0), offer.total_cost);
  }
}

// 6.25 % without fees against 6.1 % with 4,000 of points on 320,000 over 30
// years: the points pay off only if the loan is kept long enough.
TEST(OfferKept, TheOfferWithoutPointsWinsForAPersonWhoSellsInSevenYears) {
  const Offer no_fee = OfferOf("320000", "6.25", "30", "", "");
  const Offer points = OfferOf("320000", "6.1", "30", "4000", "");
  const Locale& en_US = TestLocale("en_US");
  const OfferComparison whole_term({&no_fee, &points}, en_US);
  EXPECT_EQ(whole_term.cheapest(), std::vector<std::size_t>{1});
  const OfferComparison seven_years({&no_fee, &points}, en_US, 84);
  EXPECT_EQ(seven_years.cheapest(), std::vector<std::size_t>{0});
  EXPECT_EQ(seven_years.Verdict(), "Offer A costs the least over " + I("7") + " years: " + I("$133,612.19") +
                                       " in interest and fees, " + I("$634.36") + " less than offer B.");
  // The break-even sentence is the whole term's, whatever the time kept.
  EXPECT_EQ(seven_years.BreakEvenSentences(), whole_term.BreakEvenSentences());
  const std::string chart = seven_years.ChartDescription();
  EXPECT_NE(chart.find("; kept " + I("7") + " years, in interest and fees offer A " + I("$133,612.19") +
                       " and offer B " + I("$134,246.55") + "."),
            std::string::npos)
      << chart;
  // The same cost, a tie: no winner, no margin.
  const Offer again = OfferOf("320000", "6.25", "30", "", "");
  EXPECT_EQ(OfferComparison({&no_fee, &again}, en_US, 84).Verdict(),
            "Offers A and B cost the same over " + I("7") + " years: " + I("$133,612.19") +
                " each in interest and fees.");
}

TEST(OfferKept, ReadsYearsAsTheTermDoes) {
  struct Case {
    const char* text;
    const char* locale;
    std::int32_t months;  // -1: refused
    ErrorCode code;
  };
  const Case cases[] = {
      {"7", "en_US", 84, {}},
      {"7.5", "en_US", 90, {}},
      {"7,5", "de_DE", 90, {}},
      {"0.5", "en_US", 6, {}},
      {"", "en_US", 0, {}},  // the whole term
      {"  ", "en_US", 0, {}},
      {"2000", "en_US", kMostPayments, {}},  // longer than any term
      {"0", "en_US", -1, ErrorCode::kNoPayments},
      {"-3", "en_US", -1, ErrorCode::kNoPayments},
      {"seven", "en_US", -1, ErrorCode::kNotANumber},
      {"7,5", "en_US", -1, ErrorCode::kNotANumber},
  };
  for (const Case& c : cases) {
    if (c.months >= 0) {
      EXPECT_EQ(ReadMonthsKept(c.text, TestLocale(c.locale)), c.months) << c.text;
      continue;
    }
    try {
      ReadMonthsKept(c.text, TestLocale(c.locale));
      ADD_FAILURE() << c.text << " read";
    } catch (const CalculationError& error) {
      EXPECT_EQ(error.code(), c.code) << c.text;
      EXPECT_EQ(error.entry(), Entry::kYearsKept) << c.text;
    }
  }
  try {
    ReadMonthsKept("", TestLocale("en_US"), EmptyKept::kRefused);
    ADD_FAILURE() << "empty read";
  } catch (const CalculationError& error) {
    EXPECT_EQ(error.code(), ErrorCode::kEmpty);
  }
}

TEST(OfferKept, NamesTheCostByTheTimeKept) {
  struct Case {
    std::int32_t months;
    const char* caption;
  };
  const Case cases[] = {{84, "Cost over 7 years"}, {90, "Cost over 7 years 6 months"},
                        {12, "Cost over 1 year"},  {13, "Cost over 1 year 1 month"},
                        {8, "Cost over 8 months"}, {1200, "Cost over 100 years"}};
  for (const Case& c : cases)
    EXPECT_EQ(OfferFigureCaption(OfferFigure::kCostOverKept, c.months, TestLocale("en_US")), c.caption);
  EXPECT_EQ(OfferFigureCaption(OfferFigure::kCostOverKept, 1200, TestLocale("ar_EG")), "Cost over ١٠٠ years");
  // The 5 and 10 years' costs give way to the time kept, and come back with the whole term.
  for (const OfferFigure figure : kOfferFigures) {
    const bool five_or_ten =
        figure == OfferFigure::kCostOver5Years || figure == OfferFigure::kCostOver10Years;
    EXPECT_EQ(OfferFigureShown(figure, 84), !five_or_ten);
    EXPECT_EQ(OfferFigureShown(figure, 0), figure != OfferFigure::kCostOverKept);
  }
}

// 300000 at 6.1 % for 30 years with a 4000 fee (and 10 a month): the
// terminal's summary names each figure as the window's column does, and no
// name stands for two figures.
TEST(OfferNames, OneNameForEachFigureInTheSummaryAndTheColumn) {
  for (const char* monthly : {"", "10"}) {
    const Offer offer = OfferOf("300000", "6.1", "30", "4000", monthly);
    const OfferPresentation presentation(offer, TestLocale("en_US"));
    std::vector<std::string> labels;
    for (const SummaryLine& line : presentation.Summary()) {
      for (const std::string& seen : labels) EXPECT_NE(seen, line.label) << "twice";
      labels.push_back(line.label);
      for (const OfferFigure figure : kOfferFigures) {
        if (line.label == OfferFigureCaption(figure)) {
          EXPECT_EQ(line.value, presentation.Text(figure)) << line.label;
        }
      }
    }
    std::vector<std::string> expected = {"Loan amount",    "Annual rate",  "Monthly payment", "First payment",
                                         "Payments",       "Last payment", "Paid off",        "Total paid",
                                         "Total interest", "Upfront fee"};
    if (*monthly != '\0') expected.push_back("Monthly fee");
    for (const char* more : {"Cost over the whole term", "APR", "APRC"}) expected.push_back(more);
    EXPECT_EQ(labels, expected);
  }
  const Offer with_fee = OfferOf("300000", "6.1", "30", "4000", "");
  const OfferPresentation fee(with_fee, TestLocale("en_US"));
  EXPECT_EQ(fee.Text(OfferFigure::kTotalPaid), "$658,477.49");
  EXPECT_EQ(fee.Text(OfferFigure::kCostOverTerm), "$358,477.49");
  const Offer with_fees = OfferOf("300000", "6.1", "30", "4000", "10");
  const OfferPresentation monthly(with_fees, TestLocale("en_US"));
  EXPECT_EQ(monthly.Text(OfferFigure::kMonthlyPayment), "$1,827.98");  // 1,817.98 and its fee
  EXPECT_EQ(monthly.Text(OfferFigure::kTotalPaid), "$662,077.49");     // and 360 fees of 10
}

}  // namespace
}  // namespace veltrane
