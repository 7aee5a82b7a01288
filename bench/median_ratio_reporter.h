// A console reporter that also keeps each benchmark's median time and, at the
// end, prints how the cost of a computation compares with its floor.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace veltrane::bench {

// measured ÷ (floor_1 + floor_2 + ...), each by its benchmark name.
struct Ratio {
  std::string measured;
  std::vector<std::string> floor;
  double target;  // the ratio the measured benchmark should stay within
};

class MedianRatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit MedianRatioReporter(std::vector<Ratio> ratios);

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::vector<Ratio> ratios_;
  // Median real time in ns; without repetitions, the time of the one run.
  std::map<std::string, double> medians_;
};

}  // namespace veltrane::bench
