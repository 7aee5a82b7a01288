// The cost of a payment schedule and of its CSV, beside floors: the same loop
// in plain doubles rounded with std::llround, and the same figures written by
// std::to_chars into one buffer, written out once. BM_*RatioToFloor measure
// the ratios directly, in back-to-back pairs; the run ends with the ratios of
// the medians as well.
//
//   build/default/bench/schedule_benchmark --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "calc/currency.h"
#include "calc/schedule.h"
#include "median_ratio_reporter.h"

namespace {

using veltrane::Currency;
using veltrane::LoanTerms;
using veltrane::Locale;

const Locale& EnUs() {
  static const Locale locale = Locale::FromName("en_US");
  return locale;
}

// 100000 at 6 % over 30 years (360 payments) or 1,000 years (12,000).
LoanTerms TermsOf(std::int64_t payments) {
  return LoanTerms{Currency::FromCount(1'000'000'000), 6, static_cast<float>(payments) / 12};
}

// ---- The schedule ---------------------------------------------------------------

void BM_ComputeSchedule(benchmark::State& state) {
  const LoanTerms terms = TermsOf(state.range(0));
  const Locale& locale = EnUs();
  locale.currency_digits();  // the locale's conventions read beforehand, as in the window
  for (auto _ : state) {
    benchmark::DoNotOptimize(&terms);
    veltrane::PaymentSchedule schedule = veltrane::ComputeSchedule(terms, locale);
    benchmark::DoNotOptimize(schedule.rows.data());
  }
}
BENCHMARK(BM_ComputeSchedule)->Arg(360)->Arg(12000);

struct FloorRow {
  std::int32_t month;
  std::int64_t payment, interest, principal, balance;  // cents
};

// The floor: the payment by the formula, then a row a month in doubles, each
// figure rounded to cents by std::llround; no checks, no locale.
std::vector<FloorRow> FloorSchedule(double amount, double annual_rate, std::int32_t payments) {
  const double i = annual_rate / 12;
  const double payment = amount * i / (1 - std::pow(1 + i, -payments));
  const std::int64_t level = std::llround(payment * 100);
  std::int64_t balance = std::llround(amount * 100);
  std::vector<FloorRow> rows;
  rows.reserve(static_cast<std::size_t>(payments));
  for (std::int32_t month = 1; month <= payments; ++month) {
    const std::int64_t interest = std::llround(static_cast<double>(balance) * i);
    std::int64_t paid = level, principal = level - interest;
    if (month == payments || balance - principal <= 0) {
      principal = balance;
      paid = balance + interest;
    }
    balance -= principal;
    rows.push_back({month, paid, interest, principal, balance});
    if (balance == 0) break;
  }
  return rows;
}

void BM_FloorSchedule(benchmark::State& state) {
  double amount = 100000, rate = 0.06;
  const auto payments = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(amount);
    benchmark::DoNotOptimize(rate);
    std::vector<FloorRow> rows = FloorSchedule(amount, rate, payments);
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_FloorSchedule)->Arg(360)->Arg(12000);

// Batches of `measured` and of `floor` back to back; the median of the
// pairs' ratios, as the counter "ratio".
template <typename Measured, typename Floor>
void PairedRatio(benchmark::State& state, int batch, const Measured& measured, const Floor& floor) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> ratios;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < batch; ++i) measured();
    const Clock::time_point middle = Clock::now();
    for (int i = 0; i < batch; ++i) floor();
    const Clock::time_point end = Clock::now();
    ratios.push_back(std::chrono::duration<double>(middle - start).count() /
                     std::chrono::duration<double>(end - middle).count());
  }
  std::sort(ratios.begin(), ratios.end());
  if (!ratios.empty()) state.counters["ratio"] = ratios[ratios.size() / 2];
}

void BM_ScheduleRatioToFloor(benchmark::State& state) {
  const LoanTerms terms = TermsOf(state.range(0));
  const Locale& locale = EnUs();
  locale.currency_digits();
  const auto payments = static_cast<std::int32_t>(state.range(0));
  double amount = 100000, rate = 0.06;
  PairedRatio(
      state, payments > 1000 ? 5 : 100,
      [&] {
        benchmark::DoNotOptimize(&terms);
        veltrane::PaymentSchedule schedule = veltrane::ComputeSchedule(terms, locale);
        benchmark::DoNotOptimize(schedule.rows.data());
      },
      [&] {
        benchmark::DoNotOptimize(amount);
        benchmark::DoNotOptimize(rate);
        std::vector<FloorRow> rows = FloorSchedule(amount, rate, payments);
        benchmark::DoNotOptimize(rows.data());
      });
}
BENCHMARK(BM_ScheduleRatioToFloor)->Arg(360)->Arg(12000);

// ---- The CSV --------------------------------------------------------------------

std::FILE* DevNull() {
  static std::FILE* file = std::fopen("/dev/null", "wb");
  return file;
}

void WriteOnce(const char* data, std::size_t size) {
  std::fwrite(data, 1, size, DevNull());
  std::fflush(DevNull());
}

const veltrane::PaymentSchedule& ScheduleOf(std::int64_t payments) {
  static const veltrane::PaymentSchedule schedule = veltrane::ComputeSchedule(TermsOf(12000), EnUs());
  static const veltrane::PaymentSchedule short_one = veltrane::ComputeSchedule(TermsOf(360), EnUs());
  return payments == 12000 ? schedule : short_one;
}

void CsvOfSchedule(const veltrane::PaymentSchedule& schedule) {
  const std::string csv = veltrane::ScheduleCsv(schedule);
  WriteOnce(csv.data(), csv.size());
}

// The floor: the same header and figures, each number by std::to_chars (an
// amount as its whole units, a point and its cents), into one buffer.
char* FloorAmount(char* out, std::int64_t count) {
  if (count < 0) *out++ = '-';
  const std::uint64_t cents = (count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count)) / 100;
  out = std::to_chars(out, out + 20, cents / 100).ptr;
  *out++ = '.';
  const unsigned rest = static_cast<unsigned>(cents % 100);
  *out++ = static_cast<char>('0' + rest / 10);
  *out++ = static_cast<char>('0' + rest % 10);
  return out;
}

void FloorCsv(const veltrane::PaymentSchedule& schedule, std::vector<char>& buffer) {
  static constexpr char kHeader[] = "Month,Year,Payment (USD),Interest (USD),Principal (USD),Balance (USD)\r\n";
  buffer.resize(sizeof kHeader + schedule.rows.size() * 120);
  char* out = std::copy(kHeader, kHeader + sizeof kHeader - 1, buffer.data());
  for (const veltrane::ScheduleRow& row : schedule.rows) {
    out = std::to_chars(out, out + 11, row.month).ptr;
    *out++ = ',';
    out = std::to_chars(out, out + 11, (row.month + 11) / 12).ptr;
    for (Currency figure : {row.payment, row.interest, row.principal, row.balance}) {
      *out++ = ',';
      out = FloorAmount(out, figure.count());
    }
    *out++ = '\r';
    *out++ = '\n';
  }
  WriteOnce(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
}

void BM_ScheduleCsv(benchmark::State& state) {
  const veltrane::PaymentSchedule& schedule = ScheduleOf(state.range(0));
  for (auto _ : state) CsvOfSchedule(schedule);
}
BENCHMARK(BM_ScheduleCsv)->Arg(12000);

void BM_FloorCsv(benchmark::State& state) {
  const veltrane::PaymentSchedule& schedule = ScheduleOf(state.range(0));
  for (auto _ : state) {
    std::vector<char> buffer;  // a fresh buffer each time, as ScheduleCsv makes a fresh string
    FloorCsv(schedule, buffer);
  }
}
BENCHMARK(BM_FloorCsv)->Arg(12000);

void BM_CsvRatioToFloor(benchmark::State& state) {
  const veltrane::PaymentSchedule& schedule = ScheduleOf(state.range(0));
  PairedRatio(
      state, 5, [&] { CsvOfSchedule(schedule); },
      [&] {
        std::vector<char> buffer;
        FloorCsv(schedule, buffer);
      });
}
BENCHMARK(BM_CsvRatioToFloor)->Arg(12000);

// ---- CurrencyToDouble -------------------------------------------------------------

// The amount as the formula takes it, below 2^53 counts and beyond, beside the
// one division it was before it became exact for every count.
void BM_CurrencyToDouble(benchmark::State& state) {
  Currency amount = Currency::FromCount(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(amount);
    benchmark::DoNotOptimize(veltrane::CurrencyToDouble(amount));
  }
}
BENCHMARK(BM_CurrencyToDouble)->Arg(1'000'000'000)->Arg(std::int64_t{7'288'359'597'248'365'651});

void BM_PlainDivision(benchmark::State& state) {
  std::int64_t count = state.range(0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(count);
    benchmark::DoNotOptimize(static_cast<double>(count) / 10000.0);
  }
}
BENCHMARK(BM_PlainDivision)->Arg(1'000'000'000);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  veltrane::bench::MedianRatioReporter reporter({
      {"BM_ComputeSchedule/360", {"BM_FloorSchedule/360"}, 1.5},
      {"BM_ComputeSchedule/12000", {"BM_FloorSchedule/12000"}, 1.5},
      {"BM_ScheduleCsv/12000", {"BM_FloorCsv/12000"}, 1.5},
      {"BM_CurrencyToDouble/1000000000", {"BM_PlainDivision/1000000000"}, 1.1},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
