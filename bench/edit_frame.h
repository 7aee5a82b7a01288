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

}  // namespace veltrane::bench
