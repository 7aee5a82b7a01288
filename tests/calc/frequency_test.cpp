// Payments at every frequency, against figures computed independently in
// exact fractions: the level payment by the annuity formula at the annual
// rate ÷ payments a year, each interest the balance times that rate rounded
// half away, the accelerated forms the monthly payment ÷ 2 or ÷ 4, the dates
// a step apart with the month-end rule.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/frequency.h"
#include "calc/internal/monthly_rate.h"
#include "calc/internal/periodic_rate.h"
#include "calc/messages.h"
#include "calc/offer.h"
#include "calc/offer_comparison.h"
#include "calc/payment.h"
#include "calc/plan.h"
#include "calc/plan_presentation.h"
#include "calc/schedule.h"
#include "calc/schedule_presentation.h"
#include "test_locales.h"

namespace veltrane {
namespace {

using testing::TestLocale;

// Money is held as a count of ten-thousandths, so one smallest unit of a currency is 10^(4 −
// digits) counts: 100 for a cent (2 digits), 10,000 for a yen (0), 10 for a thousandth of a dinar
// (3). The loop starts at the currency's digits and multiplies once for each decimal still missing
// up to four. At 4 digits it doesn't run and the unit is 1.
std::int64_t UnitOf(int digits) {
  std::int64_t unit = 1;
  for (int i = digits; i < 4; ++i) unit *= 10;
  return unit;
}

// The locale both reads the typed texts and settles the currency, so one row of figures can't mix
// the two. The default first payment on 31 January makes the month-based frequencies meet short
// months on the way. Errors from reading or computing pass straight through, which the tests that
// expect a refusal rely on.
PaymentSchedule ScheduleFor(const char* amount, const char* rate, const char* years, const char* locale,
                            Frequency frequency, Date first = {2027, 1, 31}) {
  // The same locale goes to the reader and to the schedule: "100000" under ja_JP is an amount of
  // yen and its figures are rounded to whole yen, while under en_US they are rounded to cents.
  const Locale& in = TestLocale(locale);
  return ComputeSchedule(ReadLoanTerms(amount, rate, years, in), in, first, frequency);
}

// ---- The payment and the schedule ------------------------------------------

// Figures in the currency's smallest unit; from a first payment on 31 January 2027.
struct ScheduleCase {
  const char* locale;
  const char* amount;
  const char* rate;
  const char* years;
  Frequency frequency;
  // The four figures check one another: level × (payments − 1) + last_payment − amount =
  // total_interest. For 100000 at 6 monthly in cents, 59,955 × 359 + 60,000 = 21,583,845, less
  // 10,000,000 lent, is 11,583,845. A row added or edited by hand can be tested this way before it
  // is run.
  std::int64_t level, payments, last_payment, total_interest;
  Date last_date;
};

// Each case checks the totals first and then walks the rows, so that a wrong figure in one payment
// shows even where the totals happen to agree.
TEST(FrequencySchedule, PaysTheLevelPaymentAndEndsAsExactFractionsHaveIt) {
  // Five loans at eight frequencies in currencies with 2, 0 and 3 decimals. The last payment takes
  // up the rounding of all those before it and may be larger or smaller than the level: weekly on
  // $100,000 it is 151.71 against 138.26. Where the level was rounded up far enough the loan ends
  // early, as in yen twice a month: 300 instead of about 299.6 pays it off in 718 payments, not
  // 720. An amount finer than the currency is rounded before use: 9999.99 in yen is repaid as 278
  // × 35 + 270 = 10,000.
  const ScheduleCase cases[] = {
      {"en_US", "100000", "6", "30", Frequency::kMonthly, 59955, 360, 60000, 11583845, {2056, 12, 31}},
      {"en_US", "100000", "6", "30", Frequency::kTwiceMonthly, 29964, 720, 30360, 11574476, {2057, 1, 16}},
      {"en_US", "100000", "6", "30", Frequency::kBiweekly, 27658, 780, 28342, 11573924, {2056, 12, 10}},
      {"en_US", "100000", "6", "30", Frequency::kWeekly, 13826, 1560, 15171, 11569905, {2056, 12, 17}},
      {"en_US", "100000", "6", "30", Frequency::kQuarterly, 180185, 120, 180244, 11622259, {2056, 10, 31}},
      {"en_US", "100000", "6", "30", Frequency::kYearly, 726489, 30, 726505, 11794686, {2056, 1, 31}},
      {"en_US",
       "100000",
       "6",
       "30",
       Frequency::kAcceleratedBiweekly,
       29978,
       638,
       6281,
       9102267,
       {2051, 7, 2}},
      {"en_US",
       "100000",
       "6",
       "30",
       Frequency::kAcceleratedWeekly,
       14989,
       1274,
       10184,
       9091181,
       {2051, 6, 25}},
      {"en_US", "250000", "4.5", "25", Frequency::kMonthly, 138958, 300, 139027, 16687469, {2051, 12, 31}},
      {"en_US", "250000", "4.5", "25", Frequency::kTwiceMonthly, 69444, 600, 69328, 16666284, {2052, 1, 16}},
      {"en_US", "250000", "4.5", "25", Frequency::kBiweekly, 64100, 650, 63580, 16664480, {2051, 12, 17}},
      {"en_US", "250000", "4.5", "25", Frequency::kWeekly, 32042, 1300, 32687, 16655245, {2051, 12, 24}},
      {"en_US", "250000", "4.5", "25", Frequency::kQuarterly, 417717, 100, 417799, 16771782, {2051, 10, 31}},
      {"en_US", "250000", "4.5", "25", Frequency::kYearly, 1685976, 25, 1685959, 17149383, {2051, 1, 31}},
      {"en_US",
       "250000",
       "4.5",
       "25",
       Frequency::kAcceleratedBiweekly,
       69479,
       564,
       52708,
       14169385,
       {2048, 8, 30}},
      {"en_US",
       "250000",
       "4.5",
       "25",
       Frequency::kAcceleratedWeekly,
       34740,
       1128,
       65,
       14152045,
       {2048, 9, 6}},
      {"en_US", "9999.99", "0", "3", Frequency::kMonthly, 27778, 36, 27769, 0, {2029, 12, 31}},
      {"en_US", "9999.99", "0", "3", Frequency::kTwiceMonthly, 13889, 72, 13880, 0, {2030, 1, 16}},
      {"en_US", "9999.99", "0", "3", Frequency::kBiweekly, 12821, 78, 12782, 0, {2030, 1, 13}},
      {"en_US", "9999.99", "0", "3", Frequency::kWeekly, 6410, 156, 6449, 0, {2030, 1, 20}},
      {"en_US", "9999.99", "0", "3", Frequency::kQuarterly, 83333, 12, 83336, 0, {2029, 10, 31}},
      {"en_US", "9999.99", "0", "3", Frequency::kYearly, 333333, 3, 333333, 0, {2029, 1, 31}},
      {"en_US", "9999.99", "0", "3", Frequency::kAcceleratedBiweekly, 13889, 72, 13880, 0, {2029, 10, 21}},
      {"en_US", "9999.99", "0", "3", Frequency::kAcceleratedWeekly, 6945, 144, 6864, 0, {2029, 10, 28}},
      {"en_US", "1000", "12", "1", Frequency::kMonthly, 8885, 12, 8884, 6619, {2027, 12, 31}},
      {"en_US", "1000", "12", "1", Frequency::kTwiceMonthly, 4432, 24, 4435, 6371, {2028, 1, 16}},
      {"en_US", "1000", "12", "1", Frequency::kBiweekly, 4090, 26, 4103, 6353, {2028, 1, 16}},
      {"en_US", "1000", "12", "1", Frequency::kWeekly, 2043, 52, 2044, 6237, {2028, 1, 23}},
      {"en_US", "1000", "12", "1", Frequency::kQuarterly, 26903, 4, 26902, 7611, {2027, 10, 31}},
      {"en_US", "1000", "12", "1", Frequency::kYearly, 112000, 1, 112000, 12000, {2027, 1, 31}},
      {"en_US", "1000", "12", "1", Frequency::kAcceleratedBiweekly, 4443, 24, 3640, 5829, {2027, 12, 19}},
      {"en_US", "1000", "12", "1", Frequency::kAcceleratedWeekly, 2221, 48, 1321, 5708, {2027, 12, 26}},
      {"en_US",
       "5000000",
       "7.25",
       "40",
       Frequency::kMonthly,
       3198360,
       480,
       3197178,
       1035211618,
       {2066, 12, 31}},
      {"en_US",
       "5000000",
       "7.25",
       "40",
       Frequency::kTwiceMonthly,
       1598772,
       960,
       1596633,
       1034818981,
       {2067, 1, 16}},
      {"en_US",
       "5000000",
       "7.25",
       "40",
       Frequency::kBiweekly,
       1475760,
       1040,
       1477178,
       1034791818,
       {2066, 11, 28}},
      {"en_US", "5000000", "7.25", "40", Frequency::kWeekly, 737793, 2080, 740468, 1034612115, {2066, 12, 5}},
      {"en_US",
       "5000000",
       "7.25",
       "40",
       Frequency::kQuarterly,
       9604896,
       160,
       9604839,
       1036783303,
       {2066, 10, 31}},
      {"en_US",
       "5000000",
       "7.25",
       "40",
       Frequency::kYearly,
       38597854,
       40,
       38597895,
       1043914201,
       {2066, 1, 31}},
      {"en_US",
       "5000000",
       "7.25",
       "40",
       Frequency::kAcceleratedBiweekly,
       1599180,
       738,
       1291236,
       679886896,
       {2055, 5, 2}},
      {"en_US",
       "5000000",
       "7.25",
       "40",
       Frequency::kAcceleratedWeekly,
       799590,
       1475,
       470227,
       679065887,
       {2055, 5, 2}},
      {"ja_JP", "100000", "6", "30", Frequency::kMonthly, 600, 360, 160, 115560, {2056, 12, 31}},
      {"ja_JP", "100000", "6", "30", Frequency::kTwiceMonthly, 300, 718, 183, 115283, {2056, 12, 16}},
      {"ja_JP", "100000", "6", "30", Frequency::kBiweekly, 277, 777, 204, 115156, {2056, 10, 29}},
      {"ja_JP", "100000", "6", "30", Frequency::kWeekly, 138, 1560, 1304, 116446, {2056, 12, 17}},
      {"ja_JP", "100000", "6", "30", Frequency::kQuarterly, 1802, 120, 1755, 116193, {2056, 10, 31}},
      {"ja_JP", "100000", "6", "30", Frequency::kYearly, 7265, 30, 7261, 117946, {2056, 1, 31}},
      {"ja_JP", "100000", "6", "30", Frequency::kAcceleratedBiweekly, 300, 637, 37, 90837, {2051, 6, 18}},
      {"ja_JP", "100000", "6", "30", Frequency::kAcceleratedWeekly, 150, 1272, 90, 90740, {2051, 6, 11}},
      {"ja_JP", "250000", "4.5", "25", Frequency::kMonthly, 1390, 300, 1154, 166764, {2051, 12, 31}},
      {"ja_JP", "250000", "4.5", "25", Frequency::kTwiceMonthly, 694, 600, 1182, 166888, {2052, 1, 16}},
      {"ja_JP", "250000", "4.5", "25", Frequency::kBiweekly, 641, 650, 632, 166641, {2051, 12, 17}},
      {"ja_JP", "250000", "4.5", "25", Frequency::kWeekly, 320, 1300, 1329, 167009, {2051, 12, 24}},
      {"ja_JP", "250000", "4.5", "25", Frequency::kQuarterly, 4177, 100, 4214, 167737, {2051, 10, 31}},
      {"ja_JP", "250000", "4.5", "25", Frequency::kYearly, 16860, 25, 16852, 171492, {2051, 1, 31}},
      {"ja_JP", "250000", "4.5", "25", Frequency::kAcceleratedBiweekly, 695, 564, 331, 141616, {2048, 8, 30}},
      {"ja_JP", "250000", "4.5", "25", Frequency::kAcceleratedWeekly, 348, 1124, 248, 141052, {2048, 8, 9}},
      {"ja_JP", "9999.99", "0", "3", Frequency::kMonthly, 278, 36, 270, 0, {2029, 12, 31}},
      {"ja_JP", "9999.99", "0", "3", Frequency::kTwiceMonthly, 139, 72, 131, 0, {2030, 1, 16}},
      {"ja_JP", "9999.99", "0", "3", Frequency::kBiweekly, 128, 78, 144, 0, {2030, 1, 13}},
      {"ja_JP", "9999.99", "0", "3", Frequency::kWeekly, 64, 156, 80, 0, {2030, 1, 20}},
      {"ja_JP", "9999.99", "0", "3", Frequency::kQuarterly, 833, 12, 837, 0, {2029, 10, 31}},
      {"ja_JP", "9999.99", "0", "3", Frequency::kYearly, 3333, 3, 3334, 0, {2029, 1, 31}},
      {"ja_JP", "9999.99", "0", "3", Frequency::kAcceleratedBiweekly, 139, 72, 131, 0, {2029, 10, 21}},
      {"ja_JP", "9999.99", "0", "3", Frequency::kAcceleratedWeekly, 70, 143, 60, 0, {2029, 10, 21}},
      {"ja_JP", "1000", "12", "1", Frequency::kMonthly, 89, 12, 87, 66, {2027, 12, 31}},
      {"ja_JP", "1000", "12", "1", Frequency::kTwiceMonthly, 44, 24, 52, 64, {2028, 1, 16}},
      {"ja_JP", "1000", "12", "1", Frequency::kBiweekly, 41, 26, 38, 63, {2028, 1, 16}},
      {"ja_JP", "1000", "12", "1", Frequency::kWeekly, 20, 52, 43, 63, {2028, 1, 23}},
      {"ja_JP", "1000", "12", "1", Frequency::kQuarterly, 269, 4, 269, 76, {2027, 10, 31}},
      {"ja_JP", "1000", "12", "1", Frequency::kYearly, 1120, 1, 1120, 120, {2027, 1, 31}},
      {"ja_JP", "1000", "12", "1", Frequency::kAcceleratedBiweekly, 45, 24, 23, 58, {2027, 12, 19}},
      {"ja_JP", "1000", "12", "1", Frequency::kAcceleratedWeekly, 22, 49, 1, 57, {2028, 1, 2}},
      {"ja_JP", "5000000", "7.25", "40", Frequency::kMonthly, 31984, 480, 30861, 10351197, {2066, 12, 31}},
      {"ja_JP",
       "5000000",
       "7.25",
       "40",
       Frequency::kTwiceMonthly,
       15988,
       960,
       14435,
       10346927,
       {2067, 1, 16}},
      {"ja_JP", "5000000", "7.25", "40", Frequency::kBiweekly, 14758, 1040, 12162, 10345724, {2066, 11, 28}},
      {"ja_JP", "5000000", "7.25", "40", Frequency::kWeekly, 7378, 2080, 6565, 10345427, {2066, 12, 5}},
      {"ja_JP", "5000000", "7.25", "40", Frequency::kQuarterly, 96049, 160, 96019, 10367810, {2066, 10, 31}},
      {"ja_JP", "5000000", "7.25", "40", Frequency::kYearly, 385979, 40, 385879, 10439060, {2066, 1, 31}},
      {"ja_JP",
       "5000000",
       "7.25",
       "40",
       Frequency::kAcceleratedBiweekly,
       15992,
       738,
       12456,
       6798560,
       {2055, 5, 2}},
      {"ja_JP",
       "5000000",
       "7.25",
       "40",
       Frequency::kAcceleratedWeekly,
       7996,
       1475,
       4168,
       6790272,
       {2055, 5, 2}},
      {"ar_KW", "100000", "6", "30", Frequency::kMonthly, 599551, 360, 599101, 115837910, {2056, 12, 31}},
      {"ar_KW", "100000", "6", "30", Frequency::kTwiceMonthly, 299642, 720, 299328, 115741926, {2057, 1, 16}},
      {"ar_KW", "100000", "6", "30", Frequency::kBiweekly, 276583, 780, 276569, 115734726, {2056, 12, 10}},
      {"ar_KW", "100000", "6", "30", Frequency::kWeekly, 138263, 1560, 138635, 115690652, {2056, 12, 17}},
      {"ar_KW", "100000", "6", "30", Frequency::kQuarterly, 1801852, 120, 1801853, 116222241, {2056, 10, 31}},
      {"ar_KW", "100000", "6", "30", Frequency::kYearly, 7264891, 30, 7264907, 117946746, {2056, 1, 31}},
      {"ar_KW",
       "100000",
       "6",
       "30",
       Frequency::kAcceleratedBiweekly,
       299776,
       638,
       68249,
       91025561,
       {2051, 7, 2}},
      {"ar_KW",
       "100000",
       "6",
       "30",
       Frequency::kAcceleratedWeekly,
       149888,
       1274,
       108095,
       90915519,
       {2051, 6, 25}},
      {"ar_KW", "250000", "4.5", "25", Frequency::kMonthly, 1389581, 300, 1389684, 166874403, {2051, 12, 31}},
      {"ar_KW",
       "250000",
       "4.5",
       "25",
       Frequency::kTwiceMonthly,
       694439,
       600,
       694338,
       166663299,
       {2052, 1, 16}},
      {"ar_KW", "250000", "4.5", "25", Frequency::kBiweekly, 640996, 650, 640477, 166646881, {2051, 12, 17}},
      {"ar_KW", "250000", "4.5", "25", Frequency::kWeekly, 320423, 1300, 320036, 166549513, {2051, 12, 24}},
      {"ar_KW",
       "250000",
       "4.5",
       "25",
       Frequency::kQuarterly,
       4177175,
       100,
       4177154,
       167717479,
       {2051, 10, 31}},
      {"ar_KW", "250000", "4.5", "25", Frequency::kYearly, 16859757, 25, 16859754, 171493922, {2051, 1, 31}},
      {"ar_KW",
       "250000",
       "4.5",
       "25",
       Frequency::kAcceleratedBiweekly,
       694791,
       564,
       526096,
       141693429,
       {2048, 8, 30}},
      {"ar_KW",
       "250000",
       "4.5",
       "25",
       Frequency::kAcceleratedWeekly,
       347395,
       1128,
       10271,
       141524436,
       {2048, 9, 6}},
      {"ar_KW", "9999.99", "0", "3", Frequency::kMonthly, 277778, 36, 277760, 0, {2029, 12, 31}},
      {"ar_KW", "9999.99", "0", "3", Frequency::kTwiceMonthly, 138889, 72, 138871, 0, {2030, 1, 16}},
      {"ar_KW", "9999.99", "0", "3", Frequency::kBiweekly, 128205, 78, 128205, 0, {2030, 1, 13}},
      {"ar_KW", "9999.99", "0", "3", Frequency::kWeekly, 64103, 156, 64025, 0, {2030, 1, 20}},
      {"ar_KW", "9999.99", "0", "3", Frequency::kQuarterly, 833333, 12, 833327, 0, {2029, 10, 31}},
      {"ar_KW", "9999.99", "0", "3", Frequency::kYearly, 3333330, 3, 3333330, 0, {2029, 1, 31}},
      {"ar_KW", "9999.99", "0", "3", Frequency::kAcceleratedBiweekly, 138889, 72, 138871, 0, {2029, 10, 21}},
      {"ar_KW", "9999.99", "0", "3", Frequency::kAcceleratedWeekly, 69445, 144, 69355, 0, {2029, 10, 28}},
      {"ar_KW", "1000", "12", "1", Frequency::kMonthly, 88849, 12, 88847, 66186, {2027, 12, 31}},
      {"ar_KW", "1000", "12", "1", Frequency::kTwiceMonthly, 44321, 24, 44311, 63694, {2028, 1, 16}},
      {"ar_KW", "1000", "12", "1", Frequency::kBiweekly, 40904, 26, 40905, 63505, {2028, 1, 16}},
      {"ar_KW", "1000", "12", "1", Frequency::kWeekly, 20430, 52, 20417, 62347, {2028, 1, 23}},
      {"ar_KW", "1000", "12", "1", Frequency::kQuarterly, 269027, 4, 269027, 76108, {2027, 10, 31}},
      {"ar_KW", "1000", "12", "1", Frequency::kYearly, 1120000, 1, 1120000, 120000, {2027, 1, 31}},
      {"ar_KW", "1000", "12", "1", Frequency::kAcceleratedBiweekly, 44425, 24, 36525, 58300, {2027, 12, 19}},
      {"ar_KW", "1000", "12", "1", Frequency::kAcceleratedWeekly, 22212, 48, 13113, 57077, {2027, 12, 26}},
      {"ar_KW",
       "5000000",
       "7.25",
       "40",
       Frequency::kMonthly,
       31983596,
       480,
       31983770,
       10352126254,
       {2066, 12, 31}},
      {"ar_KW",
       "5000000",
       "7.25",
       "40",
       Frequency::kTwiceMonthly,
       15987716,
       960,
       15988948,
       10348208592,
       {2067, 1, 16}},
      {"ar_KW",
       "5000000",
       "7.25",
       "40",
       Frequency::kBiweekly,
       14757602,
       1040,
       14758744,
       10347907222,
       {2066, 11, 28}},
      {"ar_KW",
       "5000000",
       "7.25",
       "40",
       Frequency::kWeekly,
       7377932,
       2080,
       7380364,
       10346100992,
       {2066, 12, 5}},
      {"ar_KW",
       "5000000",
       "7.25",
       "40",
       Frequency::kQuarterly,
       96048959,
       160,
       96048985,
       10367833466,
       {2066, 10, 31}},
      {"ar_KW",
       "5000000",
       "7.25",
       "40",
       Frequency::kYearly,
       385978542,
       40,
       385978582,
       10439141720,
       {2066, 1, 31}},
      {"ar_KW",
       "5000000",
       "7.25",
       "40",
       Frequency::kAcceleratedBiweekly,
       15991798,
       738,
       12917347,
       6798872473,
       {2055, 5, 2}},
      {"ar_KW",
       "5000000",
       "7.25",
       "40",
       Frequency::kAcceleratedWeekly,
       7995899,
       1475,
       4707279,
       6790662405,
       {2055, 5, 2}},
  };
  for (const ScheduleCase& c : cases) {
    // The trace is attached to any failure inside this pass of the loop. Without it a failed
    // figure could not be matched to its row, since the checks below share the same source lines
    // for 120 cases.
    SCOPED_TRACE(std::string(c.locale) + " " + c.amount + " at " + c.rate + " over " + c.years + ", " +
                 std::string(FrequencyOption(c.frequency)));
    const PaymentSchedule schedule = ScheduleFor(c.amount, c.rate, c.years, c.locale, c.frequency);
    // The unit comes from the schedule's own currency digits, not from the case, so a schedule in
    // the wrong currency fails on the very first amounts compared.
    const std::int64_t unit = UnitOf(schedule.currency_digits);
    EXPECT_EQ(schedule.frequency, c.frequency);
    EXPECT_EQ(schedule.totals.level_payment.count(), c.level * unit);
    // The level payment can also be asked for without a schedule. Both routes have to give the
    // same count, or a payment quoted alone would differ from the one in the table of payments.
    EXPECT_EQ(LevelPayment(schedule.terms, c.frequency, schedule.currency_digits).count(), c.level * unit);
    // An assertion that stops the test, because the loop below uses c.payments to tell the last
    // row from the others. With a different number of rows each of those comparisons would fail in
    // turn and bury the cause.
    ASSERT_EQ(schedule.totals.payments, c.payments);
    EXPECT_EQ(schedule.totals.last_payment.count(), c.last_payment * unit);
    EXPECT_EQ(schedule.totals.total_interest.count(), c.total_interest * unit);
    EXPECT_EQ(schedule.rows.back().date, c.last_date);
    // The rows keep the schedule's identities.
    Currency balance = schedule.opening_balance;
    // The month field holds the number of the payment, from 1, whatever the frequency: on the
    // weekly 30-year loan it runs to 1560. The balance carried from row to row starts at the
    // opening balance, so the first row is checked by the same rule as the rest.
    for (const ScheduleRow& row : schedule.rows) {
      // Payment, interest and principal are rounded amounts, and they must still add up exactly.
      // The check is on counts, with no tolerance, because an error of one unit per row would add
      // up over hundreds of payments.
      ASSERT_EQ(row.payment.count(), row.interest.count() + row.principal.count()) << row.month;
      ASSERT_EQ(row.balance.count(), balance.count() - row.principal.count()) << row.month;
      // Every payment before the last equals the level payment. The last is left out since it pays
      // whatever is still owed: 600.00 instead of 599.55 on the first loan.
      if (row.month < c.payments) {
        ASSERT_EQ(row.payment, schedule.totals.level_payment) << row.month;
      }
      // The next row is measured from the balance this one reports. Moving this above the checks
      // would compare a row with itself.
      balance = row.balance;
    }
    // The loan has to end at exactly zero, not within a cent of it, which holds because the last
    // payment is the remaining balance with its interest.
    EXPECT_EQ(balance.count(), 0);
  }
}

// The issue's own figures: every two weeks $276.58; accelerated, $299.78 and
// 638 payments, against $599.55 a month.
TEST(LevelPayment, GivesTheSamplesFigures) {
  // The terms are read once and used with several currency digits below. The number of digits is
  // an argument of LevelPayment, so the same 100000 at 6 over 30 years can be rounded to cents or
  // to whole yen.
  const LoanTerms terms = ReadLoanTerms("100000", "6", "30", TestLocale("en_US"));
  // Counts are ten-thousandths: 5'995'500 is 599.55, already rounded to the cent and not left at
  // 599.5505.
  EXPECT_EQ(LevelPayment(terms, Frequency::kMonthly, 2).count(), 5'995'500);
  EXPECT_EQ(LevelPayment(terms, Frequency::kBiweekly, 2).count(), 2'765'800);
  // The accelerated payment divides the rounded monthly payment and rounds again, half away from
  // zero. Three decimals show that the order matters: the dinar row in the table above has 599.551
  // ÷ 2 = 299.7755, so 299.776, where half of the unrounded 599.5505 would have given 299.775.
  EXPECT_EQ(LevelPayment(terms, Frequency::kAcceleratedBiweekly, 2).count(),
            2'997'800);  // 599.55 ÷ 2 = 299.775
  EXPECT_EQ(LevelPayment(terms, Frequency::kAcceleratedWeekly, 2).count(), 1'498'900);  // 149.8875
  // In yen: 600 a month, 300 and 150.
  EXPECT_EQ(LevelPayment(terms, Frequency::kAcceleratedBiweekly, 0).count(), 3'000'000);
  // 600 ÷ 4 is 150 exactly. Starting from 599.55 would give 149.8875, which also rounds to 150, so
  // in yen this row checks the scale of the result: 150 whole yen are 1'500'000 counts.
  EXPECT_EQ(LevelPayment(terms, Frequency::kAcceleratedWeekly, 0).count(), 1'500'000);
  // The most negative monthly payment is divided without overflow.
  LoanTerms most = terms;
  // The lowest value a 64-bit count can hold. Its positive counterpart doesn't fit in the type, so
  // code that first takes the absolute value, or adds half the divisor in the direction of the
  // sign before dividing, would overflow here.
  most.amount = Currency::FromCount(std::numeric_limits<std::int64_t>::min());
  // The terms hold the rate twice, as a number and as the decimal that was typed. Both are
  // cleared, or the 6 copied from the terms above would remain in one of them.
  most.rate_as_typed = 0;
  most.rate_decimal = TypedRate{};
  // A twelfth of a year is a term of one month, so the whole amount falls into a single payment
  // and the monthly figure stays close to the lower limit.
  most.years = 1.0F / 12;
  const std::int64_t monthly = LevelPayment(most, Frequency::kMonthly, 4).count();
  // Guards the test itself: the monthly payment must lie beyond half of the negative range. If the
  // amount were spread over two or more payments, the division below would no longer be tried near
  // the limit.
  EXPECT_LT(monthly, std::numeric_limits<std::int64_t>::min() / 2);
  // With 4 digits the unit is one count, so the expected value is the quotient rounded half away
  // from zero. C++ division cuts toward zero and leaves a negative remainder: −6 / 4 is −1 with
  // remainder −2, and −1.5 must become −2, hence one less; −5 / 4 is −1 with remainder −1 and
  // stays −1.
  EXPECT_EQ(LevelPayment(most, Frequency::kAcceleratedWeekly, 4).count(),
            monthly / 4 - (monthly % 4 <= -2 ? 1 : 0));
}

// The count of payments at each frequency, rounded up as the monthly count is,
// and at most 12,000 whatever the frequency.
TEST(FrequencySchedule, CountsThePaymentsAndRefusesTooMany) {
  // A row has either a count or an error. In the rows that succeed the code is value-initialized
  // and isn't looked at.
  struct Case {
    const char* years;
    Frequency frequency;
    std::int32_t payments;  // 0: refused
    ErrorCode code;
  };
  // The count is years × payments a year, rounded up: 2.5 × 26 = 65, 500 × 24 = 12,000, the
  // largest accepted. Just beyond it, 500.1 × 24 = 12,002.4 and 461.6 × 26 = 12,001.6 are refused.
  // The row of 12,001 yearly payments would also run past the year 9999, yet the error is about
  // the count, so the count is checked before the dates.
  const Case cases[] = {
      {"40", Frequency::kWeekly, 2080, {}},
      {"2.5", Frequency::kBiweekly, 65, {}},
      {"1.1", Frequency::kQuarterly, 5, {}},  // 4.4 → 5
      {"0.3", Frequency::kYearly, 1, {}},     // 0.3 → 1
      {"0.5", Frequency::kTwiceMonthly, 12, {}},
      {"230", Frequency::kWeekly, 11960, {}},
      {"500", Frequency::kTwiceMonthly, 12000, {}},
      {"231", Frequency::kWeekly, 0, ErrorCode::kTooManyPayments},
      {"500.1", Frequency::kTwiceMonthly, 0, ErrorCode::kTooManyPayments},
      {"461.6", Frequency::kAcceleratedBiweekly, 0, ErrorCode::kTooManyPayments},
      {"12001", Frequency::kYearly, 0, ErrorCode::kTooManyPayments},
      {"0", Frequency::kWeekly, 0, ErrorCode::kNoPayments},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.years) + " years " + std::string(FrequencyOption(c.frequency)));
    if (c.payments > 0) {
      // Without interest the payment is the amount divided by the count. In these rows it is exact
      // or rounds down (1,000 ÷ 65 = 15.3846, so 15.38), so the loan isn't paid off early and the
      // number of payments made equals the length of the term.
      const PaymentSchedule schedule = ScheduleFor("1000", "0", c.years, "en_US", c.frequency, {2027, 1, 1});
      EXPECT_EQ(schedule.totals.payments, c.payments);
      // Payments made and payments of the term are two different figures: an accelerated loan ends
      // before its term does. Here they have to agree.
      EXPECT_EQ(TermPayments(schedule), c.payments);
      continue;
    }
    // Reaching the line after the call means that nothing was thrown, which is recorded as a
    // failure. The loop then goes on, so one missing refusal doesn't hide the next case.
    try {
      ScheduleFor("1000", "0", c.years, "en_US", c.frequency, {2027, 1, 1});
      ADD_FAILURE() << "no error";
    } catch (const CalculationError& error) {
      EXPECT_EQ(error.code(), c.code);
      // The error also says which entry to correct. For too many payments and for none it is the
      // number of years, not the frequency, even though both go into the count.
      EXPECT_EQ(error.entry(), Entry::kNumberOfYears);
    }
  }
}

// ---- The interest of a period -----------------------------------------------

TEST(RatePerPayment, IsTheTypedDecimalOverThePaymentsAYearRoundedHalfAway) {
  // Balance and interest are in the same unit, so the cases don't depend on a currency. The rate
  // is written as a user would type it.
  struct Case {
    const char* rate;
    int payments_a_year;
    std::int64_t balance, interest;
  };
  // A typed rate above 1 is a percentage, otherwise a fraction of one. So "6" over 26 payments on
  // 10,000,000 is 0.06 ÷ 26 × 10,000,000 = 23,076.92, rounded to 23,077, while "-6" is −6 a year:
  // 5 × −6 ÷ 26 = −1.15, rounded to −1. The tie is in "250": 12,345 × 2.5 = 30,862.5 goes away
  // from zero to 30,863. The small balances check that results below a half become 0, with either
  // sign.
  const Case cases[] = {
      {"6", 26, 10'000'000, 23'077},
      {"6", 52, 10'000'000, 11'538},
      {"6", 24, 977'777, 2'444},
      {"4.25", 4, 123'456'789, 1'311'728},
      {"1000", 1, 7, 70},  // 10 as a fraction, once a year: the divisor 1
      {"250", 1, 12'345, 30'863},
      {"7", 1, -3, 0},
      {"-6", 26, 5, -1},  // a fraction, -6 a year
      {"0.5", 12, 1, 0},
      // Beyond the quick path.
      {"0.0425", 1, 4'611'686'018'427'387'000, 195'996'655'783'163'948},
      {"6.125", 52, 4'611'686'018'427'387'000, 5'432'034'012'089'951},
      {"12", 52, -4'000'000'000'000'000'000, -9'230'769'230'769'231},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rate) + " ÷ " + std::to_string(c.payments_a_year));
    // The terms are the way to a typed rate. The amount and the years are fillers that have to be
    // readable and don't affect the interest.
    const LoanTerms terms = ReadLoanTerms("1", c.rate, "1", TestLocale("en_US"));
    const RatePerPayment rate(TypedRateOf(terms), c.payments_a_year);
    // Exact integers, no tolerance. The balances near 4.6 × 10^18 have more digits than a double
    // holds (about 16), so a calculation in floating point would be off in the last places.
    EXPECT_EQ(rate.InterestOn(c.balance), c.interest);
  }
}

// ---- Dates ----------------------------------------------------------------------

// Payments 1 to 6 and 120 from first payments at month ends, in a leap year,
// on the 15th and the 16th.
TEST(SteppedCalendar, DatesThePaymentsAStepApart) {
  // Seven dates for each start: the first six show how the step behaves around a month's end, and
  // the last, payment 120, shows that no error builds up.
  struct Case {
    Frequency frequency;
    Date first;
    Date dates[7];
  };
  // Month steps count from the day of the first payment, not from the date before: from 31 January
  // come 28 February and then 31 March again. A start on 28 February stays on the 28th. Twice a
  // month pairs two days 15 apart: 15 with 30, 16 with the 1st of the next month, 31 with 16. A
  // start on the last day of February is treated as the 30th, so the 15th and the 30th follow it.
  // The steps of 7 and 14 days ignore months altogether.
  const Case cases[] = {
      {Frequency::kMonthly,
       {2027, 1, 31},
       {{2027, 1, 31},
        {2027, 2, 28},
        {2027, 3, 31},
        {2027, 4, 30},
        {2027, 5, 31},
        {2027, 6, 30},
        {2036, 12, 31}}},
      {Frequency::kMonthly,
       {2028, 2, 29},
       {{2028, 2, 29},
        {2028, 3, 29},
        {2028, 4, 29},
        {2028, 5, 29},
        {2028, 6, 29},
        {2028, 7, 29},
        {2038, 1, 29}}},
      {Frequency::kMonthly,
       {2027, 1, 15},
       {{2027, 1, 15},
        {2027, 2, 15},
        {2027, 3, 15},
        {2027, 4, 15},
        {2027, 5, 15},
        {2027, 6, 15},
        {2036, 12, 15}}},
      {Frequency::kMonthly,
       {2027, 1, 16},
       {{2027, 1, 16},
        {2027, 2, 16},
        {2027, 3, 16},
        {2027, 4, 16},
        {2027, 5, 16},
        {2027, 6, 16},
        {2036, 12, 16}}},
      {Frequency::kMonthly,
       {2027, 2, 28},
       {{2027, 2, 28},
        {2027, 3, 28},
        {2027, 4, 28},
        {2027, 5, 28},
        {2027, 6, 28},
        {2027, 7, 28},
        {2037, 1, 28}}},
      {Frequency::kMonthly,
       {2027, 12, 30},
       {{2027, 12, 30},
        {2028, 1, 30},
        {2028, 2, 29},
        {2028, 3, 30},
        {2028, 4, 30},
        {2028, 5, 30},
        {2037, 11, 30}}},
      {Frequency::kMonthly,
       {2031, 8, 31},
       {{2031, 8, 31},
        {2031, 9, 30},
        {2031, 10, 31},
        {2031, 11, 30},
        {2031, 12, 31},
        {2032, 1, 31},
        {2041, 7, 31}}},
      {Frequency::kTwiceMonthly,
       {2027, 1, 31},
       {{2027, 1, 31},
        {2027, 2, 16},
        {2027, 2, 28},
        {2027, 3, 16},
        {2027, 3, 31},
        {2027, 4, 16},
        {2032, 1, 16}}},
      {Frequency::kTwiceMonthly,
       {2028, 2, 29},
       {{2028, 2, 29},
        {2028, 3, 15},
        {2028, 3, 30},
        {2028, 4, 15},
        {2028, 4, 30},
        {2028, 5, 15},
        {2033, 2, 15}}},
      {Frequency::kTwiceMonthly,
       {2027, 1, 15},
       {{2027, 1, 15},
        {2027, 1, 30},
        {2027, 2, 15},
        {2027, 2, 28},
        {2027, 3, 15},
        {2027, 3, 30},
        {2031, 12, 30}}},
      {Frequency::kTwiceMonthly,
       {2027, 1, 16},
       {{2027, 1, 16}, {2027, 2, 1}, {2027, 2, 16}, {2027, 3, 1}, {2027, 3, 16}, {2027, 4, 1}, {2032, 1, 1}}},
      {Frequency::kTwiceMonthly,
       {2027, 2, 28},
       {{2027, 2, 28},
        {2027, 3, 15},
        {2027, 3, 30},
        {2027, 4, 15},
        {2027, 4, 30},
        {2027, 5, 15},
        {2032, 2, 15}}},
      {Frequency::kTwiceMonthly,
       {2027, 12, 30},
       {{2027, 12, 30},
        {2028, 1, 15},
        {2028, 1, 30},
        {2028, 2, 15},
        {2028, 2, 29},
        {2028, 3, 15},
        {2032, 12, 15}}},
      {Frequency::kTwiceMonthly,
       {2031, 8, 31},
       {{2031, 8, 31},
        {2031, 9, 16},
        {2031, 9, 30},
        {2031, 10, 16},
        {2031, 10, 31},
        {2031, 11, 16},
        {2036, 8, 16}}},
      {Frequency::kBiweekly,
       {2027, 1, 31},
       {{2027, 1, 31},
        {2027, 2, 14},
        {2027, 2, 28},
        {2027, 3, 14},
        {2027, 3, 28},
        {2027, 4, 11},
        {2031, 8, 24}}},
      {Frequency::kBiweekly,
       {2028, 2, 29},
       {{2028, 2, 29},
        {2028, 3, 14},
        {2028, 3, 28},
        {2028, 4, 11},
        {2028, 4, 25},
        {2028, 5, 9},
        {2032, 9, 21}}},
      {Frequency::kBiweekly,
       {2027, 1, 15},
       {{2027, 1, 15},
        {2027, 1, 29},
        {2027, 2, 12},
        {2027, 2, 26},
        {2027, 3, 12},
        {2027, 3, 26},
        {2031, 8, 8}}},
      {Frequency::kBiweekly,
       {2027, 1, 16},
       {{2027, 1, 16},
        {2027, 1, 30},
        {2027, 2, 13},
        {2027, 2, 27},
        {2027, 3, 13},
        {2027, 3, 27},
        {2031, 8, 9}}},
      {Frequency::kBiweekly,
       {2027, 2, 28},
       {{2027, 2, 28},
        {2027, 3, 14},
        {2027, 3, 28},
        {2027, 4, 11},
        {2027, 4, 25},
        {2027, 5, 9},
        {2031, 9, 21}}},
      {Frequency::kBiweekly,
       {2027, 12, 30},
       {{2027, 12, 30},
        {2028, 1, 13},
        {2028, 1, 27},
        {2028, 2, 10},
        {2028, 2, 24},
        {2028, 3, 9},
        {2032, 7, 22}}},
      {Frequency::kBiweekly,
       {2031, 8, 31},
       {{2031, 8, 31},
        {2031, 9, 14},
        {2031, 9, 28},
        {2031, 10, 12},
        {2031, 10, 26},
        {2031, 11, 9},
        {2036, 3, 23}}},
      {Frequency::kWeekly,
       {2027, 1, 31},
       {{2027, 1, 31},
        {2027, 2, 7},
        {2027, 2, 14},
        {2027, 2, 21},
        {2027, 2, 28},
        {2027, 3, 7},
        {2029, 5, 13}}},
      {Frequency::kWeekly,
       {2028, 2, 29},
       {{2028, 2, 29},
        {2028, 3, 7},
        {2028, 3, 14},
        {2028, 3, 21},
        {2028, 3, 28},
        {2028, 4, 4},
        {2030, 6, 11}}},
      {Frequency::kWeekly,
       {2027, 1, 15},
       {{2027, 1, 15},
        {2027, 1, 22},
        {2027, 1, 29},
        {2027, 2, 5},
        {2027, 2, 12},
        {2027, 2, 19},
        {2029, 4, 27}}},
      {Frequency::kWeekly,
       {2027, 1, 16},
       {{2027, 1, 16},
        {2027, 1, 23},
        {2027, 1, 30},
        {2027, 2, 6},
        {2027, 2, 13},
        {2027, 2, 20},
        {2029, 4, 28}}},
      {Frequency::kWeekly,
       {2027, 2, 28},
       {{2027, 2, 28},
        {2027, 3, 7},
        {2027, 3, 14},
        {2027, 3, 21},
        {2027, 3, 28},
        {2027, 4, 4},
        {2029, 6, 10}}},
      {Frequency::kWeekly,
       {2027, 12, 30},
       {{2027, 12, 30},
        {2028, 1, 6},
        {2028, 1, 13},
        {2028, 1, 20},
        {2028, 1, 27},
        {2028, 2, 3},
        {2030, 4, 11}}},
      {Frequency::kWeekly,
       {2031, 8, 31},
       {{2031, 8, 31},
        {2031, 9, 7},
        {2031, 9, 14},
        {2031, 9, 21},
        {2031, 9, 28},
        {2031, 10, 5},
        {2033, 12, 11}}},
      {Frequency::kQuarterly,
       {2027, 1, 31},
       {{2027, 1, 31},
        {2027, 4, 30},
        {2027, 7, 31},
        {2027, 10, 31},
        {2028, 1, 31},
        {2028, 4, 30},
        {2056, 10, 31}}},
      {Frequency::kQuarterly,
       {2028, 2, 29},
       {{2028, 2, 29},
        {2028, 5, 29},
        {2028, 8, 29},
        {2028, 11, 29},
        {2029, 2, 28},
        {2029, 5, 29},
        {2057, 11, 29}}},
      {Frequency::kQuarterly,
       {2027, 1, 15},
       {{2027, 1, 15},
        {2027, 4, 15},
        {2027, 7, 15},
        {2027, 10, 15},
        {2028, 1, 15},
        {2028, 4, 15},
        {2056, 10, 15}}},
      {Frequency::kQuarterly,
       {2027, 1, 16},
       {{2027, 1, 16},
        {2027, 4, 16},
        {2027, 7, 16},
        {2027, 10, 16},
        {2028, 1, 16},
        {2028, 4, 16},
        {2056, 10, 16}}},
      {Frequency::kQuarterly,
       {2027, 2, 28},
       {{2027, 2, 28},
        {2027, 5, 28},
        {2027, 8, 28},
        {2027, 11, 28},
        {2028, 2, 28},
        {2028, 5, 28},
        {2056, 11, 28}}},
      {Frequency::kQuarterly,
       {2027, 12, 30},
       {{2027, 12, 30},
        {2028, 3, 30},
        {2028, 6, 30},
        {2028, 9, 30},
        {2028, 12, 30},
        {2029, 3, 30},
        {2057, 9, 30}}},
      {Frequency::kQuarterly,
       {2031, 8, 31},
       {{2031, 8, 31},
        {2031, 11, 30},
        {2032, 2, 29},
        {2032, 5, 31},
        {2032, 8, 31},
        {2032, 11, 30},
        {2061, 5, 31}}},
      {Frequency::kYearly,
       {2027, 1, 31},
       {{2027, 1, 31},
        {2028, 1, 31},
        {2029, 1, 31},
        {2030, 1, 31},
        {2031, 1, 31},
        {2032, 1, 31},
        {2146, 1, 31}}},
      {Frequency::kYearly,
       {2028, 2, 29},
       {{2028, 2, 29},
        {2029, 2, 28},
        {2030, 2, 28},
        {2031, 2, 28},
        {2032, 2, 29},
        {2033, 2, 28},
        {2147, 2, 28}}},
      {Frequency::kYearly,
       {2027, 1, 15},
       {{2027, 1, 15},
        {2028, 1, 15},
        {2029, 1, 15},
        {2030, 1, 15},
        {2031, 1, 15},
        {2032, 1, 15},
        {2146, 1, 15}}},
      {Frequency::kYearly,
       {2027, 1, 16},
       {{2027, 1, 16},
        {2028, 1, 16},
        {2029, 1, 16},
        {2030, 1, 16},
        {2031, 1, 16},
        {2032, 1, 16},
        {2146, 1, 16}}},
      {Frequency::kYearly,
       {2027, 2, 28},
       {{2027, 2, 28},
        {2028, 2, 28},
        {2029, 2, 28},
        {2030, 2, 28},
        {2031, 2, 28},
        {2032, 2, 28},
        {2146, 2, 28}}},
      {Frequency::kYearly,
       {2027, 12, 30},
       {{2027, 12, 30},
        {2028, 12, 30},
        {2029, 12, 30},
        {2030, 12, 30},
        {2031, 12, 30},
        {2032, 12, 30},
        {2146, 12, 30}}},
      {Frequency::kYearly,
       {2031, 8, 31},
       {{2031, 8, 31},
        {2032, 8, 31},
        {2033, 8, 31},
        {2034, 8, 31},
        {2035, 8, 31},
        {2036, 8, 31},
        {2150, 8, 31}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FrequencyOption(c.frequency)) + " from " + IsoDateText(c.first));
    // The calendar is built from the first date and a step, not from a frequency, so frequencies
    // with the same step share their dates.
    SteppedCalendar calendar(c.first, StepOf(c.frequency));
    std::vector<Date> got;
    // The current date is read before the calendar advances, so k = 1 is the first payment itself.
    // The walk goes to 2000, far beyond the 120 in the table, and still ends inside the range of
    // dates: the latest start is 2031, and 1,999 yearly steps lead to 4030.
    for (int k = 1; k <= 2000; ++k, calendar.Advance()) {
      got.push_back(calendar.Current());
      // The k-th date computed at once agrees with the calendar's steps.
      Date last;
      // Returns whether the date can be represented and writes it to the last argument, so the
      // date may be used only after the result is known to be true. It jumps straight to payment
      // k; the calendar arrives there one step at a time, and the two must not drift apart.
      ASSERT_TRUE(LastPaymentDate(c.first, StepOf(c.frequency), k, last));
      ASSERT_EQ(last, calendar.Current()) << k;
    }
    // The vector counts from 0 and payments from 1, hence k + 1 in the message.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(got[static_cast<std::size_t>(k)], c.dates[k]) << k + 1;
    // Index 119 is payment 120: every two weeks from 2027-01-31 it is 119 × 14 = 1,666 days later,
    // 2031-08-24.
    EXPECT_EQ(got[119], c.dates[6]);
  }
}

// Payments a fixed number of days apart are dated by turning a date into a day number and back, so
// both directions must agree at the places where the leap year rule changes.
TEST(DayIndex, CountsDaysAcrossLeapYearsToTheLastYear) {
  // The dates sit on the edges: the first and last representable day, 29 February in 1600 and
  // 2000, which are divisible by 400, and both sides of the end of February in 1900.
  const Date dates[] = {{1, 1, 1},     {1600, 2, 29},  {1900, 2, 28}, {1900, 3, 1},
                        {2000, 2, 29}, {2027, 12, 31}, {9999, 12, 31}};
  for (const Date date : dates) EXPECT_EQ(DateOfDayIndex(DayIndex(date)), date) << IsoDateText(date);
  EXPECT_EQ(DayIndex({1, 1, 1}), 0);
  EXPECT_EQ(DayIndex({1900, 3, 1}) - DayIndex({1900, 2, 28}), 1);  // 1900 is no leap year
  EXPECT_EQ(DayIndex({2000, 3, 1}) - DayIndex({2000, 2, 28}), 2);  // 2000 is
  // 9,999 years of 365 days are 3,649,635 days, and 2,499 − 99 + 24 = 2,424 leap days make
  // 3,652,059. Numbering starts at 0, so the last day has the number one below that.
  EXPECT_EQ(DayIndex({9999, 12, 31}), 3'652'058);
}

// A term whose last payment falls in the year 9999 is listed; a day later is refused.
TEST(FrequencySchedule, ListsPaymentsToTheLastYearAndNoFurther) {
  // The date expected for the last payment, or no value where the schedule must be refused.
  struct Case {
    Frequency frequency;
    const char* years;
    Date first;
    std::optional<Date> last;  // nullopt: kDatesBeyondRange
  };
  // A weekly year has 52 payments, the last 51 × 7 = 357 days after the first: from 8 January that
  // is 31 December 9999, from the 9th it is one day too far. Twice a month, a start on the 15th
  // ends on 30 December, while the 16th pairs with the 1st of the next month and falls out of the
  // range. In the accelerated row the date of the full term decides, even though the loan is paid
  // off sooner.
  const Case cases[] = {
      {Frequency::kWeekly, "1", {9999, 1, 8}, Date{9999, 12, 31}},
      {Frequency::kWeekly, "1", {9999, 1, 9}, std::nullopt},
      {Frequency::kBiweekly, "1", {9998, 12, 31}, Date{9999, 12, 16}},
      {Frequency::kTwiceMonthly, "1", {9999, 1, 1}, Date{9999, 12, 16}},
      {Frequency::kTwiceMonthly, "1", {9999, 1, 16}, std::nullopt},
      {Frequency::kTwiceMonthly, "1", {9999, 1, 15}, Date{9999, 12, 30}},
      {Frequency::kQuarterly, "1", {9999, 3, 31}, Date{9999, 12, 31}},
      {Frequency::kQuarterly, "1", {9999, 4, 30}, std::nullopt},
      {Frequency::kYearly, "2", {9998, 2, 28}, Date{9999, 2, 28}},
      {Frequency::kYearly, "3", {9998, 2, 28}, std::nullopt},
      {Frequency::kAcceleratedWeekly, "1", {9999, 1, 9}, std::nullopt},  // its term, not its payoff
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FrequencyOption(c.frequency)) + " from " + IsoDateText(c.first));
    // One block serves both outcomes: a result is wrong where no date is expected, and an
    // exception is wrong where one is.
    try {
      const PaymentSchedule schedule = ScheduleFor("1000", "5", c.years, "en_US", c.frequency, c.first);
      // Has to stop the test, since the next line reads the optional, and reading an empty one is
      // undefined behaviour.
      ASSERT_TRUE(c.last.has_value()) << "no error";
      EXPECT_EQ(schedule.rows.back().date, *c.last);
    } catch (const CalculationError& error) {
      EXPECT_FALSE(c.last.has_value()) << error.what();
      EXPECT_EQ(error.code(), ErrorCode::kDatesBeyondRange);
      // The first payment date is the entry to correct, although a shorter term would help as
      // well.
      EXPECT_EQ(error.entry(), Entry::kFirstPaymentDate);
    }
  }
}

// ---- Plans at every frequency ---------------------------------------------------

// $50 with every payment, $1,000 every year from the first year's end and
// $10,000 once with payment 2n + 1 (n payments a year), on 100000 at 6 % over
// 30 years from 2027-01-01, each effect: figures in cents. A payment computed
// again is rounded as the first: to the four decimals money holds, then to the cent.
TEST(FrequencyPlan, TakesTheExtrasAtTheFrequency) {
  // Money is in cents here and is multiplied by 100 when compared with counts.
  struct Case {
    Frequency frequency;
    bool lower_payment;
    std::int32_t payments;
    // A row's payment doesn't include its extra, so level payments, last payment and extras
    // together repay loan and interest. Monthly with a shorter term: 196 × 599.55 + 394.55 +
    // 35,800.00 = 153,706.35, which is 100,000 lent and 53,706.35 interest. The last extra is 0
    // where the payment alone clears the balance.
    std::int64_t last_payment, last_extra, total_interest, total_extra;
    std::int64_t payment_after_once;  // the payment after the one-off extra
    Date payoff;
  };
  // The extras of the first row add up as 196 × 50 + 16 × 1,000 + 10,000 = 35,800. With a shorter
  // term the level payment stays at 599.55; with a lower payment it is worked out again and has
  // fallen to 518.15 after the large extra. For an accelerated loan the new payment spreads the
  // balance over the rest of the term and no longer follows the monthly one, so it ends up near
  // the plain form: 235.06 against 235.13 every two weeks, both with 668 payments.
  const Case cases[] = {
      {Frequency::kMonthly, false, 197, 39455, 0, 5370635, 3580000, 59955, {2043, 5, 1}},
      {Frequency::kMonthly, true, 345, 288, 4157, 7996664, 5524157, 51815, {2055, 9, 1}},
      {Frequency::kTwiceMonthly, false, 354, 7201, 0, 4749493, 4165000, 29964, {2041, 9, 16}},
      {Frequency::kTwiceMonthly, true, 624, 815, 69461, 7070773, 6684461, 25534, {2052, 12, 16}},
      {Frequency::kBiweekly, false, 376, 14397, 0, 4661147, 4275000, 27658, {2041, 5, 17}},
      {Frequency::kBiweekly, true, 668, 45, 4417, 6924905, 6839417, 23513, {2052, 7, 26}},
      {Frequency::kWeekly, false, 620, 13826, 1948, 3769068, 5196948, 13826, {2038, 11, 12}},
      {Frequency::kWeekly, true, 1040, 42, 16540, 5347223, 8111540, 11390, {2046, 11, 30}},
      {Frequency::kQuarterly, false, 72, 93181, 0, 5941316, 3055000, 180185, {2044, 10, 1}},
      {Frequency::kQuarterly, true, 120, 4826, 0, 8665228, 4495000, 157134, {2056, 10, 1}},
      {Frequency::kYearly, false, 19, 476076, 0, 6442878, 2890000, 726489, {2045, 1, 1}},
      {Frequency::kYearly, true, 30, 118117, 0, 9035794, 4045000, 627286, {2056, 1, 1}},
      {Frequency::kAcceleratedBiweekly, false, 341, 8832, 0, 4201352, 4000000, 29978, {2040, 1, 13}},
      {Frequency::kAcceleratedBiweekly, true, 668, 38, 3779, 6922292, 6838779, 23506, {2052, 7, 26}},
      {Frequency::kAcceleratedWeekly, false, 572, 14989, 39258, 3467966, 4894258, 14989, {2037, 12, 11}},
      {Frequency::kAcceleratedWeekly, true, 1040, 41, 15890, 5346048, 8110890, 11389, {2046, 11, 30}},
  };
  const Locale& locale = TestLocale("en_US");
  const LoanTerms terms = ReadLoanTerms("100000", "6", "30", locale);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FrequencyOption(c.frequency)) + (c.lower_payment ? ", lower payment" : ""));
    // The number of payments a year sets where the one-off extra falls: payment 2n + 1 is the
    // first one after two years, 25 monthly, 105 weekly and 3 yearly.
    const std::int32_t n = PaymentsAYear(c.frequency);
    LoanPlan plan;
    plan.first_payment = {2027, 1, 1};
    plan.frequency = c.frequency;
    plan.effect = c.lower_payment ? ExtraEffect::kLowerPayment : ExtraEffect::kShorterTerm;
    // Counts of ten-thousandths again: 500'000 is $50, 10'000'000 is $1,000 and 100'000'000 is
    // $10,000. The default starts depend on the frequency too, because a yearly extra begins with
    // the payment that ends the first year: 12 monthly, 26 every two weeks.
    plan.extras = {
        {ExtraKind::kEveryMonth, Currency::FromCount(500'000),
         DefaultStart(ExtraKind::kEveryMonth, c.frequency)},
        {ExtraKind::kEveryYear, Currency::FromCount(10'000'000),
         DefaultStart(ExtraKind::kEveryYear, c.frequency)},
        {ExtraKind::kOnce, Currency::FromCount(100'000'000), PaymentRef::Number(2 * n + 1)},
    };
    // Computes the loan with and without the extras from the same terms and plan, so the savings
    // compare two schedules that differ in the extras alone.
    const PlannedSchedule planned = ComputePlannedSchedule(terms, plan, locale);
    const PaymentSchedule& with = planned.with_extras;
    EXPECT_EQ(with.frequency, c.frequency);
    // Stops the test on a wrong count, since the row after the one-off extra is picked by index
    // below and must exist. The shortest schedule here has 19 rows, and yearly that index is 3.
    ASSERT_EQ(with.totals.payments, c.payments);
    EXPECT_EQ(with.rows.back().payment.count(), c.last_payment * 100);
    EXPECT_EQ(with.rows.back().extra.count(), c.last_extra * 100);
    EXPECT_EQ(with.totals.total_interest.count(), c.total_interest * 100);
    EXPECT_EQ(with.totals.total_extra.count(), c.total_extra * 100);
    // Rows count from 0, so index 2n + 1 is payment 2n + 2, the first one after the large extra.
    // Monthly the extra goes with payment 25 and this looks at payment 26. The payment that
    // carries the extra still has the old amount.
    EXPECT_EQ(with.rows[static_cast<std::size_t>(2 * n + 1)].payment.count(), c.payment_after_once * 100);
    EXPECT_EQ(with.rows.back().date, c.payoff);
    EXPECT_EQ(planned.savings.payments_with, c.payments);
    // A comparison with the monthly loan is present for each frequency but the monthly one, where
    // it would compare the loan with itself. Code that uses it has to test for a value first.
    EXPECT_EQ(planned.against_monthly.has_value(), c.frequency != Frequency::kMonthly);
  }
}

// A start named by its month is the first payment dated in it; a month
// without a payment names none.
TEST(FrequencyPlan, StartsAnExtraWithTheFirstPaymentInTheMonthNamed) {
  // The month is where the extra is said to start, and the payment is the number it has to resolve
  // to.
  struct Case {
    Frequency frequency;
    YearMonth month;
    std::int32_t payment;  // 0: refused as kNoSuchPayment
  };
  // From 1 January 2027 every two weeks, payments fall on 1, 15 and 29 January and then 12
  // February, so February names payment 4. Weekly, payment 53 is still on 31 December 2027, and
  // January 2028 starts with 54. Quarterly nothing falls in May. January 2057 would be a 31st
  // yearly payment, one beyond the term.
  const Case cases[] = {
      {Frequency::kBiweekly, {2027, 1}, 1},  {Frequency::kBiweekly, {2027, 2}, 4},
      {Frequency::kWeekly, {2028, 1}, 54},   {Frequency::kTwiceMonthly, {2027, 3}, 5},
      {Frequency::kQuarterly, {2027, 4}, 2}, {Frequency::kQuarterly, {2027, 5}, 0},
      {Frequency::kYearly, {2029, 1}, 3},    {Frequency::kYearly, {2057, 1}, 0},
  };
  const Locale& locale = TestLocale("en_US");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FrequencyOption(c.frequency)) + " " + IsoMonthText(c.month));
    // The schedule without extras comes first because it supplies the dates: a month can be turned
    // into a payment number only once the payments are dated.
    const PaymentSchedule without =
        ComputeSchedule(ReadLoanTerms("100000", "6", "30", locale), locale, {2027, 1, 1}, c.frequency);
    const ExtraPayment extra{ExtraKind::kOnce, Currency::FromCount(1'000'000), PaymentRef::InMonth(c.month)};
    if (c.payment == 0) {
      try {
        // Checks one extra against the schedule without computing anything new, and reports a
        // month without a payment by throwing.
        CheckExtraPayment(extra, without, locale);
        ADD_FAILURE() << "no error";
      } catch (const CalculationError& error) {
        EXPECT_EQ(error.code(), ErrorCode::kNoSuchPayment);
      }
      continue;
    }
    const PaymentSchedule with =
        ComputeScheduleWithExtras(without, {extra}, ExtraEffect::kShorterTerm, locale);
    // The condition is compared in both directions: the row of the named payment must have the
    // extra, and no other row may have one. An extra taken twice or in the wrong row fails either
    // way.
    for (const ScheduleRow& row : with.rows)
      EXPECT_EQ(row.extra.count() != 0, row.month == c.payment) << row.month;
  }
}

// Paid more often than monthly, the same loan ends sooner; the accelerated
// forms years sooner. Against 100000 at 6 % over 30 years paid monthly
// without extras from 2027-01-01 (paid off 2056-12-01, interest $115,838.45).
TEST(FrequencyPlan, ComparesWithTheSameLoanPaidMonthly) {
  // The months and the interest are measured against the monthly loan. A negative saving means
  // that this frequency costs more.
  struct Case {
    Frequency frequency;
    std::int32_t payments;
    Date payoff;
    std::int32_t months_sooner;
    std::int64_t interest_saved;  // cents
  };
  // The interest follows from the schedules: 115,838.45 monthly less 91,022.67 accelerated every
  // two weeks is 24,815.78. Quarterly and yearly payments leave the balance standing longer and
  // cost more, though the last payment is dated earlier. Months are whole ones: ending on
  // 2056-11-10 instead of 2056-12-01 counts as 0, and so does ending 15 days later.
  const Case cases[] = {
      {Frequency::kAcceleratedBiweekly, 638, {2051, 6, 2}, 65, 2'481'578},  // about five and a half years
      {Frequency::kAcceleratedWeekly, 1274, {2051, 5, 26}, 66, 2'492'664},
      {Frequency::kBiweekly, 780, {2056, 11, 10}, 0, 9'921},
      {Frequency::kWeekly, 1560, {2056, 11, 17}, 0, 13'940},
      {Frequency::kTwiceMonthly, 720, {2056, 12, 16}, 0, 9'369},
      {Frequency::kQuarterly, 120, {2056, 10, 1}, 2, -38'414},
      {Frequency::kYearly, 30, {2056, 1, 1}, 11, -210'841},
  };
  const Locale& locale = TestLocale("en_US");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FrequencyOption(c.frequency)));
    // The plan has no extras, so any gain comes from the frequency. For the same reason the counts
    // of payments with and without extras, checked below, are equal.
    LoanPlan plan;
    plan.first_payment = {2027, 1, 1};
    plan.frequency = c.frequency;
    const PlannedSchedule planned =
        ComputePlannedSchedule(ReadLoanTerms("100000", "6", "30", locale), plan, locale);
    EXPECT_EQ(planned.with_extras.totals.payments, c.payments);
    EXPECT_EQ(planned.savings.payments_without, c.payments);
    EXPECT_EQ(planned.savings.payoff_with, c.payoff);
    // Must stop the test when there is no value, as the lines below read through it.
    ASSERT_TRUE(planned.against_monthly.has_value());
    EXPECT_EQ(planned.against_monthly->payments_monthly, 360);
    // The extra parentheses are needed: the preprocessor splits macro arguments at commas inside
    // braces but not inside parentheses.
    EXPECT_EQ(planned.against_monthly->payoff_monthly, (Date{2056, 12, 1}));
    EXPECT_EQ(planned.against_monthly->months_sooner, c.months_sooner);
    EXPECT_EQ(planned.against_monthly->interest_saved.count(), c.interest_saved * 100);
  }
  // 65 months are 5 × 12 + 5, written out in years and months.
  EXPECT_EQ(TimeSavedText(65, locale), "5 years 5 months sooner");
}

// The count is the difference of the calendar months, reduced by one while the day hasn't been
// reached, except where the later date is the last day of its month.
TEST(WholeMonthsBetween, CountsMonthsThatHaveReachedTheDayOrTheMonthsEnd) {
  struct Case {
    Date from, to;
    std::int32_t months;
  };
  // From 2 June 2051 to 1 December 2056 the calendar months differ by 66, but the 1st is before
  // the 2nd, so 65. From 31 January, 28 February counts as a full month because the month has no
  // later day; 27 February doesn't. Going backwards gives a negative count, from 5 March to 5
  // January −2.
  const Case cases[] = {
      {{2051, 6, 2}, {2056, 12, 1}, 65}, {{2051, 6, 1}, {2056, 12, 1}, 66}, {{2027, 1, 31}, {2027, 2, 28}, 1},
      {{2027, 1, 31}, {2027, 2, 27}, 0}, {{2027, 3, 5}, {2027, 1, 5}, -2},  {{2027, 3, 5}, {2027, 3, 5}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WholeMonthsBetween(c.from, c.to), c.months) << IsoDateText(c.from) << " " << IsoDateText(c.to);
}

// ---- What follows from the payments a year --------------------------------------

TEST(FrequencySchedule, CountsLoanYearsByThePaymentsAYear) {
  // Every two weeks makes 26 payments a year, which cover 364 days. Loan years are therefore
  // blocks of 26 payments and move slowly against the calendar.
  const PaymentSchedule schedule =
      ScheduleFor("100000", "6", "30", "en_US", Frequency::kBiweekly, {2027, 1, 1});
  const std::vector<YearRow> years = ScheduleYears(schedule, YearGrouping::kLoanYear);
  // 780 payments ÷ 26 = 30 blocks with nothing left over, so the loop below may expect 26 in each
  // of them, the last included.
  ASSERT_EQ(years.size(), 30U);
  for (const YearRow& year : years) EXPECT_EQ(year.payments, 26) << year.year;
  const std::string csv = ScheduleCsv(schedule);
  // Reads up to the first CRLF, the line ending of the CSV text. At this frequency the first
  // column is headed Payment, not Month.
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
            "Payment,Date,Year,Payment (USD),Extra (USD),Interest (USD),Principal (USD),Balance (USD)");
  // Payment 27 is dated 26 × 14 = 364 days after 1 January, on 31 December 2027, and yet belongs
  // to loan year 2: the Year column follows the blocks of payments, not the date. The leading line
  // break in the search text ties the match to the start of a row, so 127 or 227 can't match.
  EXPECT_NE(csv.find("\r\n27,2027-12-31,2,276.58,"), std::string::npos);
  // Monthly, the header stays as it was.
  const std::string monthly = ScheduleCsv(ScheduleFor("100000", "6", "30", "en_US", Frequency::kMonthly));
  // The first 15 characters are the first three column names with their commas.
  EXPECT_EQ(monthly.substr(0, 15), "Month,Date,Year");
}

// Goes through the program's own list of frequencies, so a frequency added there is checked here
// without a change to this test: its option text must lead back to it and not to another one.
TEST(Frequency, NamesEachFrequencyForTheCommandLine) {
  for (const Frequency frequency : kFrequencies)
    EXPECT_EQ(FrequencyOfOption(FrequencyOption(frequency)), frequency) << FrequencyOption(frequency);
  // Option texts are matched exactly. A different spelling, a capital letter or an empty text
  // gives no value, and nothing is chosen in its place.
  EXPECT_EQ(FrequencyOfOption("bi-weekly"), std::nullopt);
  EXPECT_EQ(FrequencyOfOption("Weekly"), std::nullopt);
  EXPECT_EQ(FrequencyOfOption(""), std::nullopt);
  EXPECT_EQ(PeriodText(Frequency::kBiweekly), "every two weeks");
}

}  // namespace
}  // namespace veltrane

namespace veltrane {
namespace {

// Time saved at another frequency is counted in months between the payoffs,
// not in payments: quarterly, 31 payments fewer are 7 years 9 months.
TEST(FrequencyPlan, CountsTheTimeSavedInMonths) {
  const Locale& locale = testing::TestLocale("en_US");
  LoanPlan plan;
  plan.first_payment = {2027, 1, 1};
  plan.frequency = Frequency::kQuarterly;
  // $1,000 once a year, starting with payment 4, the last of the first year.
  plan.extras = {{ExtraKind::kEveryYear, Currency::FromCount(10'000'000),
                  DefaultStart(ExtraKind::kEveryYear, Frequency::kQuarterly)}};
  const PlannedSchedule planned =
      ComputePlannedSchedule(ReadLoanTerms("100000", "6", "30", locale), plan, locale);
  // The loan ends after 89 instead of 120 payments. The figure is also what makes this case
  // telling: read as months, 31 would be 2 years 7 months.
  EXPECT_EQ(planned.savings.payments_without - planned.savings.payments_with, 31);
  EXPECT_EQ(planned.savings.payoff_without, (Date{2056, 10, 1}));
  // Payment 89 is 88 quarters, or 22 years, after 1 January 2027.
  EXPECT_EQ(planned.savings.payoff_with, (Date{2049, 1, 1}));
  // 31 quarters × 3 months = 93, the same as the distance between the two payoff dates above.
  EXPECT_EQ(planned.savings.months_sooner, 93);
}

// What a person reads names the frequency: the heading, the payment's
// label, the first column and the note on the interest.
TEST(FrequencyPresentation, NamesThePeriodWhereTheMonthWasNamed) {
  // The texts are expected in full, so a change of wording in the presentation has to be made here
  // as well.
  struct Case {
    Frequency frequency;
    const char* heading;
    const char* label;
    const char* first_column;
    const char* note;
  };
  // The number in the heading is that of the payments really made: 1,274 for the accelerated
  // weekly loan, not the 1,560 of its term. The word "accelerated" appears in the heading and not
  // in the payment's label. The fraction in the note is one over the payments a year, and at one a
  // year it becomes "all of the annual rate".
  const Case cases[] = {
      {Frequency::kMonthly, "$100,000.00 at 6% a year, 360 monthly payments", "Monthly payment", "Month",
       "Interest is a twelfth of the annual rate each month, whatever the month's length."},
      {Frequency::kBiweekly, "$100,000.00 at 6% a year, 780 payments every two weeks",
       "Payment every two weeks", "Payment",
       "Interest is a 26th of the annual rate each payment, whatever the time between payments."},
      {Frequency::kAcceleratedWeekly, "$100,000.00 at 6% a year, 1,274 accelerated weekly payments",
       "Weekly payment", "Payment",
       "Interest is a 52nd of the annual rate each payment, whatever the time between payments."},
      {Frequency::kYearly, "$100,000.00 at 6% a year, 30 yearly payments", "Yearly payment", "Payment",
       "Interest is all of the annual rate each payment, whatever the time between payments."},
  };
  const Locale& locale = testing::TestLocale("en_US");
  for (const Case& c : cases) {
    // The presentation takes shared ownership of an immutable schedule, so the temporary pointer
    // made here can be handed over without keeping a copy.
    const SchedulePresentation presentation(
        std::make_shared<const PaymentSchedule>(
            ComputeSchedule(ReadLoanTerms("100000", "6", "30", locale), locale, {2027, 1, 1}, c.frequency)),
        locale);
    // The heading contains marks and isolates that guide the layout and can't be seen. PlainText
    // removes them, or the comparison with the plain text in the table would fail although both
    // look the same.
    EXPECT_EQ(PlainText(presentation.Heading()), c.heading);
    // The figures are picked by position: the payment is the third one, so a figure inserted
    // before it would break this line.
    EXPECT_EQ(presentation.TermsFigures()[2].label, c.label);
    // The column heading and the note depend on the frequency alone and are asked of the class,
    // not of a particular schedule.
    EXPECT_EQ(SchedulePresentation::ColumnHeading(ScheduleColumn::kMonth, c.frequency), c.first_column);
    EXPECT_EQ(SchedulePresentation::DatesNote(c.frequency), c.note);
  }
}

}  // namespace
}  // namespace veltrane

namespace veltrane {
namespace {

// ---- Offers at a frequency ----------------------------------------------------

// APR = n × the rate a period, APRC = (1 + that rate)^n − 1, for n payments
// a year; figures from a bisection in 50-digit decimals on the same payments.
TEST(FrequencyOffer, StatesTheRatesOfThePaymentPeriod) {
  // The upfront cost is taken once when the loan is made, the fee with each payment. Both are in
  // cents.
  struct Case {
    const char* amount;
    const char* rate;
    const char* years;
    Frequency frequency;
    std::int64_t upfront_cents, fee_cents;
    std::int32_t payments;
    double apr, aprc;
  };
  // The same $2,000 upfront weighs more on the accelerated loan, 6.2171 % against 6.1895 %,
  // because it is spread over 638 payments instead of 780. Without charges the APR comes back to
  // the 6 % typed, apart from the rounding of payments to cents. With one payment a year both
  // rates are the same, since (1 + r)^1 − 1 = r.
  const Case cases[] = {
      {"100000", "6", "30", Frequency::kBiweekly, 200'000, 0, 780, 0.061894522, 0.063771878},
      {"100000", "6", "30", Frequency::kAcceleratedBiweekly, 200'000, 0, 638, 0.062171127, 0.064065463},
      {"100000", "6", "30", Frequency::kQuarterly, 0, 500, 120, 0.060258716, 0.061634110},
      {"100000", "6", "30", Frequency::kWeekly, 0, 0, 1560, 0.060000001, 0.061799820},
      // Two yearly payments of 600.00 for 1,000 lent: 13.07 %; with 50 kept back
      // when the loan is made, 17.10 %.
      {"1000", "13.06624", "2", Frequency::kYearly, 0, 0, 2, 0.130662386, 0.130662386},
      {"1000", "13.06624", "2", Frequency::kYearly, 5'000, 0, 2, 0.170951411, 0.170951411},
  };
  const Locale& locale = testing::TestLocale("en_US");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.amount) + " at " + c.rate + " " + std::string(FrequencyOption(c.frequency)));
    // The braces follow the order of the fields: loan, then upfront cost and fee per payment, then
    // frequency. The two charges have the same type, so swapping them would compile and give other
    // rates.
    OfferTerms terms{ReadLoanTerms(c.amount, c.rate, c.years, locale),
                     {Currency::FromCount(c.upfront_cents * 100), Currency::FromCount(c.fee_cents * 100)},
                     c.frequency};
    const Offer offer = ComputeOffer(terms, locale, {2027, 1, 1});
    EXPECT_EQ(offer.schedule.frequency, c.frequency);
    EXPECT_EQ(offer.schedule.totals.payments, c.payments);
    // The tolerance fits the nine decimals written in the table. Loosening it would hide
    // differences such as the 0.000000001 that cent rounding leaves on the weekly loan.
    EXPECT_NEAR(offer.apr, c.apr, 1e-9);
    EXPECT_NEAR(offer.aprc, c.aprc, 1e-9);
  }
}

// The directive's worked examples: 1,000 lent and 600 repaid after one year
// and 600 after two (13.07 %), as a yearly schedule; 1,200 repaid once, 546
// days after 1,000 were lent (12.96 %) or 950 (16.90 %), a day a period of 365 a year.
TEST(FrequencyOffer, GivesTheDirectivesAnnualPercentageRatesOfCharge) {
  const Locale& locale = testing::TestLocale("en_US");
  // The rate is picked so that two yearly payments on 1,000 come to 600.00 each, which turns the
  // example's fixed repayments into an ordinary schedule.
  PaymentSchedule yearly = ComputeSchedule(ReadLoanTerms("1000", "13.06624", "2", locale), locale,
                                           {1995, 1, 1}, Frequency::kYearly);
  // Fixes the number of rows before their amounts are checked: a loop over no rows would pass
  // without comparing anything.
  ASSERT_EQ(yearly.rows.size(), 2U);
  for (const ScheduleRow& row : yearly.rows) EXPECT_EQ(row.payment.count(), 6'000'000);
  // This form takes a finished schedule with its charges, here none, and works out the rates from
  // the payments in it.
  const Offer offer = ComputeOffer(yearly, {}, locale);
  // The published figure has two decimals in percent, so half of the last one, 0.005 %, is the
  // tolerance.
  EXPECT_NEAR(offer.aprc, 0.1307, 0.00005);
  EXPECT_EQ(offer.apr, offer.aprc);  // one period a year

  // A single repayment after 546 days is written as 546 daily payments that are zero but for the
  // last one. The position in the list is the time, so the zeros must not be left out.
  std::vector<Currency> once(546, Currency());
  once.back() = Currency::FromCount(12'000'000);
  struct Lent {
    std::int64_t counts;
    double aprc;
  };
  // The second amount is what the borrower receives when 50 is kept back: the repayment stays at
  // 1,200, so the rate rises.
  for (const Lent lent : {Lent{10'000'000, 0.1296}, Lent{9'500'000, 0.1690}}) {
    // Finds the rate per period at which the payments are worth the amount lent. A period is a day
    // here, so the result is very small and is kept in long double until it has been turned into a
    // yearly rate.
    const long double daily = PeriodicRate(Currency::FromCount(lent.counts), once);
    // Compounding the daily rate over 365 days gives (1200 ÷ 1000)^(365 ÷ 546) − 1 = 0.1296, and
    // with 950 lent 0.1690.
    EXPECT_NEAR(static_cast<double>(AnnualPercentageRateOfCharge(daily, 365)), lent.aprc, 0.00005)
        << lent.counts;
  }
}

// Time counts in days from the first payment: a monthly offer of 600 upfront
// against one every two weeks with 10 a payment, both 12,000 at 0 % over 3
// years from 2027-01-01. The second costs 12,000 + 10 a payment, so the first
// is below it from the second's payment 61 on: day 840 (2029-04-20), month 28.
TEST(FrequencyOffer, FindsTheBreakEvenInDaysAndKeepsTheLoanByTheCalendar) {
  const Locale& locale = testing::TestLocale("en_US");
  // At 0 % there is no interest, so the costs are the charges alone and the break-even can be
  // worked out by hand.
  const LoanTerms loan = ReadLoanTerms("12000", "0", "3", locale);
  // 6'000'000 counts are 600.00 upfront. The frequency is left to its default, and this is the
  // offer paid monthly.
  const Offer monthly = ComputeOffer({loan, {Currency::FromCount(6'000'000), {}}}, locale, {2027, 1, 1});
  const Offer biweekly =
      ComputeOffer({loan, {{}, Currency::FromCount(100'000)}, Frequency::kBiweekly}, locale, {2027, 1, 1});
  // Both orders are tried: the day and the month must stay the same, and only the name of the
  // cheaper offer changes sides.
  for (const bool swapped : {false, true}) {
    const BreakEven found = swapped ? FindBreakEven(biweekly, monthly) : FindBreakEven(monthly, biweekly);
    EXPECT_EQ(found.cheaper, swapped ? BreakEven::Cheaper::kSecond : BreakEven::Cheaper::kFirst);
    // Sixty fees of 10 equal the 600 upfront, so the tie is broken by payment 61, which falls 60 ×
    // 14 = 840 days after the first.
    EXPECT_EQ(found.from_day, 840);
    // By 20 April 2029 the monthly loan has had its payment of 1 April, number 28 counted from
    // January 2027.
    EXPECT_EQ(found.from_month, 28);
  }
  // The chart marks it on the cheaper one's line: 28 monthly payments by then.
  const OfferComparison comparison({&monthly, &biweekly}, locale);
  const std::vector<OfferComparison::Crossing> crossings = comparison.Crossings();
  // Two offers cross once here. The check stops the test so that the first crossing can be read
  // below.
  ASSERT_EQ(crossings.size(), 1U);
  EXPECT_EQ(crossings[0].cheaper, 0U);
  // 12,600.00 is the 12,000 lent plus the 600 upfront, so the chart's cost includes the principal.
  EXPECT_EQ(crossings[0].cost.count(), 126'000'000);
  EXPECT_DOUBLE_EQ(crossings[0].years, 28.0 / 12);
  // Kept a year: the payments dated before 2028-01-01, 27 of them every two weeks.
  EXPECT_EQ(PaymentsWithinMonths(biweekly, 12), 27);
  EXPECT_EQ(PaymentsWithinMonths(monthly, 12), 12);
  // Unlike the cost on the chart, this one leaves out the principal: 27 fees of 10 are 270.00.
  EXPECT_EQ(CostOverMonths(biweekly, 12).count(), 27 * 100'000);
  // Two monthly offers as before: the month is the payment's, the day its date's.
  const Offer dearer = ComputeOffer({loan, {{}, Currency::FromCount(250'000)}}, locale, {2027, 1, 1});
  const BreakEven months = FindBreakEven(monthly, dearer);
  EXPECT_EQ(months.from_month, 25);
  // Payment 25 is dated 24 months after the first. The distance is taken from the day numbers
  // because 2028 is a leap year: 365 + 366 = 731 days.
  EXPECT_EQ(months.from_day, DayIndex({2029, 1, 1}) - DayIndex({2027, 1, 1}));
}

}  // namespace
}  // namespace veltrane

namespace veltrane {
namespace {

// A figure beyond the range of money is named by its payment, not a month.
TEST(FrequencySchedule, NamesThePaymentAFigureLeavesTheRangeAt) {
  const Locale& locale = testing::TestLocale("en_US");
  try {
    // The amount is close to the largest that money can hold, about 922 trillion. At 900 % a year
    // the interest of the first week is about 156 trillion, so together with the balance it goes
    // past the limit at once.
    ComputeSchedule(ReadLoanTerms("900000000000000", "900", "1", locale), locale, {2027, 1, 1},
                    Frequency::kWeekly);
    FAIL() << "no error";
  } catch (const CalculationError& error) {
    EXPECT_EQ(error.code(), ErrorCode::kScheduleOutOfRange);
    // The space after the number belongs to the search: without it the text would also match
    // payment 10 or 156.
    EXPECT_NE(std::string(error.what()).find("of payment 1 "), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace veltrane

namespace veltrane {
namespace {

// The plan's lines say how often it is paid, and an extra every month is one with every payment.
TEST(FrequencyPresentation, NamesThePlansFrequencyAndItsExtras) {
  const Locale& locale = testing::TestLocale("en_US");
  LoanPlan plan;
  plan.first_payment = {2027, 1, 1};
  plan.frequency = Frequency::kWeekly;
  // The kind is named for the month, but it applies to each payment: in this weekly plan the $50
  // is paid every week, beginning with payment 1.
  plan.extras = {{ExtraKind::kEveryMonth, Currency::FromCount(500'000), PaymentRef::Number(1)}};
  auto planned = std::make_shared<const PlannedSchedule>(
      ComputePlannedSchedule(ReadLoanTerms("100000", "6", "30", locale), plan, locale));
  // The presentation gets both the computed schedules and the plan they came from, and the two
  // must belong together: the lines read below describe the plan.
  const PlanPresentation presentation(planned, plan, locale);
  const std::vector<SummaryLine> lines = presentation.PlanLines();
  // Stops the test if there are fewer lines, since the next checks read the second and third by
  // index.
  ASSERT_GE(lines.size(), 3U);
  EXPECT_EQ(lines[1], (SummaryLine{"Paid", "Weekly"}));
  // The label has to say "payment": "every month" would be wrong for a loan paid weekly, where the
  // extra falls due 52 times a year.
  EXPECT_EQ(lines[2].label, "Extra with every payment");
}

}  // namespace
}  // namespace veltrane
