// The home costs in the schedule's spreadsheet, read back with openpyxl
// against the CSV with home costs, and in its PDF, read with pdftotext.
#include <memory>

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "calc/home_cost_presentation.h"
#include "calc/home_costs.h"
#include "calc/plan_presentation.h"
#include "schedule/schedule_pdf.h"
#include "schedule/schedule_spreadsheet.h"

namespace veltrane::ui {
namespace {

// Hands back what the program printed, or a text that opens with a bracketed note when it failed,
// so a caller can match on the result and show it as the reason. Error output is merged in, so a
// script's traceback shows up in the test's message.
QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  // Waits up to three minutes. This is also false when the program could not be started at all.
  if (!process.waitForFinished(180000)) return QStringLiteral("(did not finish)");
  const QString output = QString::fromUtf8(process.readAllStandardOutput());
  return process.exitCode() == 0 ? output : QStringLiteral("(failed) ") + output;
}

// 320,000 at 6.25 % over 30 years, $200 more a month, for a home of 400,000.
struct Exported {
  // The extra is counted in ten-thousandths, so 200'0000 is $200. A month's costs come to 400 tax
  // (1.2% of 400,000 over 12), 150 insurance (1,800 over 12), 250 service charge and 133.33
  // mortgage insurance (0.5% of 320,000 over 12). With the payment of 1,970.30 and the extra 200
  // that makes 3,103.63.
  Exported()
      : locale(Locale::FromName("en_US")),
        plan{{2027, 1, 1},
             {{ExtraKind::kEveryMonth, Currency::FromCount(200'0000), DefaultStart(ExtraKind::kEveryMonth)}},
             ExtraEffect::kShorterTerm},
        planned(std::make_shared<const PlannedSchedule>(
            ComputePlannedSchedule(ReadLoanTerms("320000", "6.25", "30", locale), plan, locale))),
        presentation(planned, plan, locale),
        costs(ReadHomeCosts({"400000", "1.2%", "1800", "250", "0.5%", ""}, locale).costs),
        home_costs(std::shared_ptr<const PaymentSchedule>(planned, &planned->with_extras), costs, locale) {}

  // Members are initialized in the order declared here, and later ones are built from earlier
  // ones: the schedule from locale and plan, home_costs from planned and costs. Keep this order.
  Locale locale;
  LoanPlan plan;
  std::shared_ptr<const PlannedSchedule> planned;
  PlanPresentation presentation;
  HomeCosts costs;
  // Its pointer aims at with_extras but shares ownership of the whole PlannedSchedule.
  HomeCostPresentation home_costs;
};

}  // namespace

class HomeCostsExportTest : public QObject {
  Q_OBJECT

 private slots:
  void spreadsheetCarriesEachCostAndTheirTotals();
  void pdfCarriesTheSummaryAndTheColumns();
};

void HomeCostsExportTest::spreadsheetCarriesEachCostAndTheirTotals() {
  const Exported exported;
  QByteArray bytes;
  const SaveResult made = MakeScheduleSpreadsheet(exported.presentation, bytes, &exported.home_costs);
  QVERIFY2(made.ok(), qPrintable(made.reason()));
  // Deletes the folder and its files when it goes out of scope, so it has to outlive the run of
  // the script.
  QTemporaryDir folder;
  const QString xlsx = folder.filePath(QStringLiteral("plan.xlsx"));
  const QString csv = folder.filePath(QStringLiteral("plan.csv"));
  QFile xlsx_file(xlsx);
  QVERIFY(xlsx_file.open(QIODevice::WriteOnly) && xlsx_file.write(bytes) == bytes.size());
  // Closing flushes the buffered bytes, which the other process must find on disk.
  xlsx_file.close();
  QFile csv_file(csv);
  QVERIFY(csv_file.open(QIODevice::WriteOnly));
  csv_file.write(
      QByteArray::fromStdString(ScheduleCsv(exported.planned->with_extras, exported.home_costs.costs())));
  csv_file.close();
  // The total of 2133.28 is 16 payments of 133.33; payment 1 falls on 1/1/2027, so payment 16 is
  // on 4/1/2028.
  const QString said =
      Run(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral(VELTRANE_HOME_COSTS_CHECK), xlsx, csv, QStringLiteral("Home value=400000"),
           QStringLiteral("Loan-to-value=0.8"), QStringLiteral("Property tax a month=400"),
           QStringLiteral("Monthly cost with home costs=3103.63"),
           QStringLiteral("Mortgage insurance ends=with payment 16, 4/1/2028"),
           QStringLiteral("Total mortgage insurance=2133.28")});
  QVERIFY2(said.contains(QStringLiteral("home costs read back")), qPrintable(said));
}

void HomeCostsExportTest::pdfCarriesTheSummaryAndTheColumns() {
  const Exported exported;
  QBuffer buffer;
  QVERIFY(buffer.open(QIODevice::WriteOnly));
  const SaveResult made = WriteSchedulePdf(exported.presentation, buffer, &exported.home_costs);
  QVERIFY2(made.ok(), qPrintable(made.reason()));
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("plan.pdf"));
  QFile file(pdf);
  QVERIFY(file.open(QIODevice::WriteOnly) && file.write(buffer.data()) == buffer.data().size());
  file.close();
  const QString text = Run(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
  // Regular expressions, with \s+ between columns because -layout pads them with spaces. The last
  // is the first payment's row: interest takes 1,666.67, so 503.63 comes off 320,000. The 2,970.30
  // is 3,103.63 less 133.33.
  for (const char* pattern :
       {"Home costs", "Monthly cost with home costs\\s+\\$3,103.63",
        "Monthly cost after mortgage insurance ends\\s+\\$2,970.30",
        "Mortgage insurance ends\\s+with payment 16, 4/1/2028",
        "Balance\\s+Property tax\\s+Home insurance\\s+Service charge\\s+Mortgage insurance\\s+Total",
        "\\$319,496.37\\s+\\$400.00\\s+\\$150.00\\s+\\$250.00\\s+\\$133.33\\s+\\$3,103.63"})
    QVERIFY2(QRegularExpression(QString::fromUtf8(pattern)).match(text).hasMatch(),
             qPrintable(QStringLiteral("no “%1” in:\n%2").arg(pattern, text.left(4000))));
}

}  // namespace veltrane::ui

QTEST_MAIN(veltrane::ui::HomeCostsExportTest)
#include "home_costs_export_test.moc"
