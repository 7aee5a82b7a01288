// From the shortcut to the first frame of the payment schedule's window,
// against floors opened by the same shortcut from a main window of their own:
// a bare window of the same size with an empty table view and an empty chart
// view, and the same window with its table over a QStandardItemModel holding
// the schedule's texts (floor_windows.h). The clock starts as Ctrl+D is sent
// and stops once the new window's first frame is painted (when the event
// loop next runs after its first paint event, the whole frame having been
// painted in one pass by then). The schedule window draws its chart in the
// frame after its first, so the figures cover the summary, the table and the
// buttons, and an empty chart view like the floors'.
//
//   schedule_open_bench [ROUNDS [WARMUPS]]              defaults 20 and 2
//   schedule_open_bench --later [ROUNDS [WARMUPS [PAYMENTS]]]   defaults 40, 5
//
// The first form times the first opening, libraries loaded included: each
// round starts this program three times, once for each window, in rotating
// order, and each of those opens its window once. The schedule's library is
// loaded as the program loads it (the window's opener, from the program's
// library folder), the floors' the same way from this program's folder. It
// prints, for 12,000 and 360 payments, the medians of the wall-clock and
// CPU times and of the rounds' ratios, and whether the paired wall-clock
// ratios are within the targets.
//
// --later times later openings in one process, the libraries already
// loaded: the schedule and the bare window, interleaved and in alternating
// order, ROUNDS times each. PAYMENTS 360 or 12000 measures that one alone
// (for a profiler).
//
// Run it on a real X server (Xvfb) with QT_QPA_PLATFORM=xcb:
// scripts/schedule_open_bench.sh does.
//
// Under callgrind with --collect-atstart=no, only the measured stretches are
// counted, from the key to the end of the first frame, each written out as
// it ends (callgrind.out.PID.1, ...).
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPluginLoader>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VELTRANE_COLLECT_START() CALLGRIND_TOGGLE_COLLECT
// Written out at once, while the libraries loaded are there to name their code.
#define VELTRANE_COLLECT_STOP() \
  CALLGRIND_TOGGLE_COLLECT;     \
  CALLGRIND_DUMP_STATS
#else
#define VELTRANE_COLLECT_START()
#define VELTRANE_COLLECT_STOP()
#endif

#include "bench/schedule_open/floor_windows.h"
#include "calc/locale.h"
#include "calc/payment.h"
#include "packaging/room_loader.h"
#include "window/error_reporter.h"
#include "window/main_window.h"

namespace {

using veltrane::bench::FloorWindows;

constexpr double kFloorTarget = 1.8;      // at most this many times the bare window
constexpr double kStandardTarget = 0.15;  // at most this share of the QStandardItemModel table, 12,000 rows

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
          VELTRANE_COLLECT_STOP();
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
    VELTRANE_COLLECT_START();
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

  qint64 cpu_ns() const { return cpu_ns_; }
  // Of it, the CPU time before the first paint event: making and showing the window.
  qint64 cpu_to_paint_ns() const { return cpu_to_paint_ns_; }

 private:
  QWidget& main_;
  QWidget* window_ = nullptr;
  QElapsedTimer clock_;
  qint64 elapsed_ns_ = -1;
  qint64 cpu_start_ = 0;
  qint64 cpu_ns_ = 0;
  qint64 cpu_to_paint_ns_ = 0;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// How far the rounds are, for scripts/with_progress.sh to show: the file
// that PROGRESS_FILE names, where it is set.
void SayProgress(const char* what, const char* payments, int round, int rounds) {
  const char* path = std::getenv("PROGRESS_FILE");
  if (path == nullptr || *path == '\0') return;
  if (std::FILE* file = std::fopen(path, "w")) {
    if (round < 0) std::fprintf(file, "%s, %s payments, warming up\n", what, payments);
    else std::fprintf(file, "%s, %s payments, round %d of %d\n", what, payments, round + 1, rounds);
    std::fclose(file);
  }
}

// The windows the benchmark opens: the floor's main window, whose Ctrl+D
// opens one of the floors from their library, loaded at its first use.
class FloorMain final : public QWidget {
 public:
  enum class Kind { kBare, kStandardModel };

  FloorMain(Kind kind, const veltrane::Locale& locale) : kind_(kind), locale_(locale) {
    setWindowTitle(QStringLiteral("Floor"));
    resize(439, 147);
    move(500, 0);
    auto* open = new QAction(this);
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    QObject::connect(open, &QAction::triggered, this, [this] { Open(); });
    addAction(open);
  }

  void set_terms(const veltrane::LoanTerms& terms) { terms_ = terms; }

 private:
  void Open() {
    if (windows_ == nullptr) {
      QString error;
      library_.setFileName(
          QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("schedule_open_floor.so")));
      windows_ = veltrane::LoadRoom<FloorWindows>(library_, error);
      if (windows_ == nullptr) {
        std::fprintf(stderr, "schedule_open_bench: %s\n", qPrintable(error));
        std::exit(1);
      }
    }
    if (kind_ == Kind::kBare) windows_->OpenBare(*this);
    else windows_->OpenStandardModel(*this, terms_, locale_);
  }

  Kind kind_;
  veltrane::Locale locale_;
  veltrane::LoanTerms terms_{};
  QPluginLoader library_;
  FloorWindows* windows_ = nullptr;
};

// Form1 and a floor's main window, both shown, the form's payment computed for `years`.
struct Windows {
  Windows(FloorMain::Kind kind, const veltrane::Locale& locale)
      : form(locale, reporter), floor(kind, locale) {
    form.move(0, 0);
    form.show();
    floor.show();
  }
  void Compute(const char* years) {
    // Typed, as a person types them: the window reads the locale's
    // conventions at the first keystroke, as it does in use.
    const auto type = [this](const char* entry, const char* text) {
      auto* line = form.findChild<QLineEdit*>(QString::fromLatin1(entry));
      line->selectAll();
      QTest::keyClicks(line, QString::fromLatin1(text));
    };
    type("txtAmount", "100000");
    type("txtRate", "6");
    type("txtYears", years);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cmdComputePayment")), Qt::LeftButton);
    floor.set_terms(veltrane::ReadLoanTerms("100000", "6", years, veltrane::Locale::FromName("en_US")));
  }

  SilentReporter reporter;
  veltrane::ui::Form1 form;
  FloorMain floor;
};

// One first opening, in this fresh process: prints "ms=… cpu_ms=…".
int OpenOnce(const std::string& kind, const char* years) {
  const veltrane::Locale locale = veltrane::Locale::FromName("en_US");
  Windows windows(kind == "standard" ? FloorMain::Kind::kStandardModel : FloorMain::Kind::kBare, locale);
  windows.Compute(years);
  QTest::qWait(200);  // the start's repaints and the server settle
  FirstFrame frame(kind == "schedule" ? static_cast<QWidget&>(windows.form) : windows.floor);
  const qint64 ns = frame.Measure();
  if (ns < 0) {
    std::fprintf(stderr, "schedule_open_bench: the %s window did not paint within 10 s\n", kind.c_str());
    return 1;
  }
  std::printf("ms=%.3f cpu_ms=%.3f\n", static_cast<double>(ns) / 1e6,
              static_cast<double>(frame.cpu_ns()) / 1e6);
  return 0;
}

// Runs this program to open `kind`'s window once; its wall and CPU milliseconds.
std::array<double, 2> FirstOpening(const char* kind, const char* years) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--first=%1").arg(QLatin1String(kind)), QString::fromLatin1(years)});
  if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    std::fprintf(stderr, "schedule_open_bench: opening the %s window failed\n", kind);
    std::exit(1);
  }
  double ms = -1, cpu_ms = -1;
  if (std::sscanf(child.readAllStandardOutput().constData(), "ms=%lf cpu_ms=%lf", &ms, &cpu_ms) != 2) {
    std::fprintf(stderr, "schedule_open_bench: the %s window's run printed no figure\n", kind);
    std::exit(1);
  }
  return {ms, cpu_ms};
}

int MeasureFirstOpenings(int rounds, int warmups) {
  static constexpr const char* kKinds[] = {"schedule", "floor", "standard"};
  std::printf(
      "The first opening, libraries loaded included: medians of %d fresh starts of each "
      "(after %d warm-up rounds), in rotating order\n",
      rounds, warmups);
  std::printf("%-8s %10s %10s %12s %9s %10s   %s\n", "payments", "schedule", "bare", "standard", "schedule",
              "schedule", "CPU: schedule, bare, standard ms; ratios");
  std::printf("%-8s %10s %10s %12s %9s %10s\n", "", "ms", "ms", "model ms", "÷ bare", "÷ standard");
  for (const char* years : {"1000", "30"}) {
    const char* payments = years[0] == '3' ? "360" : "12,000";
    std::array<std::vector<double>, 3> wall, cpu;
    std::vector<double> to_bare, to_standard, cpu_to_bare, cpu_to_standard;
    for (int round = -warmups; round < rounds; ++round) {
      SayProgress("first opening", payments, round, rounds);
      std::array<std::array<double, 2>, 3> figures{};
      const int first = (round + warmups) % 3;
      for (int i = 0; i < 3; ++i) {
        const int kind = (first + i) % 3;
        figures[kind] = FirstOpening(kKinds[kind], years);
      }
      if (round < 0) continue;
      for (int kind = 0; kind < 3; ++kind) {
        wall[kind].push_back(figures[kind][0]);
        cpu[kind].push_back(figures[kind][1]);
      }
      to_bare.push_back(figures[0][0] / figures[1][0]);
      to_standard.push_back(figures[0][0] / figures[2][0]);
      cpu_to_bare.push_back(figures[0][1] / figures[1][1]);
      cpu_to_standard.push_back(figures[0][1] / figures[2][1]);
    }
    const double bare_ratio = Median(to_bare), standard_ratio = Median(to_standard);
    std::printf("%-8s %10.2f %10.2f %12.2f %9.3f %10.3f   %.2f, %.2f, %.2f; %.3f, %.3f\n", payments,
                Median(wall[0]), Median(wall[1]), Median(wall[2]), bare_ratio, standard_ratio, Median(cpu[0]),
                Median(cpu[1]), Median(cpu[2]), Median(cpu_to_bare), Median(cpu_to_standard));
    std::printf("%-8s target: paired ratio to the bare window <= %.2f: %s", "", kFloorTarget,
                bare_ratio <= kFloorTarget ? "met" : "missed");
    // A standard model of 360 rows is cheap to fill: its target is for the long schedule.
    if (years[0] == '3') std::printf("\n");
    else
      std::printf("; to the standard model <= %.2f: %s\n", kStandardTarget,
                  standard_ratio <= kStandardTarget ? "met" : "missed");
  }
  std::printf("(paired ratios are medians of the rounds' ratios)\n");
  return 0;
}

int MeasureLaterOpenings(int rounds, int warmups, const QString& only) {
  const veltrane::Locale locale = veltrane::Locale::FromName("en_US");
  Windows windows(FloorMain::Kind::kBare, locale);
  FirstFrame schedule_frame(windows.form);
  FirstFrame floor_frame(windows.floor);
  std::printf(
      "Later openings, libraries loaded: from Ctrl+D to the first frame, medians of %d "
      "rounds each (after %d warm-up rounds)\n",
      rounds, warmups);
  std::printf("%-10s %12s %10s %10s %12s %10s %10s\n", "payments", "schedule ms", "floor ms", "paired",
              "schedule CPU", "floor CPU", "paired");
  std::printf("%-10s %12s %10s %10s %12s %10s %10s\n", "", "(wall)", "(wall)", "ratio", "ms", "ms",
              "CPU ratio");
  for (const char* years : {"1000", "30"}) {
    if (!only.isEmpty() && only != (years[0] == '3' ? "360" : "12000")) continue;
    const char* payments = years[0] == '3' ? "360" : "12,000";
    windows.Compute(years);
    std::vector<double> schedule_ms, floor_ms, ratios, schedule_cpu, floor_cpu, cpu_ratios;
    std::vector<double> schedule_making, floor_making;
    for (int round = -warmups; round < rounds; ++round) {
      SayProgress("later openings", payments, round, rounds);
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
      schedule_ms.push_back(static_cast<double>(schedule_ns) / 1e6);
      floor_ms.push_back(static_cast<double>(floor_ns) / 1e6);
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
  }
  std::printf("(paired ratios are medians of the rounds' ratios; no target: see the first opening)\n");
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc > 1 && std::strncmp(argv[1], "--first=", 8) == 0) {
    QApplication application(argc, argv);
    return OpenOnce(argv[1] + 8, argc > 2 ? argv[2] : "30");
  }
  if (argc > 1 && std::strcmp(argv[1], "--later") == 0) {
    QApplication application(argc, argv);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 40;
    const int warmups = argc > 3 ? std::max(0, std::atoi(argv[3])) : 5;
    return MeasureLaterOpenings(rounds, warmups, argc > 4 ? QString::fromLatin1(argv[4]) : QString());
  }
  QCoreApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const int warmups = argc > 2 ? std::max(0, std::atoi(argv[2])) : 2;
  return MeasureFirstOpenings(rounds, warmups);
}
