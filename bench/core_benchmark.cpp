// The cost of one computation in the core, beside a floor: what the same
// arithmetic costs with no locale work at all, plus one money formatting by
// an ICU formatter that is already built. The run ends with the ratios of the
// medians; BM_RatioToFloor also measures the ratio directly, in pairs.
//
//   build/default/bench/core_benchmark --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "calc/currency.h"
#include "calc/internal/icu_bridge.h"
#include "calc/number_format.h"
#include "calc/number_text.h"
#include "calc/payment.h"
#include "calc/solve.h"
#include "median_ratio_reporter.h"

namespace {

using veltrane::Locale;

// The Overview's sample as each locale types it.
struct Sample {
  const char* locale;
  const char* amount;
  const char* rate;
  const char* years;
};
constexpr Sample kEnUs{"en_US", "100000", "6", "30"};
constexpr Sample kDeDe{"de_DE", "100.000", "6", "30"};

const Locale& LocaleOf(const Sample& sample) {
  static const Locale en_US = Locale::FromName("en_US");
  static const Locale de_DE = Locale::FromName("de_DE");
  return std::string_view(sample.locale) == "de_DE" ? de_DE : en_US;
}

void BM_ComputeMonthlyPayment(benchmark::State& state, const Sample& sample) {
  const Locale& locale = LocaleOf(sample);
  const std::string amount = sample.amount, rate = sample.rate, years = sample.years;
  for (auto _ : state) {
    std::string text = veltrane::ComputeMonthlyPayment(amount, rate, years, locale);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK_CAPTURE(BM_ComputeMonthlyPayment, en_US, kEnUs);
BENCHMARK_CAPTURE(BM_ComputeMonthlyPayment, de_DE, kDeDe);

void BM_ParseCurrency(benchmark::State& state, const Sample& sample) {
  const Locale& locale = LocaleOf(sample);
  const std::string amount = sample.amount;
  for (auto _ : state) {
    benchmark::DoNotOptimize(amount.data());
    benchmark::DoNotOptimize(veltrane::ParseCurrency(amount, locale));
  }
}
BENCHMARK_CAPTURE(BM_ParseCurrency, en_US, kEnUs);
BENCHMARK_CAPTURE(BM_ParseCurrency, de_DE, kDeDe);

void BM_ParseDouble(benchmark::State& state, const Sample& sample) {
  const Locale& locale = LocaleOf(sample);
  const std::string rate = sample.rate;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rate.data());
    benchmark::DoNotOptimize(veltrane::ParseDouble(rate, locale));
  }
}
BENCHMARK_CAPTURE(BM_ParseDouble, en_US, kEnUs);

void BM_RoundToCurrency(benchmark::State& state) {
  double payment = 599.5505251527454;
  for (auto _ : state) {
    benchmark::DoNotOptimize(payment);
    benchmark::DoNotOptimize(veltrane::RoundToCurrency(payment));
  }
}
BENCHMARK(BM_RoundToCurrency);

void BM_UnroundedMonthlyPayment(benchmark::State& state) {
  const veltrane::LoanTerms terms{veltrane::Currency::FromCount(1'000'000'000), 6, 30, {}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(&terms);
    benchmark::DoNotOptimize(veltrane::UnroundedMonthlyPayment(terms));
  }
}
BENCHMARK(BM_UnroundedMonthlyPayment);

// One payment as the main window computes it, rounded to Currency: the unit
// that solving for the amount is counted in.
void BM_MonthlyPayment(benchmark::State& state) {
  const veltrane::LoanTerms terms = veltrane::ReadLoanTerms("320001.60", "6.25", "30", LocaleOf(kEnUs));
  for (auto _ : state) {
    benchmark::DoNotOptimize(&terms);
    benchmark::DoNotOptimize(veltrane::MonthlyPayment(terms));
  }
}
BENCHMARK(BM_MonthlyPayment);

// The largest amount whose payment is at most 1,970.30 at 6.25 % over 30
// years (320,001.60); the counter "payments" is how many payments it computed.
void BM_SolveAmount(benchmark::State& state) {
  const Locale& locale = LocaleOf(kEnUs);
  const veltrane::Currency payment = veltrane::Currency::FromCount(19'703'000);
  const veltrane::LoanTerms rate_and_years = veltrane::ReadLoanTerms("0", "6.25", "30", locale);
  int computations = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&payment);
    const veltrane::LoanSolution solution = veltrane::SolveAmount(payment, rate_and_years, locale);
    computations = solution.payment_computations;
    benchmark::DoNotOptimize(solution.terms.amount);
  }
  state.counters["payments"] = computations;
}
BENCHMARK(BM_SolveAmount);

// The term of 100,000 at 6 % paid at 700.00 a month (252 payments), and the
// rate of 320,000 over 30 years at 1,970.30 (6.250 %).
void BM_SolveTerm(benchmark::State& state) {
  const Locale& locale = LocaleOf(kEnUs);
  const veltrane::Currency payment = veltrane::Currency::FromCount(7'000'000);
  const veltrane::LoanTerms amount_and_rate = veltrane::ReadLoanTerms("100000", "6", "0", locale);
  for (auto _ : state) {
    benchmark::DoNotOptimize(&payment);
    benchmark::DoNotOptimize(veltrane::SolveTerm(payment, amount_and_rate, locale).payments);
  }
}
BENCHMARK(BM_SolveTerm);

void BM_SolveRate(benchmark::State& state) {
  const Locale& locale = LocaleOf(kEnUs);
  const veltrane::Currency payment = veltrane::Currency::FromCount(19'703'000);
  const veltrane::LoanTerms amount_and_years = veltrane::ReadLoanTerms("320000", "0", "30", locale);
  for (auto _ : state) {
    benchmark::DoNotOptimize(&payment);
    benchmark::DoNotOptimize(veltrane::SolveRate(payment, amount_and_years, locale).annual_rate);
  }
}
BENCHMARK(BM_SolveRate);

void BM_CurrencyText(benchmark::State& state, const Sample& sample) {
  const Locale& locale = LocaleOf(sample);
  const veltrane::Currency payment = veltrane::Currency::FromCount(5'995'505);
  for (auto _ : state) {
    std::string text = veltrane::CurrencyText(payment, locale);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK_CAPTURE(BM_CurrencyText, en_US, kEnUs);
BENCHMARK_CAPTURE(BM_CurrencyText, de_DE, kDeDe);

// A month's number and a rate as the schedule's table and summary write
// them, through the locale's shared number formatter.
void BM_CountText(benchmark::State& state, const Sample& sample) {
  const Locale& locale = LocaleOf(sample);
  for (auto _ : state) {
    std::string text = veltrane::CountText(360, locale);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK_CAPTURE(BM_CountText, en_US, kEnUs);
BENCHMARK_CAPTURE(BM_CountText, de_DE, kDeDe);

void BM_PercentText(benchmark::State& state, const Sample& sample) {
  const Locale& locale = LocaleOf(sample);
  for (auto _ : state) {
    std::string text = veltrane::PercentText(0.06, locale);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK_CAPTURE(BM_PercentText, en_US, kEnUs);

// One money formatting by a formatter built beforehand (the locale's own, the
// one CurrencyText uses): the least any locale-aware display of the payment can cost.
void BM_CachedMoneyFormat(benchmark::State& state, const Sample& sample) {
  const veltrane::MoneyFormatter& formatter = LocaleOf(sample).money_formatter();
  const std::string payment = "599.5505";
  for (auto _ : state) {
    benchmark::DoNotOptimize(payment.data());
    std::string text = formatter.Format(payment);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK_CAPTURE(BM_CachedMoneyFormat, en_US, kEnUs);
BENCHMARK_CAPTURE(BM_CachedMoneyFormat, de_DE, kDeDe);

// The floor: the three texts read by std::from_chars, the payment by std::pow,
// rounded to ten-thousandths; no locale, no checks, no text out.
std::int64_t FloorPayment(const std::string& amount, const std::string& rate, const std::string& years) {
  const auto read = [](const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  };
  const double a = read(amount);
  double r = read(rate);
  const double n = read(years) * 12;
  if (r > 1) r /= 100;
  const double i = r / 12;
  const double payment = a * i / (1 - std::pow(1 + i, -n));
  return std::llround(payment * 10'000);
}

void BM_Floor(benchmark::State& state) {
  const std::string amount = "100000", rate = "6", years = "30";
  for (auto _ : state) {
    benchmark::DoNotOptimize(amount.data());
    benchmark::DoNotOptimize(rate.data());
    benchmark::DoNotOptimize(years.data());
    benchmark::DoNotOptimize(FloorPayment(amount, rate, years));
  }
}
BENCHMARK(BM_Floor);

// The ratio measured in pairs: a batch of computations, then a batch of floor
// plus formatting, one right after the other, so that a change in the
// machine's speed between the two hardly matters. The counter "ratio" is the
// median over the pairs of one run.
void BM_RatioToFloor(benchmark::State& state, const Sample& sample) {
  using Clock = std::chrono::steady_clock;
  constexpr int kBatch = 100;
  const Locale& locale = LocaleOf(sample);
  const veltrane::MoneyFormatter& formatter = locale.money_formatter();
  const std::string amount = sample.amount, rate = sample.rate, years = sample.years;
  const std::string en_amount = "100000", payment = "599.5505";
  std::vector<double> ratios;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
      std::string text = veltrane::ComputeMonthlyPayment(amount, rate, years, locale);
      benchmark::DoNotOptimize(text.data());
    }
    const Clock::time_point middle = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
      benchmark::DoNotOptimize(en_amount.data());
      benchmark::DoNotOptimize(FloorPayment(en_amount, rate, years));
      std::string text = formatter.Format(payment);
      benchmark::DoNotOptimize(text.data());
    }
    const Clock::time_point end = Clock::now();
    ratios.push_back(std::chrono::duration<double>(middle - start).count() /
                     std::chrono::duration<double>(end - middle).count());
  }
  std::sort(ratios.begin(), ratios.end());
  if (!ratios.empty()) state.counters["ratio"] = ratios[ratios.size() / 2];
}
BENCHMARK_CAPTURE(BM_RatioToFloor, en_US, kEnUs);
BENCHMARK_CAPTURE(BM_RatioToFloor, de_DE, kDeDe);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  veltrane::bench::MedianRatioReporter reporter({
      {"BM_ComputeMonthlyPayment/en_US", {"BM_Floor", "BM_CachedMoneyFormat/en_US"}, 1.5},
      {"BM_ComputeMonthlyPayment/de_DE", {"BM_Floor", "BM_CachedMoneyFormat/de_DE"}, 1.5},
      // A bisection in units of at most 40 payments computed.
      {"BM_SolveAmount", {"BM_MonthlyPayment"}, 40},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
