// Saving the payment schedule as PDF, as the window's "Save as PDF…" does
// once its file is chosen (ScheduleWindow::SavePdfTo: the PDF made in memory,
// then written whole), for 360 and 12,000 payments of 100000 at 6 %, in en_US.
// Prints the median wall-clock and CPU time of ROUNDS saves of each after one
// warm-up save, and the time a payment.
//
//   pdf_save_bench [ROUNDS [PAYMENTS]]    defaults 5; PAYMENTS 360 or 12000 measures that one alone
//
// Run it with QT_QPA_PLATFORM=offscreen (or on Xvfb): the PDF needs a
// QGuiApplication's fonts, not a screen.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include "calc/locale.h"
#include "calc/payment.h"
#include "schedule/schedule_window.h"

namespace {

constexpr double kGoalMs = 200;  // for 12,000 payments
constexpr veltrane::Date kToday{2026, 12, 18};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double CpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const char* only = argc > 2 ? argv[2] : nullptr;
  QTemporaryDir folder;
  if (!folder.isValid()) {
    std::fprintf(stderr, "pdf_save_bench: no temporary folder\n");
    return 1;
  }
  const QString path = QDir(folder.path()).filePath(QStringLiteral("schedule.pdf"));
  const veltrane::Locale locale = veltrane::Locale::FromName("en_US");
  std::printf("Saving the schedule as PDF: medians of %d saves after one warm-up save\n", rounds);
  std::printf("%-9s %10s %10s %12s %10s\n", "payments", "wall ms", "CPU ms", "µs a payment", "PDF KiB");
  for (const char* years : {"1000", "30"}) {
    const bool long_schedule = years[0] == '1';
    if (only != nullptr && std::strcmp(only, long_schedule ? "12000" : "360") != 0) continue;
    veltrane::ui::ScheduleWindow window(
        locale, [](QWidget&, const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); },
        kToday);
    window.ShowScheduleOf(veltrane::ReadLoanTerms("100000", "6", years, locale));
    std::vector<double> wall, cpu;
    for (int round = -1; round < rounds; ++round) {
      QElapsedTimer clock;
      const double cpu_start = CpuMs();
      clock.start();
      if (!window.SavePdfTo(path)) {
        std::fprintf(stderr, "pdf_save_bench: the PDF was not saved\n");
        return 1;
      }
      const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      if (round < 0) continue;
      wall.push_back(ms);
      cpu.push_back(CpuMs() - cpu_start);
    }
    const double payments = long_schedule ? 12000 : 360;
    const double median = Median(wall);
    std::printf("%-9s %10.1f %10.1f %12.1f %10.0f\n", long_schedule ? "12,000" : "360", median, Median(cpu),
                median * 1e3 / payments, static_cast<double>(QFileInfo(path).size()) / 1024);
    if (long_schedule)
      std::printf("%-9s goal: 12,000 payments within %.0f ms: %s\n", "", kGoalMs,
                  median <= kGoalMs ? "met" : "missed");
  }
  return 0;
}
