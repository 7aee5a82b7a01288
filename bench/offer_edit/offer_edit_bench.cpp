// The comparison of offers after an edit: three 30-year offers side by side,
// offer B's rate edited back and forth between 6.1 and 6.12, so that each
// edit computes offer B again, the comparison, the texts and offer B's line
// of the chart. For each edit the clock starts as the text is set and stops
// when the event loop next runs after the window's paint of it (the whole
// frame is painted in that one pass); the recomputation alone is the edit's
// handler, which runs inside setText. Beside the wall-clock time it reads the
// GUI thread's CPU time, which a busy machine disturbs less, and for scale
// the core's part: ComputeOffer of the edited offer alone. The floor,
// interleaved with the edits: the same window painted whole again without an
// edit (update() to the frame), what any frame of it costs.
//
//   offer_edit_bench [ROUNDS [WARMUPS]]    defaults 200 and 10
//
// Target: the edit's frame within one frame at 60 Hz, 16 ms. Run it on a
// real X server (Xvfb) with QT_QPA_PLATFORM=xcb: scripts/offer_edit_bench.sh
// does.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include "calc/locale.h"
#include "calc/offer.h"
#include "schedule/offer_column.h"
#include "schedule/offer_comparison_window.h"

namespace {

using veltrane::ui::OfferComparisonWindow;
using veltrane::ui::OfferEntry;

constexpr double kTargetMs = 16;

qint64 ThreadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// How far the rounds are, for scripts/with_progress.sh to show: the file
// that PROGRESS_FILE names, where it is set.
void SayProgress(int round, int rounds) {
  const char* path = std::getenv("PROGRESS_FILE");
  if (path == nullptr || *path == '\0') return;
  if (std::FILE* file = std::fopen(path, "w")) {
    std::fprintf(file, "round %d of %d\n", round, rounds);
    std::fclose(file);
  }
}

// Notes the first paint of `window` after Arm(), and stops the clocks when
// the event loop next runs after it.
class FramePainted final : public QObject {
 public:
  explicit FramePainted(QWidget& window) : window_(window) { qApp->installEventFilter(this); }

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

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const int warmups = argc > 2 ? std::max(0, std::atoi(argv[2])) : 10;

  const veltrane::Locale locale = veltrane::Locale::FromName("en_US");
  OfferComparisonWindow window(locale, QStringLiteral("300000"), QStringLiteral("6.5"), QStringLiteral("30"),
                               {});
  window.AddOffer();
  window.AddOffer();
  window.column(1).entry(OfferEntry::kRate)->setText(QStringLiteral("6.1"));
  window.column(1).entry(OfferEntry::kUpfrontFee)->setText(QStringLiteral("4000"));
  window.column(2).entry(OfferEntry::kRate)->setText(QStringLiteral("6.3"));
  window.column(2).entry(OfferEntry::kMonthlyFee)->setText(QStringLiteral("25"));
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::fprintf(stderr, "offer_edit_bench: the window was not shown\n");
    return 1;
  }
  QTest::qWait(200);  // its first frames, the chart's too

  QLineEdit& rate = *window.column(1).entry(OfferEntry::kRate);
  FramePainted frame(window);
  // Runs `change`, then the event loop until its frame is painted; the wall
  // and CPU nanoseconds to the end of `change` and to the frame, or -1.
  struct Times {
    qint64 change_ns, change_cpu_ns, frame_ns, frame_cpu_ns;
  };
  const auto measure = [&frame](const auto& change) -> Times {
    // Whatever else is pending goes first, so that the change alone is timed.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    frame.Arm();
    QElapsedTimer clock;
    clock.start();
    const qint64 cpu_start = ThreadCpuNs();
    change();
    Times times{clock.nsecsElapsed(), ThreadCpuNs() - cpu_start, -1, -1};
    QElapsedTimer limit;
    limit.start();
    while (!frame.done() && limit.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (!frame.done()) return times;
    times.frame_ns = clock.nsecsElapsed();
    times.frame_cpu_ns = ThreadCpuNs() - cpu_start;
    return times;
  };
  std::vector<double> recompute_ms, recompute_cpu_ms, frame_ms, frame_cpu_ms, floor_ms, ratios;
  for (int round = -warmups; round < rounds; ++round) {
    if (round >= 0 && round % 20 == 0) SayProgress(round, rounds);
    const QString text = round % 2 == 0 ? QStringLiteral("6.12") : QStringLiteral("6.1");
    const auto edit = [&rate, &text] { rate.setText(text); };
    const auto repaint = [&window] { window.update(); };
    // In alternating order, so that neither pays for coming second.
    Times edited{}, painted{};
    if (round % 4 < 2) {
      edited = measure(edit);
      painted = measure(repaint);
    } else {
      painted = measure(repaint);
      edited = measure(edit);
    }
    if (edited.frame_ns < 0 || painted.frame_ns < 0) {
      std::fprintf(stderr, "offer_edit_bench: a frame was not painted within 10 s\n");
      return 1;
    }
    if (round < 0) continue;
    recompute_ms.push_back(static_cast<double>(edited.change_ns) / 1e6);
    recompute_cpu_ms.push_back(static_cast<double>(edited.change_cpu_ns) / 1e6);
    frame_ms.push_back(static_cast<double>(edited.frame_ns) / 1e6);
    frame_cpu_ms.push_back(static_cast<double>(edited.frame_cpu_ns) / 1e6);
    floor_ms.push_back(static_cast<double>(painted.frame_ns) / 1e6);
    ratios.push_back(static_cast<double>(edited.frame_ns) / static_cast<double>(painted.frame_ns));
  }

  // The core's part of the edit, alone.
  const veltrane::OfferTerms terms = veltrane::ReadOfferTerms("300000", "6.12", "30", "4000", "", locale);
  std::vector<double> core_ms;
  for (int round = 0; round < rounds; ++round) {
    QElapsedTimer clock;
    clock.start();
    const veltrane::Offer offer = veltrane::ComputeOffer(terms, locale);
    core_ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    if (offer.schedule.rows.empty()) return 1;
  }

  std::printf(
      "The comparison of offers, offer B's rate edited, three 30-year offers: medians of %d edits "
      "(after %d warm-up edits)\n",
      rounds, warmups);
  std::printf("%-34s %10s %10s\n", "", "wall ms", "CPU ms");
  std::printf("%-34s %10.3f %10.3f\n", "recomputation (inside setText)", Median(recompute_ms),
              Median(recompute_cpu_ms));
  std::printf("%-34s %10.3f %10.3f\n", "edit to its frame painted", Median(frame_ms), Median(frame_cpu_ms));
  std::printf("%-34s %10.3f\n", "floor: the window painted again", Median(floor_ms));
  std::printf("%-34s %10.3f\n", "ratio, edit to floor (paired)", Median(ratios));
  std::printf("%-34s %10.3f\n", "ComputeOffer of offer B alone", Median(core_ms));
  const double slowest_tenth = [&] {
    std::vector<double> sorted = frame_ms;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() * 9 / 10];
  }();
  std::printf("%-34s %10.3f\n", "edit to frame, 90th percentile", slowest_tenth);
  std::printf("target: edit to its frame <= %.0f ms (one frame at 60 Hz), median %.2f ms: %s\n", kTargetMs,
              Median(frame_ms), Median(frame_ms) <= kTargetMs ? "met" : "missed");
  return 0;
}
