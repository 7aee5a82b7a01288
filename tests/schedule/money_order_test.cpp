// Money keeps the order its formatter gives it wherever it is drawn: in a
// right-to-left money format (he_IL, ar_EG) the sign stands on the same side
// of its number in the schedule's table, its summary and its PDF, the side
// it takes in its own direction (the sign on the left of the number). What
// is drawn is seen through a paint device that records each run of text and
// where it goes; the PDF's words through pdftotext.
#include <cmath>
#include <optional>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextItem>
#include <QtTest>

#include "calc/locale.h"
#include "calc/payment.h"
#include "calc/plan_fields.h"
#include "schedule/plan_editor.h"
#include "schedule/schedule_window.h"
#include "tests/schedule/schedule_controls.h"

using veltrane::Locale;
using veltrane::PlanField;
using veltrane::ui::ScheduleWindow;

namespace {

// One run of text as drawn: its text, where it starts and ends on its baseline.
struct Run {
  QString text;
  double left;
  double right;
  double baseline;
};

// A paint engine that draws nothing and keeps the runs of text.
class RunRecorder final : public QPaintEngine {
 public:
  RunRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    const QPointF left = transform_.map(at);
    const QPointF right = transform_.map(at + QPointF(item.width(), 0));
    runs.push_back({item.text(), std::min(left.x(), right.x()), std::max(left.x(), right.x()), left.y()});
  }
  Type type() const override { return QPaintEngine::User; }

  std::vector<Run> runs;

 private:
  QTransform transform_;
};

class RecordingDevice final : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine_; }
  const std::vector<Run>& runs() const { return engine_.runs; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
      case PdmHeight: return 4000;
      case PdmWidthMM:
      case PdmHeightMM: return 1000;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
      default: return 1;
    }
  }

 private:
  mutable RunRecorder engine_;
};

bool HasDigit(const QString& text) {
  for (QChar c : text)
    if (c.isDigit()) return true;
  return false;
}

// Of the runs on one line, the sign's side of the number nearest it: true
// where the number is on its right. Empty where the run holds both, or no
// number stands on its line.
std::optional<bool> NumberOnTheRight(const Run& sign, const std::vector<Run>& runs) {
  const Run* nearest = nullptr;
  double nearest_gap = 0;
  for (const Run& run : runs) {
    if (&run == &sign || std::abs(run.baseline - sign.baseline) > 1 || !HasDigit(run.text)) continue;
    const double gap = run.left >= sign.right ? run.left - sign.right : sign.left - run.right;
    if (nearest == nullptr || gap < nearest_gap) {
      nearest = &run;
      nearest_gap = gap;
    }
  }
  if (nearest == nullptr) return std::nullopt;
  return nearest->left >= sign.left;
}

// 18 December 2026: the first payment is on 1 January 2027.
constexpr veltrane::Date kToday{2026, 12, 18};

}  // namespace

class MoneyOrderTest : public QObject {
  Q_OBJECT

 private slots:
  void signKeepsItsSide_data();
  void signKeepsItsSide();
};

void MoneyOrderTest::signKeepsItsSide_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("sign");
  QTest::addColumn<bool>(
      "in_pdf");  // whether pdftotext gives the sign as written (not in Arabic's shaped forms)
  QTest::newRow("he_IL") << "he_IL" << QStringLiteral("\u20AA") << true;
  QTest::newRow("ar_EG") << "ar_EG" << QStringLiteral("\u062C.\u0645.") << false;
}

void MoneyOrderTest::signKeepsItsSide() {
  QFETCH(QString, locale);
  QFETCH(QString, sign);
  QFETCH(bool, in_pdf);
  const Locale in_locale = Locale::FromName(locale.toStdString());
  QStringList reports;
  ScheduleWindow window(
      in_locale, [&reports](QWidget&, const QString& message) { reports.append(message); }, kToday);
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.ShowScheduleOf(veltrane::ReadLoanTerms("100000", "6", "30", in_locale));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // Extras, so that the table has its Extra column and the summary its two.
  QTest::keyClicks(veltrane::ui::testing::PlanOf(window).Field(PlanField::kMonthlyAmount),
                   QStringLiteral("200"));
  QVERIFY(veltrane::ui::testing::PlanShownCurrent(window));

  // The window: the table's cells and the summary's values.
  // Drawn as on the screen, where a widget's painter lays text out in the
  // widget's direction (a painter of its own would take each text's).
  RecordingDevice device;
  {
    QPainter painter(&device);
    painter.setLayoutDirection(window.layoutDirection());
    window.render(&painter);
  }
  int signs = 0;
  for (const Run& run : device.runs()) {
    if (!run.text.contains(sign)) continue;
    QVERIFY2(!HasDigit(run.text), qPrintable("the sign is drawn in one run with its number: " + run.text));
    const std::optional<bool> right = NumberOnTheRight(run, device.runs());
    if (!right) continue;
    ++signs;
    QVERIFY2(
        *right,
        qPrintable(
            QStringLiteral("the sign stands right of its number at %1,%2").arg(run.left).arg(run.baseline)));
  }
  // The summary's figures and a screenful of rows, each with its sign.
  QVERIFY2(signs > 20, qPrintable(QString::number(signs)));

  QVERIFY(reports.isEmpty());
  if (!in_pdf) return;

  // The PDF: each word that holds the sign, and the number nearest it on its line.
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("plan.pdf"));
  QVERIFY(window.SavePdfTo(pdf));
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
  QVERIFY(pdftotext.waitForFinished(60000));
  const QString boxes = QString::fromUtf8(pdftotext.readAllStandardOutput());
  std::vector<Run> words;
  static const QRegularExpression word_box(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  for (auto match = word_box.globalMatch(boxes); match.hasNext();) {
    const QRegularExpressionMatch word = match.next();
    words.push_back({word.captured(4), word.captured(1).toDouble(), word.captured(2).toDouble(),
                     word.captured(3).toDouble()});
  }
  int pdf_signs = 0;
  for (const Run& word : words) {
    if (!word.text.contains(sign)) continue;
    QVERIFY2(!HasDigit(word.text), qPrintable("in the PDF the sign is run into its number: " + word.text));
    const std::optional<bool> right = NumberOnTheRight(word, words);
    if (!right) continue;
    ++pdf_signs;
    QVERIFY2(*right, qPrintable(QStringLiteral("in the PDF the sign stands right of its number at %1,%2")
                                    .arg(word.left)
                                    .arg(word.baseline)));
  }
  QVERIFY2(pdf_signs > 20, qPrintable(QString::number(pdf_signs) + "\n" + boxes.left(3000)));
  QVERIFY(reports.isEmpty());
}

QTEST_MAIN(MoneyOrderTest)
#include "money_order_test.moc"
