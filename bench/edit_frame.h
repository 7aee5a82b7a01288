// What the window benchmarks that time an edit to its frame share: the GUI
// thread's CPU clock, medians, the progress line scripts/with_progress.sh
// shows, and the clock from a change to the next turn of the event loop after
// the window's paint of it (the whole frame is painted in that one pass).
#pragma once

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace veltrane::bench {

inline qint64 ThreadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The value nine tenths of `values` are at or below.
inline double NinetiethPercentile(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() * 9 / 10];
}

// How far the rounds are, in the file that PROGRESS_FILE names, where it is set.
inline void SayProgress(int round, int rounds) {
  const char* path = std::getenv("PROGRESS_FILE");
  if (path == nullptr || *path == '\0') return;
  if (std::FILE* file = std::fopen(path, "w")) {
    std::fprintf(file, "round %d of %d\n", round, rounds);
    std::fclose(file);
  }
}

// Notes the first paint of `window` after Arm(), and is done when the event
// loop next runs after it.
class FramePainted final : public QObject {
 public:
  explicit FramePainted(QWidget& window) : window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  void Arm() {
    painted_ = false;
    done_ = false;
  }
  bool done() const { return done_; }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_ && object->isWidgetType() &&
        static_cast<QWidget*>(object)->window() == &window_) {
      painted_ = true;
      QTimer::singleShot(0, this, [this] { done_ = true; });
    }
    return false;
  }

 private:
  QWidget& window_;
  bool painted_ = false;
  bool done_ = false;
};

// The wall and CPU nanoseconds to the end of a change and to its frame; the
// frame's are -1 where it was not painted within 10 s.
struct EditTimes {
  qint64 change_ns, change_cpu_ns, frame_ns, frame_cpu_ns;
};

// Runs `change`, then the event loop until `frame` has seen its paint.
template <typename Change>
EditTimes MeasureEdit(FramePainted& frame, const Change& change) {
  // Whatever else is pending goes first, so that the change alone is timed.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  frame.Arm();
  QElapsedTimer clock;
  clock.start();
  const qint64 cpu_start = ThreadCpuNs();
  change();
  EditTimes times{clock.nsecsElapsed(), ThreadCpuNs() - cpu_start, -1, -1};
  QElapsedTimer limit;
  limit.start();
  while (!frame.done() && limit.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  if (!frame.done()) return times;
  times.frame_ns = clock.nsecsElapsed();
  times.frame_cpu_ns = ThreadCpuNs() - cpu_start;
  return times;
}

// The figures of a run of edits, each in milliseconds.
struct EditRuns {
  std::vector<double> recompute_ms, recompute_cpu_ms, frame_ms, frame_cpu_ms, floor_ms, ratios;
};

// Times `rounds` edits after `warmups` more, `edit(round)` making each, every
// one paired with a repaint of `window` alone (the floor), in alternating
// order so that neither pays for coming second. False where a frame was not
// painted within 10 s.
template <typename Edit>
bool TimeEdits(QWidget& window, int rounds, int warmups, const Edit& edit, EditRuns& runs) {
  FramePainted frame(window);
  const auto repaint = [&window] { window.update(); };
  for (int round = -warmups; round < rounds; ++round) {
    if (round >= 0 && round % 20 == 0) SayProgress(round, rounds);
    const auto change = [&edit, round] { edit(round); };
    EditTimes edited{}, painted{};
    if (round % 4 < 2) {
      edited = MeasureEdit(frame, change);
      painted = MeasureEdit(frame, repaint);
    } else {
      painted = MeasureEdit(frame, repaint);
      edited = MeasureEdit(frame, change);
    }
    if (edited.frame_ns < 0 || painted.frame_ns < 0) return false;
    if (round < 0) continue;
    runs.recompute_ms.push_back(static_cast<double>(edited.change_ns) / 1e6);
    runs.recompute_cpu_ms.push_back(static_cast<double>(edited.change_cpu_ns) / 1e6);
    runs.frame_ms.push_back(static_cast<double>(edited.frame_ns) / 1e6);
    runs.frame_cpu_ms.push_back(static_cast<double>(edited.frame_cpu_ns) / 1e6);
    runs.floor_ms.push_back(static_cast<double>(painted.frame_ns) / 1e6);
    runs.ratios.push_back(static_cast<double>(edited.frame_ns) / static_cast<double>(painted.frame_ns));
  }
  return true;
}

// The medians of `runs` and of the core's part alone (`core_ms`, named
// `core`), and whether the edit's frame is within `target_ms`.
inline void PrintEditFigures(const EditRuns& runs, const char* core, const std::vector<double>& core_ms,
                             double target_ms) {
  std::printf("%-38s %10s %10s\n", "", "wall ms", "CPU ms");
  std::printf("%-38s %10.3f %10.3f\n", "recomputation (inside setText)", Median(runs.recompute_ms),
              Median(runs.recompute_cpu_ms));
  std::printf("%-38s %10.3f %10.3f\n", "edit to its frame painted", Median(runs.frame_ms),
              Median(runs.frame_cpu_ms));
  std::printf("%-38s %10.3f\n", "floor: the window painted again", Median(runs.floor_ms));
  std::printf("%-38s %10.3f\n", "ratio, edit to floor (paired)", Median(runs.ratios));
  std::printf("%-38s %10.3f\n", core, Median(core_ms));
  std::printf("%-38s %10.3f\n", "edit to frame, 90th percentile", NinetiethPercentile(runs.frame_ms));
  std::printf("target: edit to its frame <= %.0f ms (one frame at 60 Hz), median %.2f ms: %s\n", target_ms,
              Median(runs.frame_ms), Median(runs.frame_ms) <= target_ms ? "met" : "missed");
}

}  // namespace veltrane::bench
