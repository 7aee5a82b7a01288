// The cost of a payment schedule and of its CSV, beside floors, and of a
// plan's schedule with extra payments beside the plain schedule.
//
// Floors: the same loop for the sample loan (monthly, and weekly over 40 years) with the rate's decimal
// compiled in (the interest an integer product and a division by a constant, as exact as ComputeSchedule's
// but with nothing checked and nothing general), and the loop in plain doubles rounded with std::llround that
// the schedule was first measured against; the CSV's figures written by std::to_chars into one buffer,
// written out once. BM_*RatioTo* measure the ratios directly, in back-to-back pairs; the run ends with the
// ratios of the medians as well. scripts/schedule_bench.sh runs the paired ratios in fresh processes on
// several CPUs and prints their median: the figure to quote.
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
#include "calc/plan.h"
#include "calc/schedule.h"
#include "median_ratio_reporter.h"

namespace {

using veltrane::Currency;
using veltrane::Date;
using veltrane::ExtraEffect;
using veltrane::ExtraKind;
using veltrane::ExtraPayment;
using veltrane::LoanTerms;
using veltrane::Locale;
using veltrane::PaymentRef;

constexpr Date kFirstPayment{2027, 1, 1};

const Locale& EnUs() {
  static const Locale locale = Locale::FromName("en_US");
  return locale;
}

// 100000 at 6 % over 30 years (360 payments) or 1,000 years (12,000).
LoanTerms TermsOf(std::int64_t payments) {
  return LoanTerms{Currency::FromCount(1'000'000'000), 6, static_cast<float>(payments) / 12, {}};
}

veltrane::PaymentSchedule Schedule(const LoanTerms& terms) {
  return veltrane::ComputeSchedule(terms, EnUs(), kFirstPayment);
}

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

// ---- The schedule ---------------------------------------------------------------

void ComputeOnce(const LoanTerms& terms) {
  benchmark::DoNotOptimize(&terms);
  veltrane::PaymentSchedule schedule = Schedule(terms);
  benchmark::DoNotOptimize(schedule.rows.data());
}

void BM_ComputeSchedule(benchmark::State& state) {
  const LoanTerms terms = TermsOf(state.range(0));
  EnUs().currency_digits();  // the locale's conventions read beforehand, as in the window
  for (auto _ : state) ComputeOnce(terms);
}
BENCHMARK(BM_ComputeSchedule)->Arg(360)->Arg(12000);

// A row as the schedule's, in cents.
struct FloorRow {
  std::int32_t month;
  Date date;
  std::int64_t payment, extra, interest, principal, balance;
};

// The level payment by the formula, in cents, as both floors start.
std::int64_t FloorLevelPayment(double amount, double annual_rate, std::int32_t payments) {
  const double i = annual_rate / 12;
  return std::llround(amount * i / (1 - std::pow(1 + i, -payments)) * 100);
}

// The loop both floors share, the month's interest by `interest_on`.
template <typename InterestOn>
std::vector<FloorRow> FloorRows(double amount, std::int64_t level, std::int32_t payments,
                                const InterestOn& interest_on) {
  std::int64_t balance = std::llround(amount * 100);
  std::vector<FloorRow> rows;
  rows.reserve(static_cast<std::size_t>(payments));
  int year = kFirstPayment.year, month_of_year = kFirstPayment.month;
  for (std::int32_t month = 1; month <= payments; ++month) {
    const std::int64_t interest = interest_on(balance);
    std::int64_t paid = level, principal = level - interest;
    if (month == payments || balance - principal <= 0) {
      principal = balance;
      paid = balance + interest;
    }
    balance -= principal;
    rows.push_back({month, Date{static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month_of_year), 1},
                    paid, 0, interest, principal, balance});
    if (++month_of_year > 12) {
      month_of_year = 1;
      ++year;
    }
    if (balance == 0) break;
  }
  return rows;
}

// The floor of the exact interest: 6 % as 6 ÷ 1200 compiled in, balance × 6
// ÷ 1200 rounded half up in 64 bits.
std::vector<FloorRow> ExactFloorSchedule(double amount, std::int32_t payments) {
  return FloorRows(amount, FloorLevelPayment(amount, 0.06, payments), payments,
                   [](std::int64_t balance) { return (balance * 6 + 600) / 1200; });
}

// The first floor: each month's interest in doubles, rounded by std::llround.
std::vector<FloorRow> DoubleFloorSchedule(double amount, double annual_rate, std::int32_t payments) {
  const double i = annual_rate / 12;
  return FloorRows(amount, FloorLevelPayment(amount, annual_rate, payments), payments,
                   [i](std::int64_t balance) { return std::llround(static_cast<double>(balance) * i); });
}

// The amount and the rate read from memory that the compiler must take to
// have changed, so that nothing is computed ahead. (DoNotOptimize on a double
// itself is no help: Google Benchmark 1.7.1's register constraint loses its
// value under GCC at -O2, which gave a floor of one row.)
void ExactFloorOnce(std::int32_t payments) {
  double amount = 100000;
  benchmark::DoNotOptimize(&amount);
  std::vector<FloorRow> rows = ExactFloorSchedule(amount, payments);
  benchmark::DoNotOptimize(rows.data());
}

void DoubleFloorOnce(std::int32_t payments) {
  double amount = 100000, rate = 0.06;
  benchmark::DoNotOptimize(&amount);
  benchmark::DoNotOptimize(&rate);
  std::vector<FloorRow> rows = DoubleFloorSchedule(amount, rate, payments);
  benchmark::DoNotOptimize(rows.data());
}

void BM_ExactFloorSchedule(benchmark::State& state) {
  for (auto _ : state) ExactFloorOnce(static_cast<std::int32_t>(state.range(0)));
}
BENCHMARK(BM_ExactFloorSchedule)->Arg(360)->Arg(12000);

void BM_FloorSchedule(benchmark::State& state) {
  for (auto _ : state) DoubleFloorOnce(static_cast<std::int32_t>(state.range(0)));
}
BENCHMARK(BM_FloorSchedule)->Arg(360)->Arg(12000);

void BM_ScheduleRatioToExactFloor(benchmark::State& state) {
  const LoanTerms terms = TermsOf(state.range(0));
  EnUs().currency_digits();
  const auto payments = static_cast<std::int32_t>(state.range(0));
  PairedRatio(
      state, payments > 1000 ? 5 : 100, [&] { ComputeOnce(terms); }, [&] { ExactFloorOnce(payments); });
}
BENCHMARK(BM_ScheduleRatioToExactFloor)->Arg(360)->Arg(12000);

void BM_ScheduleRatioToFloor(benchmark::State& state) {
  const LoanTerms terms = TermsOf(state.range(0));
  EnUs().currency_digits();
  const auto payments = static_cast<std::int32_t>(state.range(0));
  PairedRatio(
      state, payments > 1000 ? 5 : 100, [&] { ComputeOnce(terms); }, [&] { DoubleFloorOnce(payments); });
}
BENCHMARK(BM_ScheduleRatioToFloor)->Arg(360)->Arg(12000);

// ---- A weekly schedule ------------------------------------------------------------

// 100000 at 6 % over 40 years paid weekly: 2,080 payments, 7 days apart.
constexpr std::int32_t kWeeklyPayments = 2080;

LoanTerms WeeklyTerms() { return LoanTerms{Currency::FromCount(1'000'000'000), 6, 40, {}}; }

void WeeklyOnce(const LoanTerms& terms) {
  benchmark::DoNotOptimize(&terms);
  veltrane::PaymentSchedule schedule =
      veltrane::ComputeSchedule(terms, EnUs(), kFirstPayment, veltrane::Frequency::kWeekly);
  benchmark::DoNotOptimize(schedule.rows.data());
}

// The floor: the same exact integer arithmetic with the rate compiled in,
// balance × 6 ÷ 5200 rounded half up, each date 7 days after the one before.
std::vector<FloorRow> WeeklyExactFloorSchedule(double amount) {
  const double i = 0.06 / 52;
  const std::int64_t level = std::llround(amount * i / (1 - std::pow(1 + i, -kWeeklyPayments)) * 100);
  std::int64_t balance = std::llround(amount * 100);
  std::vector<FloorRow> rows;
  rows.reserve(kWeeklyPayments);
  int year = kFirstPayment.year, month_of_year = kFirstPayment.month, day = kFirstPayment.day;
  for (std::int32_t payment = 1; payment <= kWeeklyPayments; ++payment) {
    const std::int64_t interest = (balance * 6 + 2600) / 5200;
    std::int64_t paid = level, principal = level - interest;
    if (payment == kWeeklyPayments || balance - principal <= 0) {
      principal = balance;
      paid = balance + interest;
    }
    balance -= principal;
    rows.push_back({payment,
                    Date{static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month_of_year),
                         static_cast<std::uint8_t>(day)},
                    paid, 0, interest, principal, balance});
    day += 7;
    if (const int length = veltrane::DaysInMonth(year, month_of_year); day > length) {
      day -= length;
      if (++month_of_year > 12) {
        month_of_year = 1;
        ++year;
      }
    }
    if (balance == 0) break;
  }
  return rows;
}

void WeeklyExactFloorOnce() {
  double amount = 100000;
  benchmark::DoNotOptimize(&amount);
  std::vector<FloorRow> rows = WeeklyExactFloorSchedule(amount);
  benchmark::DoNotOptimize(rows.data());
}

void BM_WeeklySchedule(benchmark::State& state) {
  const LoanTerms terms = WeeklyTerms();
  EnUs().currency_digits();
  for (auto _ : state) WeeklyOnce(terms);
}
BENCHMARK(BM_WeeklySchedule);

void BM_WeeklyExactFloorSchedule(benchmark::State& state) {
  for (auto _ : state) WeeklyExactFloorOnce();
}
BENCHMARK(BM_WeeklyExactFloorSchedule);

void BM_WeeklyRatioToExactFloor(benchmark::State& state) {
  const LoanTerms terms = WeeklyTerms();
  EnUs().currency_digits();
  PairedRatio(
      state, 20, [&] { WeeklyOnce(terms); }, [&] { WeeklyExactFloorOnce(); });
}
BENCHMARK(BM_WeeklyRatioToExactFloor);

// ---- A plan's schedule ----------------------------------------------------------

// The sample's plans: $10 every year from payment 12 (shorter term: 359
// payments, nearly all with the extras laid out); $200 a month, $1,000 a
// year and $10,000 with payment 60 (shorter term: 151 payments); $1,000 a
// year, lower payment (360 payments, the payment computed again 29 times);
// $200 a month, lower payment (315 payments, computed again after each).
struct Plan {
  std::vector<ExtraPayment> extras;
  ExtraEffect effect;
};

const Plan& PlanOf(std::int64_t which) {
  static const Plan plans[] = {
      {{{ExtraKind::kEveryYear, Currency::FromCount(100'000), PaymentRef::Number(12)}},
       ExtraEffect::kShorterTerm},
      {{{ExtraKind::kEveryMonth, Currency::FromCount(2'000'000), PaymentRef::Number(1)},
        {ExtraKind::kEveryYear, Currency::FromCount(10'000'000), PaymentRef::Number(12)},
        {ExtraKind::kOnce, Currency::FromCount(100'000'000), PaymentRef::Number(60)}},
       ExtraEffect::kShorterTerm},
      {{{ExtraKind::kEveryYear, Currency::FromCount(10'000'000), PaymentRef::Number(12)}},
       ExtraEffect::kLowerPayment},
      {{{ExtraKind::kEveryMonth, Currency::FromCount(2'000'000), PaymentRef::Number(1)}},
       ExtraEffect::kLowerPayment},
  };
  return plans[which];
}

void WithExtrasOnce(const veltrane::PaymentSchedule& plain, const Plan& plan) {
  veltrane::PaymentSchedule with =
      veltrane::ComputeScheduleWithExtras(plain, plan.extras, plan.effect, EnUs());
  benchmark::DoNotOptimize(with.rows.data());
}

// The schedule with extras from the plain one, as the window computes it
// again when only the plan changes.
void BM_ScheduleWithExtras(benchmark::State& state) {
  const veltrane::PaymentSchedule plain = Schedule(TermsOf(360));
  for (auto _ : state) WithExtrasOnce(plain, PlanOf(state.range(0)));
}
BENCHMARK(BM_ScheduleWithExtras)->DenseRange(0, 3);

void BM_ExtrasRatioToSchedule(benchmark::State& state) {
  const LoanTerms terms = TermsOf(360);
  const veltrane::PaymentSchedule plain = Schedule(terms);
  const Plan& plan = PlanOf(state.range(0));
  PairedRatio(
      state, 100, [&] { WithExtrasOnce(plain, plan); }, [&] { ComputeOnce(terms); });
}
BENCHMARK(BM_ExtrasRatioToSchedule)->DenseRange(0, 3);

// Both schedules and the savings, from the terms (the second plan).
void BM_ComputePlannedSchedule(benchmark::State& state) {
  const LoanTerms terms = TermsOf(360);
  veltrane::LoanPlan plan{kFirstPayment, PlanOf(1).extras, PlanOf(1).effect};
  for (auto _ : state) {
    benchmark::DoNotOptimize(&terms);
    veltrane::PlannedSchedule planned = veltrane::ComputePlannedSchedule(terms, plan, EnUs());
    benchmark::DoNotOptimize(planned.with_extras.rows.data());
  }
}
BENCHMARK(BM_ComputePlannedSchedule);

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
  static const veltrane::PaymentSchedule schedule = Schedule(TermsOf(12000));
  static const veltrane::PaymentSchedule short_one = Schedule(TermsOf(360));
  return payments == 12000 ? schedule : short_one;
}

void CsvOfSchedule(const veltrane::PaymentSchedule& schedule) {
  const std::string csv = veltrane::ScheduleCsv(schedule);
  WriteOnce(csv.data(), csv.size());
}

// The floor: the same header and figures, each number by std::to_chars (an
// amount as its whole units, a point and its cents; a date as its year, its
// month and its day, each two digits), into one buffer.
char* FloorAmount(char* out, std::int64_t count) {
  if (count < 0) *out++ = '-';
  const std::uint64_t cents =
      (count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count)) / 100;
  out = std::to_chars(out, out + 20, cents / 100).ptr;
  *out++ = '.';
  const unsigned rest = static_cast<unsigned>(cents % 100);
  *out++ = static_cast<char>('0' + rest / 10);
  *out++ = static_cast<char>('0' + rest % 10);
  return out;
}

char* TwoDigits(char* out, int value) {
  *out++ = static_cast<char>('0' + value / 10);
  *out++ = static_cast<char>('0' + value % 10);
  return out;
}

void FloorCsv(const veltrane::PaymentSchedule& schedule, std::vector<char>& buffer) {
  static constexpr char kHeader[] =
      "Month,Date,Year,Payment (USD),Extra (USD),Interest (USD),Principal (USD),Balance (USD)\r\n";
  buffer.resize(sizeof kHeader + schedule.rows.size() * 160);
  char* out = std::copy(kHeader, kHeader + sizeof kHeader - 1, buffer.data());
  for (const veltrane::ScheduleRow& row : schedule.rows) {
    out = std::to_chars(out, out + 11, row.month).ptr;
    *out++ = ',';
    out = std::to_chars(out, out + 5, row.date.year).ptr;  // four digits in the years benchmarked
    *out++ = '-';
    out = TwoDigits(out, row.date.month);
    *out++ = '-';
    out = TwoDigits(out, row.date.day);
    *out++ = ',';
    out = std::to_chars(out, out + 11, (row.month + 11) / 12).ptr;
    for (Currency figure : {row.payment, row.extra, row.interest, row.principal, row.balance}) {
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
#if !defined(__OPTIMIZE__)
  // A build configured without a build type compiles without optimisation:
  // the schedule is then 3.3 times its floor instead of 1.3.
  std::fprintf(stderr,
               "schedule_benchmark: built without optimisation; its ratios are not the ones "
               "docs/benchmarks.md quotes (build the default preset).\n");
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  veltrane::bench::MedianRatioReporter reporter({
      {"BM_ComputeSchedule/360", {"BM_ExactFloorSchedule/360"}, 1.5},
      {"BM_ComputeSchedule/12000", {"BM_ExactFloorSchedule/12000"}, 1.5},
      {"BM_ComputeSchedule/360", {"BM_FloorSchedule/360"}, 1.5},
      {"BM_ComputeSchedule/12000", {"BM_FloorSchedule/12000"}, 1.5},
      {"BM_WeeklySchedule", {"BM_WeeklyExactFloorSchedule"}, 1.5},
      {"BM_ScheduleWithExtras/0", {"BM_ComputeSchedule/360"}, 1.5},
      {"BM_ScheduleWithExtras/1", {"BM_ComputeSchedule/360"}, 1.5},
      {"BM_ScheduleWithExtras/2", {"BM_ComputeSchedule/360"}, 1.5},
      {"BM_ScheduleWithExtras/3", {"BM_ComputeSchedule/360"}, 1.5},
      {"BM_ScheduleCsv/12000", {"BM_FloorCsv/12000"}, 1.5},
      {"BM_CurrencyToDouble/1000000000", {"BM_PlainDivision/1000000000"}, 1.1},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
