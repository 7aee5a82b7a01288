// "What Can I Afford" after an edit: the payment edited back and forth
// between 1,970.30 and 1,970.35 at 6.25 % over 30 years, so that each edit
// reads the entries, solves for the amount, and shows the answer and its
// check. For each edit the clock starts as the text is set and stops when
// the event loop next runs after the window's paint of it; the solving alone
// is the edit's handler, which runs inside setText. Beside the wall-clock
// time it reads the GUI thread's CPU time and, for scale, the core's part:
// SolveAmount and the two texts alone. The floor, interleaved with the edits:
// the same window painted whole again without an edit.
//
//   afford_edit_bench [ROUNDS [WARMUPS]]    defaults 200 and 10
//
// Target: the edit's frame within one frame at 60 Hz, 16 ms. Run it on a
// real X server (Xvfb) with QT_QPA_PLATFORM=xcb: scripts/afford_edit_bench.sh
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
#include "calc/solution_text.h"
#include "calc/solve.h"
#include "schedule/afford_window.h"

namespace {

constexpr double kTargetMs = 16;

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const int warmups = argc > 2 ? std::max(0, std::atoi(argv[2])) : 10;

  const veltrane::Locale locale = veltrane::Locale::FromName("en_US");
  veltrane::ui::AffordWindow window(locale, QStringLiteral("1970.30"), QString(), QStringLiteral("6.25"),
                                    QStringLiteral("30"), {});
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::fprintf(stderr, "afford_edit_bench: the window was not shown\n");
    return 1;
  }
  QTest::qWait(200);  // its first frames

  auto* payment = window.findChild<QLineEdit*>(QStringLiteral("payment"));
  if (payment == nullptr) {
    std::fprintf(stderr, "afford_edit_bench: the window has no payment entry\n");
    return 1;
  }
  veltrane::bench::EditRuns runs;
  const auto edit = [payment](int round) {
    payment->setText(round % 2 == 0 ? QStringLiteral("1970.35") : QStringLiteral("1970.30"));
  };
  if (!veltrane::bench::TimeEdits(window, rounds, warmups, edit, runs)) {
    std::fprintf(stderr, "afford_edit_bench: a frame was not painted within 10 s\n");
    return 1;
  }

  // The core's part of the edit, alone.
  std::vector<double> core_ms;
  for (int round = 0; round < rounds; ++round) {
    QElapsedTimer clock;
    clock.start();
    const veltrane::LoanQuestion question =
        veltrane::ReadLoanQuestion(veltrane::UnknownOf("", "6.25", "30"),
                                   round % 2 == 0 ? "1970.35" : "1970.30", "", "6.25", "30", locale);
    const veltrane::LoanSolution solution = veltrane::Solve(question, locale);
    const std::string line = veltrane::SolutionLine(solution, locale).value;
    const std::string check = veltrane::SolutionCheck(solution, locale);
    core_ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    if (line.empty() || check.empty()) return 1;
  }

  std::printf(
      "What Can I Afford, the payment edited, the amount solved over 30 years: medians of %d edits "
      "(after %d warm-up edits)\n",
      rounds, warmups);
  veltrane::bench::PrintEditFigures(runs, "reading, solving and texts alone", core_ms, kTargetMs);
  return 0;
}
