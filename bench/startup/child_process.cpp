/*
 * Starts a program by fork and exec, samples it through /proc while it runs, and ends or reaps it.
 * Launch learns over a pipe whether exec worked, and returns an object holding the pid, a pidfd
 * and the time just before exec. The two /proc readers build their paths from the pid, so they
 * must be called before Stop or ReapEnded. Both of those reap the child and set pid_ and pidfd_ to
 * -1, which makes a later Stop or the destructor do nothing.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace startup {
namespace {

// What the child writes on the close-on-exec pipe: the time right before
// execvp, then, only if execvp failed, its errno.
struct ExecReport {
  Nanoseconds exec_time;
  int error;
};

std::runtime_error SystemError(const std::string& what, int error) {
  return std::runtime_error(what + ": " + std::strerror(error));
}

std::string DescribeStatus(int status) {
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("was killed by ") + strsignal(WTERMSIG(status));
  return "stopped";
}

// Reads exactly `size` bytes unless the pipe closes first; returns how many came.
std::size_t ReadFully(int fd, void* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = read(fd, static_cast<char*>(buffer) + done, size - done);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw SystemError("reading the start-up pipe", errno);
    }
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace

ChildProcess ChildProcess::Launch(const std::vector<std::string>& argv, int close_in_child) {
  if (argv.empty()) throw std::runtime_error("no program to start");
  std::vector<char*> arguments;
  // The array borrows the strings of argv, and filling it before fork keeps memory allocation out
  // of the child.
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  int report_pipe[2];
  // Close-on-exec makes a successful execvp close the child's write end, which the parent sees as
  // end of file.
  if (pipe2(report_pipe, O_CLOEXEC) != 0) throw SystemError("pipe2", errno);

  const pid_t pid = fork();
  if (pid < 0) throw SystemError("fork", errno);
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec.
    close(report_pipe[0]);
    close(close_in_child);
    ExecReport report{Now(), 0};
    ssize_t ignored = write(report_pipe[1], &report.exec_time, sizeof report.exec_time);
    execvp(arguments[0], arguments.data());
    report.error = errno;
    ignored = write(report_pipe[1], &report.error, sizeof report.error);
    (void)ignored;
    // _exit skips the exit handlers and stdio buffers copied from the parent, which exit would run
    // and flush a second time.
    _exit(127);
  }

  // The parent's own copy of the write end has to go first, or the reads below would never reach
  // end of file.
  close(report_pipe[1]);
  ExecReport report{0, 0};
  const std::size_t time_bytes = ReadFully(report_pipe[0], &report.exec_time, sizeof report.exec_time);
  // Blocks until exec closes the pipe or the errno arrives: 0 bytes means the program started, a
  // full int means execvp failed.
  const std::size_t error_bytes = ReadFully(report_pipe[0], &report.error, sizeof report.error);
  close(report_pipe[0]);
  if (time_bytes != sizeof report.exec_time || error_bytes != 0) {
    int status = 0;
    // The child ends by itself on this path, so waiting here reaps it and leaves no zombie.
    waitpid(pid, &status, 0);
    if (error_bytes == sizeof report.error) {
      throw SystemError("cannot start " + argv[0], report.error);
    }
    throw std::runtime_error("cannot start " + argv[0] + ": the child failed before exec");
  }

  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidfd < 0) {
    // Saved at once, since kill and waitpid may overwrite errno.
    const int error = errno;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    throw SystemError("pidfd_open", error);
  }
  return ChildProcess(pid, pidfd, report.exec_time);
}

// The moved-from object is left with pid -1, so its destructor does not stop the program the new
// object now owns.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      pidfd_(std::exchange(other.pidfd_, -1)),
      exec_time_(other.exec_time_) {}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) Stop();
}

long ChildProcess::PeakResidentKib() const {
  const std::string path = "/proc/" + std::to_string(pid_) + "/status";
  std::ifstream status(path);
  std::string line;
  constexpr std::string_view kKey = "VmHWM:";
  while (std::getline(status, line)) {
    if (line.compare(0, kKey.size(), kKey) != 0) continue;
    // from_chars does not skip blanks, so they are stepped over first: "VmHWM:   28412 kB" yields
    // 28412, and parsing stops at the next space.
    std::size_t at = kKey.size();
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    long kib = 0;
    const auto [end, error] = std::from_chars(line.data() + at, line.data() + line.size(), kib);
    if (error != std::errc() || end == line.data() + at) break;
    return kib;
  }
  throw std::runtime_error("no VmHWM line in " + path);
}

CpuTime ChildProcess::CpuTimeSoFar() const {
  CpuTime total;
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid_) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    // "running waiting timeslices", in nanoseconds; a thread may end meanwhile.
    std::ifstream schedstat(task.path() / "schedstat");
    std::string line;
    if (!std::getline(schedstat, line)) continue;
    const char* at = line.data();
    const char* const end = line.data() + line.size();
    Nanoseconds running = 0;
    Nanoseconds waiting = 0;
    auto parsed = std::from_chars(at, end, running);
    if (parsed.ec != std::errc() || parsed.ptr == end) continue;
    // The + 1 steps over the single space: "41300000 800000 95" gives running 41300000 and waiting
    // 800000, and the third number is not read.
    parsed = std::from_chars(parsed.ptr + 1, end, waiting);
    if (parsed.ec != std::errc()) continue;
    total.running += running;
    total.waiting += waiting;
  }
  if (error) throw std::runtime_error("cannot list " + tasks.string() + ": " + error.message());
  return total;
}

std::string ChildProcess::ReapEnded() {
  int status = 0;
  if (waitpid(pid_, &status, 0) != pid_) throw SystemError("waitpid", errno);
  pid_ = -1;
  close(pidfd_);
  pidfd_ = -1;
  return DescribeStatus(status);
}

void ChildProcess::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  pollfd ended{pidfd_, POLLIN, 0};
  // The pidfd turns readable when the child ends, so poll returns early then. A timeout (0) or an
  // error (-1) leads to SIGKILL, so that the waitpid below does not hang on a program that ignores
  // SIGTERM.
  if (poll(&ended, 1, 2000) <= 0) kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  close(pidfd_);
  pidfd_ = -1;
}

}  // namespace startup
