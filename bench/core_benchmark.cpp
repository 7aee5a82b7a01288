// The cost of one computation in the core, beside a floor: what the same
// arithmetic costs with no locale work at all, plus one money formatting by
// an ICU formatter that is already built. The run ends with the ratios.
//
//   build/default/bench/core_benchmark --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "calc/currency.h"
#include "calc/icu_bridge.h"
#include "calc/payment.h"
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

// One money formatting by a formatter built beforehand: the least any
// locale-aware display of the payment can cost.
void BM_CachedMoneyFormat(benchmark::State& state, const Sample& sample) {
  const veltrane::MoneyFormatter formatter(sample.locale);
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
void BM_Floor(benchmark::State& state) {
  const std::string amount = "100000", rate = "6", years = "30";
  const auto read = [](const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  };
  for (auto _ : state) {
    benchmark::DoNotOptimize(amount.data());
    benchmark::DoNotOptimize(rate.data());
    benchmark::DoNotOptimize(years.data());
    const double a = read(amount);
    double r = read(rate);
    const double n = read(years) * 12;
    if (r > 1) r /= 100;
    const double i = r / 12;
    const double payment = a * i / (1 - std::pow(1 + i, -n));
    const std::int64_t count = std::llround(payment * 10'000);
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_Floor);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  veltrane::bench::MedianRatioReporter reporter({
      {"BM_ComputeMonthlyPayment/en_US", {"BM_Floor", "BM_CachedMoneyFormat/en_US"}, 1.5},
      {"BM_ComputeMonthlyPayment/de_DE", {"BM_Floor", "BM_CachedMoneyFormat/de_DE"}, 1.5},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
