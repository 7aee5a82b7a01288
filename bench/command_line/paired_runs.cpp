// paired_runs: times two whole processes, a program and its floor, in pairs:
// each round starts one and then the other, in alternating order, so that a
// drift in the machine's load falls on both alike. Before timing, each is run
// once with its output kept, and the two outputs must be the same.
//
//   paired_runs [--runs=N] [--warmups=N] [--target=R] [--name=TEXT]
//               PROGRAM [ARG...] --versus FLOOR [ARG...]
//
// Defaults: 200 runs of each after 10 warm-up runs of each, target 1.5;
// --target=0 prints the figures without a target.
// Prints the medians of each one's wall-clock time (spawn to exit), CPU time
// (user and system, of the process) and peak resident memory, the medians of
// the rounds' ratios program ÷ floor, and whether the paired wall-clock ratio
// is within the target. Where PROGRESS_FILE is set, it says there how far it
// has come, for scripts/with_progress.sh to show. Exits 1 when a run fails or the outputs differ.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

struct Options {
  int runs = 200;
  int warmups = 10;
  double target = 1.5;
  std::string name = "paired runs";
  std::vector<std::string> program, floor;
};

struct Run {
  double wall_ms, cpu_ms, peak_rss_mib;
};

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Runs `command` to its end with its output on `output_fd`; its times and memory.
Run Start(const std::vector<std::string>& command, int output_fd) {
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output_fd, STDOUT_FILENO);
  const double start = Now();
  pid_t pid = 0;
  const int failure = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) throw std::runtime_error("cannot start " + command[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("lost " + command[0]);
  const double end = Now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(command[0] + " failed");
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return {(end - start) * 1e3, (seconds(usage.ru_utime) + seconds(usage.ru_stime)) * 1e3,
          static_cast<double>(usage.ru_maxrss) / 1024};
}

// All that `command` writes to its standard output.
std::string OutputOf(const std::vector<std::string>& command) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) throw std::runtime_error("no temporary file");
  Start(command, fileno(file));
  std::string text;
  std::rewind(file);
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

// Writes "NAME: WHAT N of M" to the file PROGRESS_FILE names, where it is set.
void SayProgress(const std::string& name, const char* what, int n, int m) {
  const char* path = std::getenv("PROGRESS_FILE");
  if (path == nullptr || *path == '\0') return;
  if (std::FILE* file = std::fopen(path, "w")) {
    std::fprintf(file, "%s: %s %d of %d\n", name.c_str(), what, n, m);
    std::fclose(file);
  }
}

double Quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  const double at = q * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(at);
  const std::size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

int Whole(std::string_view option, std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 100000)
    throw std::invalid_argument(std::string(option) + " wants a whole number up to 100000");
  return value;
}

Options ParseOptions(int argc, char* argv[]) {
  Options options;
  int at = 1;
  for (; at < argc; ++at) {
    const std::string_view argument = argv[at];
    if (argument.starts_with("--runs=")) options.runs = Whole("--runs", argument.substr(7));
    else if (argument.starts_with("--warmups=")) options.warmups = Whole("--warmups", argument.substr(10));
    else if (argument.starts_with("--target=")) options.target = std::atof(argv[at] + 9);
    else if (argument.starts_with("--name=")) options.name = argument.substr(7);
    else break;
  }
  std::vector<std::string>* into = &options.program;
  for (; at < argc; ++at) {
    if (std::string_view(argv[at]) == "--versus") into = &options.floor;
    else into->emplace_back(argv[at]);
  }
  if (options.program.empty() || options.floor.empty() || options.runs < 1 || options.target < 0)
    throw std::invalid_argument(
        "usage: paired_runs [--runs=N] [--warmups=N] [--target=R] [--name=TEXT] "
        "PROGRAM [ARG...] --versus FLOOR [ARG...]");
  return options;
}

void PrintRow(const char* label, const std::vector<Run>& runs) {
  std::vector<double> wall, cpu, rss;
  for (const Run& run : runs) {
    wall.push_back(run.wall_ms);
    cpu.push_back(run.cpu_ms);
    rss.push_back(run.peak_rss_mib);
  }
  std::printf("  %-8s %8.2f %6.2f - %6.2f %8.2f %12.2f\n", label, Quantile(wall, 0.5), Quantile(wall, 0.25),
              Quantile(wall, 0.75), Quantile(cpu, 0.5), Quantile(rss, 0.5));
}

int Measure(const Options& options) {
  if (OutputOf(options.program) != OutputOf(options.floor)) {
    std::fprintf(stderr, "paired_runs: %s: the program and the floor print different texts\n",
                 options.name.c_str());
    return 1;
  }
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  std::vector<Run> program, floor;
  std::vector<double> wall_ratios, cpu_ratios;
  double said = 0;
  for (int round = -options.warmups; round < options.runs; ++round) {
    if (Now() - said >= 1) {
      SayProgress(options.name, round < 0 ? "warm-up" : "round",
                  round < 0 ? round + options.warmups + 1 : round + 1,
                  round < 0 ? options.warmups : options.runs);
      said = Now();
    }
    Run measured{}, bare{};
    if (round % 2 == 0) {
      measured = Start(options.program, null);
      bare = Start(options.floor, null);
    } else {
      bare = Start(options.floor, null);
      measured = Start(options.program, null);
    }
    if (round < 0) continue;
    program.push_back(measured);
    floor.push_back(bare);
    wall_ratios.push_back(measured.wall_ms / bare.wall_ms);
    cpu_ratios.push_back(measured.cpu_ms / std::max(bare.cpu_ms, 0.001));
  }
  close(null);

  std::printf("%s: medians of %d runs each (after %d warm-up runs each), interleaved\n", options.name.c_str(),
              options.runs, options.warmups);
  std::printf("  %-8s %8s %15s %8s %12s\n", "", "wall ms", "wall IQR ms", "CPU ms", "peak RSS MiB");
  PrintRow("program", program);
  PrintRow("floor", floor);
  const double paired = Quantile(wall_ratios, 0.5);
  std::printf("  paired ratio: wall %.3f (IQR %.3f - %.3f), CPU %.3f\n", paired, Quantile(wall_ratios, 0.25),
              Quantile(wall_ratios, 0.75), Quantile(cpu_ratios, 0.5));
  if (options.target > 0)
    std::printf("  target: paired wall ratio <= %.2f: %s\n", options.target,
                paired <= options.target ? "met" : "missed");
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  try {
    return Measure(ParseOptions(argc, argv));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "paired_runs: %s\n", error.what());
    return error.what()[0] == 'u' ? 2 : 1;
  }
}
