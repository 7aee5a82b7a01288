// The cost of an offer's rates beside the schedule they are computed from:
// the monthly rate of a 30-year offer with an upfront fee (360 payments),
// found from its cash flows, against the payment schedule itself; and all an
// offer adds to its schedule (the fees, the cash flows, the rate, the totals
// and the cost month by month), measured in back-to-back pairs with the
// schedule as BM_OfferRatioToSchedule's counter "added".
//
//   build/default/bench/offer_benchmark --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "calc/internal/periodic_rate.h"
#include "calc/offer.h"
#include "median_ratio_reporter.h"

namespace {

using veltrane::Currency;
using veltrane::Locale;

const Locale& EnUs() {
  static const Locale locale = Locale::FromName("en_US");
  locale.currency_digits();  // the locale's conventions read beforehand, as in a window
  return locale;
}

// 100000 at 6 % over 30 years with 2,000 upfront and 10 a month.
const veltrane::OfferTerms kTerms{{Currency::FromCount(1'000'000'000), 6, 30, {}},
                                  {Currency::FromCount(20'000'000), Currency::FromCount(100'000)}};

void BM_ComputeSchedule(benchmark::State& state) {
  const Locale& locale = EnUs();
  for (auto _ : state) {
    benchmark::DoNotOptimize(&kTerms);
    veltrane::PaymentSchedule schedule = veltrane::ComputeSchedule(kTerms.loan, locale, veltrane::Date());
    benchmark::DoNotOptimize(schedule.rows.data());
  }
}
BENCHMARK(BM_ComputeSchedule);

// The rate alone, from the offer's cash flows made beforehand.
void BM_PeriodicRate(benchmark::State& state) {
  const veltrane::Offer offer = veltrane::ComputeOffer(kTerms, EnUs());
  std::vector<Currency> payments;
  for (const veltrane::ScheduleRow& row : offer.schedule.rows)
    payments.push_back(Currency::FromCount(row.payment.count() + offer.fees.monthly.count()));
  for (auto _ : state) {
    benchmark::DoNotOptimize(payments.data());
    benchmark::DoNotOptimize(veltrane::PeriodicRate(offer.amount_financed, payments));
  }
}
BENCHMARK(BM_PeriodicRate);

void BM_ComputeOffer(benchmark::State& state) {
  const Locale& locale = EnUs();
  for (auto _ : state) {
    benchmark::DoNotOptimize(&kTerms);
    veltrane::Offer offer = veltrane::ComputeOffer(kTerms, locale);
    benchmark::DoNotOptimize(offer.cumulative_cost.data());
  }
}
BENCHMARK(BM_ComputeOffer);

// Batches of offers and of schedules back to back: the median over the pairs
// of (offer − schedule) ÷ schedule, what the offer adds in units of its schedule.
void BM_OfferRatioToSchedule(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kBatch = 100;
  const Locale& locale = EnUs();
  std::vector<double> added;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
      benchmark::DoNotOptimize(&kTerms);
      veltrane::Offer offer = veltrane::ComputeOffer(kTerms, locale);
      benchmark::DoNotOptimize(offer.cumulative_cost.data());
    }
    const Clock::time_point middle = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
      benchmark::DoNotOptimize(&kTerms);
      veltrane::PaymentSchedule schedule = veltrane::ComputeSchedule(kTerms.loan, locale, veltrane::Date());
      benchmark::DoNotOptimize(schedule.rows.data());
    }
    const Clock::time_point end = Clock::now();
    const double offers = std::chrono::duration<double>(middle - start).count();
    const double schedules = std::chrono::duration<double>(end - middle).count();
    added.push_back((offers - schedules) / schedules);
  }
  std::sort(added.begin(), added.end());
  if (!added.empty()) state.counters["added"] = added[added.size() / 2];
}
BENCHMARK(BM_OfferRatioToSchedule);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  veltrane::bench::MedianRatioReporter reporter({
      {"BM_PeriodicRate", {"BM_ComputeSchedule"}, 2.0},
      // The offer, its schedule included: within 3 schedules is within 2 added.
      {"BM_ComputeOffer", {"BM_ComputeSchedule"}, 3.0},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
