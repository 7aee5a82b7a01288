/*
 * Collects one time per benchmark in medians_ as ReportRuns is called, then Finalize divides each
 * measured time by the sum of its floor's times and prints the verdict.
 */
#include "median_ratio_reporter.h"

#include <cstdio>

namespace veltrane::bench {
namespace {

// GetAdjustedRealTime is per iteration in the run's own unit, so 2.5 in microseconds becomes 2500;
// without this, benchmarks with different units could not be summed or divided.
double Nanoseconds(const benchmark::BenchmarkReporter::Run& run) {
  const double time = run.GetAdjustedRealTime();
  switch (run.time_unit) {
    case benchmark::kSecond: return time * 1e9;
    case benchmark::kMillisecond: return time * 1e6;
    case benchmark::kMicrosecond: return time * 1e3;
    case benchmark::kNanosecond: break;
  }
  return time;
}

}  // namespace

MedianRatioReporter::MedianRatioReporter(std::vector<Ratio> ratios)
    : benchmark::ConsoleReporter(OO_None), ratios_(std::move(ratios)) {}

void MedianRatioReporter::ReportRuns(const std::vector<Run>& runs) {
  benchmark::ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // A failed run leaves no entry, so ratios that need it print as not measured.
    if (run.error_occurred) continue;
    const std::string name = run.run_name.str();
    if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
      medians_[name] = Nanoseconds(run);
    } else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1) {
      medians_[name] = Nanoseconds(run);
    }
  }
}

void MedianRatioReporter::Finalize() {
  benchmark::ConsoleReporter::Finalize();
  std::printf("\nRatios of median times (target in brackets):\n");
  for (const Ratio& ratio : ratios_) {
    const auto measured = medians_.find(ratio.measured);
    double floor = 0;
    std::string floor_names;
    bool complete = measured != medians_.end();
    for (const std::string& name : ratio.floor) {
      const auto part = medians_.find(name);
      complete = complete && part != medians_.end();
      if (part != medians_.end()) floor += part->second;
      floor_names += (floor_names.empty() ? "" : " + ") + name;
    }
    // One absent floor part is enough to skip the ratio, since a partial sum would inflate it.
    if (!complete) {
      std::printf("  %s: not measured in this run\n", ratio.measured.c_str());
      continue;
    }
    // For example, 900 / (200 + 400) = 1.5, which still meets a target of 1.5.
    const double value = measured->second / floor;
    std::printf("  %s = %.0f ns / (%s = %.0f ns) = %.2f (<= %.2f: %s)\n", ratio.measured.c_str(),
                measured->second, floor_names.c_str(), floor, value, ratio.target,
                value <= ratio.target ? "met" : "missed");
  }
  std::fflush(stdout);
}

}  // namespace veltrane::bench
