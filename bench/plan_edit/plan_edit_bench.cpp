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

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>

#include "bench/edit_frame.h"
#include "calc/locale.h"
#include "calc/plan.h"
#include "schedule/schedule_window.h"

namespace {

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
  auto* monthly_field = window.findChild<QLineEdit*>(QStringLiteral("monthlyExtra"));
  auto* table = window.findChild<QAbstractItemView*>(QStringLiteral("table"));
  if (monthly_field == nullptr || table == nullptr) {
    std::fprintf(stderr, "plan_edit_bench: the window has no monthly extra or no table\n");
    return 1;
  }
  QLineEdit& monthly = *monthly_field;
  monthly.setText(QStringLiteral("200"));
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::fprintf(stderr, "plan_edit_bench: the window was not shown\n");
    return 1;
  }
  QTest::qWait(300);  // its first frames, the chart's too
  if (table->model()->rowCount() != 197) {
    std::fprintf(stderr, "plan_edit_bench: the plan did not give its schedule\n");
    return 1;
  }

  veltrane::bench::EditRuns runs;
  const auto edit = [&monthly](int round) {
    monthly.setText(round % 2 == 0 ? QStringLiteral("201") : QStringLiteral("200"));
  };
  if (!veltrane::bench::TimeEdits(window, rounds, warmups, edit, runs)) {
    std::fprintf(stderr, "plan_edit_bench: a frame was not painted within 10 s\n");
    return 1;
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
  veltrane::bench::PrintEditFigures(runs, "ComputeScheduleWithExtras alone", core_ms, kTargetMs);
  return 0;
}
