// From the shortcut to the first paint of the payment schedule's window,
// against a floor: a bare window with an empty table view and an empty chart
// view, of the same size, opened by the same shortcut. Both are measured in
// this one process, interleaved and in alternating order: the clock starts as
// Ctrl+D is sent to the main window and stops once the new window's first
// frame is painted (when the event loop next runs after the window's first
// paint event, the whole frame having been painted in one pass by then).
//
//   schedule_open_bench [ROUNDS [WARMUPS [PAYMENTS]]]   defaults 40, 5, and both 12000 and 360
//
// PAYMENTS 360 or 12000 measures that one alone (for a profiler).
//
// Prints, for 360 and for 12,000 payments, the medians of the wall-clock
// time and of the GUI thread's CPU time, and the medians of the rounds'
// ratios schedule ÷ floor. The schedule window draws its chart in the frame
// after its first, so the figures cover the summary, the table and the
// buttons, and an empty chart view like the floor's. Run it on a real X server (Xvfb) with
// QT_QPA_PLATFORM=xcb: scripts/schedule_open_bench.sh does.
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "calc/locale.h"
#include "window/error_reporter.h"
#include "window/main_window.h"

namespace {

class SilentReporter final : public veltrane::ui::ErrorReporter {
 public:
  void Report(QWidget&, const QString& message) override {
    std::fprintf(stderr, "unexpected report: %s\n", qPrintable(message));
  }
};

// CPU time of this thread: the GUI thread, where the window is made and painted.
qint64 ThreadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The floor's window: what any window with a table and a chart costs.
QWidget* OpenBareWindow(QWidget* parent) {
  auto* window = new QWidget(parent, Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(QStringLiteral("Bare window"));
  auto* layout = new QHBoxLayout(window);
  layout->addWidget(new QTableView(window));
  layout->addWidget(new QChartView(new QChart, window), 1);
  window->resize(1040, 640);
  window->show();
  return window;
}

// Stops the clock at the first frame of the window `main` opens.
class FirstFrame final : public QObject {
 public:
  explicit FirstFrame(QWidget& main) : main_(main) {}
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && window_ == nullptr && object->isWidgetType()) {
      // Only the window the shortcut opens, which the main window parents:
      // the other main window repaints too as the activation moves.
      QWidget* window = static_cast<QWidget*>(object)->window();
      if (window != &main_ && window->parentWidget() == &main_) {
        window_ = window;
        cpu_to_paint_ns_ = ThreadCpuNs() - cpu_start_;
        QTimer::singleShot(0, this, [this] {
          elapsed_ns_ = clock_.nsecsElapsed();
          cpu_ns_ = ThreadCpuNs() - cpu_start_;
        });
      }
    }
    return false;
  }
  // Sends Ctrl+D to `main` and waits for the frame; returns nanoseconds, -1 on a timeout.
  qint64 Measure() {
    window_ = nullptr;
    elapsed_ns_ = -1;
    main_.activateWindow();
    if (!QTest::qWaitForWindowActive(&main_)) return -1;
    // The activation repaints both main windows as the next events; let that
    // happen before the clock starts, so that neither side pays for it (no
    // sleep: an idle pause would start each round on a cold processor).
    for (int i = 0; i < 5; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
    qApp->installEventFilter(this);
    clock_.start();
    cpu_start_ = ThreadCpuNs();
    QTest::keyClick(&main_, Qt::Key_D, Qt::ControlModifier);
    QElapsedTimer limit;
    limit.start();
    while (elapsed_ns_ < 0 && limit.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    qApp->removeEventFilter(this);
    // Close it and let it go before the next round.
    QPointer<QWidget> opened = window_;
    if (opened != nullptr) opened->close();
    while (opened != nullptr && limit.elapsed() < 20000) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QTest::qWait(30);  // the server forgets the window
    // Hand freed memory back now, so that the next round, of either side,
    // does not pay for consolidating what this one freed.
    malloc_trim(0);
    return elapsed_ns_;
  }

 private:
  QWidget& main_;
  QWidget* window_ = nullptr;
  QElapsedTimer clock_;
  qint64 elapsed_ns_ = -1;
  qint64 cpu_start_ = 0;
  qint64 cpu_ns_ = 0;
  qint64 cpu_to_paint_ns_ = 0;

 public:
  qint64 cpu_ns() const { return cpu_ns_; }
  // Of it, the CPU time before the first paint event: making and showing the window.
  qint64 cpu_to_paint_ns() const { return cpu_to_paint_ns_; }
};

// The paired ratio the schedule's opening should stay within.
constexpr double kTargetRatio = 1.20;

// How far the rounds are, for scripts/with_progress.sh to show: the file
// that PROGRESS_FILE names, where it is set.
void SayProgress(const char* payments, int round, int rounds) {
  const char* path = std::getenv("PROGRESS_FILE");
  if (path == nullptr || *path == '\0') return;
  if (std::FILE* file = std::fopen(path, "w")) {
    std::fprintf(file, "%s payments, round %d of %d\n", payments, round, rounds);
    std::fclose(file);
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  const int warmups = argc > 2 ? std::max(0, std::atoi(argv[2])) : 5;

  SilentReporter reporter;
  veltrane::ui::Form1 form(veltrane::Locale::FromName("en_US"), reporter);
  form.move(0, 0);
  form.show();

  QWidget floor_main;
  floor_main.setWindowTitle(QStringLiteral("Floor"));
  floor_main.resize(439, 147);
  floor_main.move(500, 0);
  auto* open_bare = new QAction(&floor_main);
  open_bare->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  QObject::connect(open_bare, &QAction::triggered, &floor_main,
                   [&floor_main] { OpenBareWindow(&floor_main); });
  floor_main.addAction(open_bare);
  floor_main.show();

  FirstFrame schedule_frame(form);
  FirstFrame floor_frame(floor_main);
  std::printf("From Ctrl+D to the first frame, medians of %d rounds each (after %d warm-up rounds)\n", rounds,
              warmups);
  std::printf("%-10s %12s %10s %10s %12s %10s %10s\n", "payments", "schedule ms", "floor ms", "paired",
              "schedule CPU", "floor CPU", "paired");
  std::printf("%-10s %12s %10s %10s %12s %10s %10s\n", "", "(wall)", "(wall)", "ratio", "ms", "ms",
              "CPU ratio");
  const QString only = argc > 3 ? QString::fromLatin1(argv[3]) : QString();
  for (const char* years : {"1000", "30"}) {
    if (!only.isEmpty() && only != (years[0] == '3' ? "360" : "12000")) continue;
    form.findChild<QLineEdit*>(QStringLiteral("txtAmount"))->setText(QStringLiteral("100000"));
    form.findChild<QLineEdit*>(QStringLiteral("txtRate"))->setText(QStringLiteral("6"));
    form.findChild<QLineEdit*>(QStringLiteral("txtYears"))->setText(QString::fromLatin1(years));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cmdComputePayment")), Qt::LeftButton);

    std::vector<double> schedule_ms, floor_ms, ratios, schedule_cpu, floor_cpu, cpu_ratios;
    std::vector<double> schedule_making, floor_making;
    const char* payments = years[0] == '3' ? "360" : "12,000";
    for (int round = -warmups; round < rounds; ++round) {
      if (round >= 0 && round % 10 == 0) SayProgress(payments, round + 1, rounds);
      qint64 schedule_ns = 0, floor_ns = 0;
      if (round % 2 == 0) {
        schedule_ns = schedule_frame.Measure();
        floor_ns = floor_frame.Measure();
      } else {
        floor_ns = floor_frame.Measure();
        schedule_ns = schedule_frame.Measure();
      }
      const auto cpu_schedule = static_cast<double>(schedule_frame.cpu_ns());
      const auto cpu_floor = static_cast<double>(floor_frame.cpu_ns());
      if (schedule_ns < 0 || floor_ns < 0) {
        std::fprintf(stderr, "schedule_open_bench: a window did not paint within 10 s\n");
        return 1;
      }
      if (round < 0) continue;
      schedule_ms.push_back(schedule_ns / 1e6);
      floor_ms.push_back(floor_ns / 1e6);
      ratios.push_back(static_cast<double>(schedule_ns) / static_cast<double>(floor_ns));
      schedule_cpu.push_back(cpu_schedule / 1e6);
      floor_cpu.push_back(cpu_floor / 1e6);
      cpu_ratios.push_back(cpu_schedule / cpu_floor);
      schedule_making.push_back(static_cast<double>(schedule_frame.cpu_to_paint_ns()) / 1e6);
      floor_making.push_back(static_cast<double>(floor_frame.cpu_to_paint_ns()) / 1e6);
    }
    std::printf("%-10s %12.2f %10.2f %10.3f %12.2f %10.2f %10.3f\n", payments, Median(schedule_ms),
                Median(floor_ms), Median(ratios), Median(schedule_cpu), Median(floor_cpu),
                Median(cpu_ratios));
    std::printf("%-10s CPU before the first paint event: schedule %.2f ms, floor %.2f ms\n", "",
                Median(schedule_making), Median(floor_making));
    std::printf("%-10s target: paired ratio <= %.2f: %s\n", "", kTargetRatio,
                Median(ratios) <= kTargetRatio ? "met" : "missed");
  }
  std::printf("(paired ratios are medians of the rounds' ratios)\n");
  return 0;
}
