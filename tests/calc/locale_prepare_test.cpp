#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/currency.h"
#include "calc/date.h"
#include "calc/locale.h"
#include "calc/payment.h"

namespace veltrane {
namespace {

// A prepared locale reads and writes exactly as one that builds its
// conventions at the first computation: preparing only moves the work.
TEST(LocalePrepare, ComputesAsAnUnpreparedLocale) {
  struct Row {
    const char* locale;
    const char* amount;
  };
  const std::vector<Row> rows = {
      {"en_US.UTF-8", "100000"},  {"de_DE.UTF-8", "100.000"}, {"ja_JP.UTF-8", "100000"},
      {"fr_CH.UTF-8", "100 000"}, {"ar_EG.UTF-8", "١٠٠٠٠٠"},  {"C", "250,000.50"},
  };
  for (const Row& row : rows) {
    const Locale prepared = Locale::FromName(row.locale);
    prepared.Prepare();
    prepared.Prepare();  // a second time changes nothing
    const Locale unprepared = Locale::FromName(row.locale);
    // The first computations of each, then the formatter's later uses.
    for (const char* years : {"30", "15", "1", "40"}) {
      EXPECT_EQ(ComputeMonthlyPayment(row.amount, "6", years, prepared),
                ComputeMonthlyPayment(row.amount, "6", years, unprepared))
          << row.locale << ", " << years << " years";
    }
    for (const Date date : {Date{2027, 1, 31}, Date{9999, 12, 1}})
      EXPECT_EQ(ShortDateText(date, prepared), ShortDateText(date, unprepared)) << row.locale;
    for (const std::int64_t count : {0LL, -49LL, 12'345'000LL, -25'000'000LL}) {
      const Currency amount = Currency::FromCount(count);
      EXPECT_EQ(CurrencyText(amount, prepared), CurrencyText(amount, unprepared))
          << row.locale << ", " << count;
    }
  }
}

}  // namespace
}  // namespace veltrane
