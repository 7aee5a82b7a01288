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
#include "calc/offer.h"
#include "schedule/offer_column.h"
#include "schedule/offer_comparison_window.h"

namespace {

using veltrane::ui::OfferComparisonWindow;
using veltrane::ui::OfferEntry;

constexpr double kTargetMs = 16;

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
  // Each column is named by its offer.
  const auto column = [&window](const char* name) -> veltrane::ui::OfferColumn& {
    auto* found = window.findChild<veltrane::ui::OfferColumn*>(QString::fromLatin1(name));
    if (found == nullptr) {
      std::fprintf(stderr, "offer_edit_bench: the window has no %s\n", name);
      std::exit(1);
    }
    return *found;
  };
  column("Offer B").entry(OfferEntry::kRate)->setText(QStringLiteral("6.1"));
  column("Offer B").entry(OfferEntry::kUpfrontFee)->setText(QStringLiteral("4000"));
  column("Offer C").entry(OfferEntry::kRate)->setText(QStringLiteral("6.3"));
  column("Offer C").entry(OfferEntry::kMonthlyFee)->setText(QStringLiteral("25"));
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    std::fprintf(stderr, "offer_edit_bench: the window was not shown\n");
    return 1;
  }
  QTest::qWait(200);  // its first frames, the chart's too

  QLineEdit& rate = *column("Offer B").entry(OfferEntry::kRate);
  veltrane::bench::EditRuns runs;
  const auto edit = [&rate](int round) {
    rate.setText(round % 2 == 0 ? QStringLiteral("6.12") : QStringLiteral("6.1"));
  };
  if (!veltrane::bench::TimeEdits(window, rounds, warmups, edit, runs)) {
    std::fprintf(stderr, "offer_edit_bench: a frame was not painted within 10 s\n");
    return 1;
  }

  // The core's part of the edit, alone.
  const veltrane::OfferTerms terms = veltrane::ReadOfferTerms("300000", "6.12", "30", "4000", "", locale);
  std::vector<double> core_ms;
  for (int round = 0; round < rounds; ++round) {
    QElapsedTimer clock;
    clock.start();
    const veltrane::Offer offer = veltrane::ComputeOffer(terms, locale, veltrane::Date{2027, 1, 1});
    core_ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    if (offer.schedule.rows.empty()) return 1;
  }

  std::printf(
      "The comparison of offers, offer B's rate edited, three 30-year offers: medians of %d edits "
      "(after %d warm-up edits)\n",
      rounds, warmups);
  veltrane::bench::PrintEditFigures(runs, "ComputeOffer of offer B alone", core_ms, kTargetMs);
  return 0;
}
