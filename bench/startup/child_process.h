// The program under measurement: started with fork and exec, watched through
// a pidfd, asked for its peak memory, and ended.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "clock.h"

namespace startup {

// CPU time of all the program's threads: on a CPU, and ready but waiting for one.
struct CpuTime {
  Nanoseconds running = 0;
  Nanoseconds waiting = 0;
};

class ChildProcess {
 public:
  // Starts argv[0] (searched on PATH) with the probe's environment. The time
  // is taken in the child right before execvp; a program that cannot be
  // started throws std::runtime_error with the reason. `close_in_child` is a
  // descriptor the program must not inherit (the probe's X connection).
  static ChildProcess Launch(const std::vector<std::string>& argv, int close_in_child);

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  // Ends the program if it still runs.
  ~ChildProcess();

  pid_t pid() const { return pid_; }
  // Readable once the program has ended.
  int exit_fd() const { return pidfd_; }
  Nanoseconds exec_time() const { return exec_time_; }

  // The peak resident set size so far (VmHWM of /proc/PID/status), in KiB.
  long PeakResidentKib() const;
  // The CPU time so far, from /proc/PID/task/*/schedstat.
  CpuTime CpuTimeSoFar() const;
  // Reaps the program after exit_fd() became readable and says how it ended.
  std::string ReapEnded();
  // Ends the program: SIGTERM, then SIGKILL if it is still there after 2 s.
  void Stop();

 private:
  ChildProcess(pid_t pid, int pidfd, Nanoseconds exec_time)
      : pid_(pid), pidfd_(pidfd), exec_time_(exec_time) {}

  pid_t pid_;
  int pidfd_;
  Nanoseconds exec_time_;
};

}  // namespace startup
