// The schedule window after an edit to its plan: 100000 at 6 % over 30 years
// with $200 more every month, the monthly extra edited back and forth between
// 200 and 201, so that each edit reads the plan again, computes the schedule
// with its extras (197 of the term's 360 payments, both schedules' summary and
// savings), and shows it: the summary, the table, the chart with both
// balances. For each edit the clock starts as the text is set and stops when
// the event loop next runs after the window's paint of it; the recomputation
// alone is the edit's handler, which runs inside setText. Beside the wall
// clock, the GUI thread's CPU time, and for scale the core's part alone:
// ComputeScheduleWithExtras. The floor, interleaved with the edits: the same
// window painted whole again without an edit (update() to the frame).
//
//   plan_edit_bench [ROUNDS [WARMUPS]]    defaults 200 and 10
//
// Target: the edit's frame within one frame at 60 Hz, 16 ms. Run it on a
// real X server (Xvfb) with QT_QPA_PLATFORM=xcb: scripts/plan_edit_bench.sh
// does.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>

#include "bench/edit_frame.h"
#include "calc/locale.h"
#include "calc/plan.h"
#include "schedule/plan_editor.h"
#include "schedule/schedule_window.h"

namespace {

using veltrane::PlanField;
using veltrane::bench::EditTimes;
using veltrane::bench::FramePainted;
using veltrane::bench::MeasureEdit;
using veltrane::bench::Median;
using veltrane::bench::SayProgress;
using veltrane::ui::ScheduleWindow;

constexpr double kTargetMs = 16;
constexpr veltrane::Date kToday{2026, 12, 18};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const int warmups = argc > 2 ? std::max(0, std::atoi(argv[2])) : 10;

  const veltrane::Locale locale = veltrane::Locale::FromName("en_US");
  const veltrane::LoanTerms terms = veltrane::ReadLoanTerms("100000", "6", "30", locale);
  ScheduleWindow window(
      locale, [](QWidget&, const QString&) {}, kToday);
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.ShowScheduleOf(terms);
  QLineEdit& monthly = *window.plan_editor().Field(PlanField::kMonthlyAmount);
  monthly.setText(QStringLiteral("200"));
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::fprintf(stderr, "plan_edit_bench: the window was not shown\n");
    return 1;
  }
  QTest::qWait(300);  // its first frames, the chart's too
  if (window.schedule() == nullptr || window.schedule()->rows.size() != 197) {
    std::fprintf(stderr, "plan_edit_bench: the plan did not give its schedule\n");
    return 1;
  }

  FramePainted frame(window);
  std::vector<double> recompute_ms, recompute_cpu_ms, frame_ms, frame_cpu_ms, floor_ms, ratios;
  for (int round = -warmups; round < rounds; ++round) {
    if (round >= 0 && round % 20 == 0) SayProgress(round, rounds);
    const QString text = round % 2 == 0 ? QStringLiteral("201") : QStringLiteral("200");
    const auto edit = [&monthly, &text] { monthly.setText(text); };
    const auto repaint = [&window] { window.update(); };
    // In alternating order, so that neither pays for coming second.
    EditTimes edited{}, painted{};
    if (round % 4 < 2) {
      edited = MeasureEdit(frame, edit);
      painted = MeasureEdit(frame, repaint);
    } else {
      painted = MeasureEdit(frame, repaint);
      edited = MeasureEdit(frame, edit);
    }
    if (edited.frame_ns < 0 || painted.frame_ns < 0) {
      std::fprintf(stderr, "plan_edit_bench: a frame was not painted within 10 s\n");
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
  const veltrane::PaymentSchedule plain =
      veltrane::ComputeSchedule(terms, locale, veltrane::Date{2027, 1, 1});
  const std::vector<veltrane::ExtraPayment> extras = {{veltrane::ExtraKind::kEveryMonth,
                                                       veltrane::Currency::FromCount(2'010'000),
                                                       veltrane::PaymentRef::Number(1)}};
  std::vector<double> core_ms;
  for (int round = 0; round < rounds; ++round) {
    QElapsedTimer clock;
    clock.start();
    const veltrane::PaymentSchedule planned =
        veltrane::ComputeScheduleWithExtras(plain, extras, veltrane::ExtraEffect::kShorterTerm, locale);
    core_ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    if (planned.rows.empty()) return 1;
  }

  std::printf(
      "The schedule's plan, the monthly extra edited, 100000 at 6%% over 30 years: medians of %d edits "
      "(after %d warm-up edits)\n",
      rounds, warmups);
  std::printf("%-38s %10s %10s\n", "", "wall ms", "CPU ms");
  std::printf("%-38s %10.3f %10.3f\n", "recomputation (inside setText)", Median(recompute_ms),
              Median(recompute_cpu_ms));
  std::printf("%-38s %10.3f %10.3f\n", "edit to its frame painted", Median(frame_ms), Median(frame_cpu_ms));
  std::printf("%-38s %10.3f\n", "floor: the window painted again", Median(floor_ms));
  std::printf("%-38s %10.3f\n", "ratio, edit to floor (paired)", Median(ratios));
  std::printf("%-38s %10.3f\n", "ComputeScheduleWithExtras alone", Median(core_ms));
  std::printf("%-38s %10.3f\n", "edit to frame, 90th percentile",
              veltrane::bench::NinetiethPercentile(frame_ms));
  std::printf("target: edit to its frame <= %.0f ms (one frame at 60 Hz), median %.2f ms: %s\n", kTargetMs,
              Median(frame_ms), Median(frame_ms) <= kTargetMs ? "met" : "missed");
  return 0;
}
