// The schedule's window as people meet it who do not see it as its makers
// do: through a screen reader, in a right-to-left locale, in a dark theme,
// with the keyboard alone, with entries edited since it was computed, and
// with amounts too large for plain axis labels.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <QAccessible>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QtTest>

#include "calc/schedule_presentation.h"
#include "schedule/schedule_table_view.h"
#include "schedule/schedule_window.h"
#include "tests/schedule/schedule_controls.h"
#include "tests/schedule/schedule_fixture.h"
#include "tests/window/drawn_text.h"

using veltrane::SchedulePresentation;
using veltrane::ui::ScheduleTableView;
using veltrane::ui::ScheduleWindow;
using veltrane::ui::testing::ChartDrawn;
using veltrane::ui::testing::ColourCounts;
using veltrane::ui::testing::ContrastRatio;
using veltrane::ui::testing::DarkPalette;
using veltrane::ui::testing::InkColour;
using veltrane::ui::testing::MostCommonColour;
using veltrane::ui::testing::TooltipShownOver;
using veltrane::ui::testing::Window;

namespace {

constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;
constexpr char16_t kLeftToRightMark = 0x200E;

// Why `sentence` would not read in its order where the locale's numbers and
// money run right to left; empty where it would. It must be English words
// that read left to right, with every figure set apart between U+2068 and
// U+2069, which keeps the figure from turning the sentence around, and may
// say so with a left-to-right mark.
QString WhyNotInOrder(const QString& sentence) {
  if (sentence.isRightToLeft()) return QStringLiteral("it reads right to left");
  int depth = 0, isolates = 0;
  for (const QChar c : sentence) {
    if (c == kFirstStrongIsolate) {
      ++depth;
      ++isolates;
    } else if (c == kPopDirectionalIsolate) {
      if (depth-- == 0) return QStringLiteral("an isolate ends that did not begin");
    } else if (depth == 0 && c != kLeftToRightMark && c != QLatin1Char('\n') &&
               (c.unicode() > 0x7E || c.isDigit())) {
      return QStringLiteral("“%1” (U+%2) stands outside an isolate")
          .arg(c)
          .arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
  }
  if (depth != 0) return QStringLiteral("an isolate does not end");
  if (isolates == 0) return QStringLiteral("no figure is isolated");
  return {};
}

// Where `widget`'s ink ends on the right, in `window`'s coordinates.
int RightInkEdge(QWidget* widget, QWidget* window) {
  const QImage image = widget->grab().toImage();
  const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
  for (int x = image.width() - 1; x >= 0; --x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixel(x, y) != background) return widget->mapTo(window, QPoint(x, 0)).x();
  return -1;
}

// Where `widget`'s ink starts on the left, in its own coordinates.
int LeftInkEdge(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixel(x, y) != background) return x;
  return image.width();
}

// The value labels of the summary: those that a caption is the buddy of.
QList<QLabel*> SummaryValues(ScheduleWindow& schedule) {
  QList<QLabel*> values;
  for (QLabel* caption : schedule.findChildren<QLabel*>())
    if (auto* value = qobject_cast<QLabel*>(caption->buddy())) values.append(value);
  return values;
}

// The two money axes, the balance's on the left and the bars' on the right.
std::pair<QValueAxis*, QValueAxis*> MoneyAxes(QChart& chart) {
  QValueAxis* left = nullptr;
  QValueAxis* right = nullptr;
  for (QAbstractAxis* axis : chart.axes(Qt::Vertical)) {
    auto* values = qobject_cast<QValueAxis*>(axis);
    if (values == nullptr) continue;
    (axis->alignment() == Qt::AlignLeft ? left : right) = values;
  }
  return {left, right};
}

// Whether `step` is round: 1, 2, 2.5 or 5 times a power of ten.
bool IsRoundStep(double step) {
  if (!(step > 0)) return false;
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-12));
  for (const double round : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (std::abs(mantissa - round) < 1e-9 * round) return true;
  return false;
}

// The chart of an open schedule, once drawn.
QChartView* ShownChart(ScheduleWindow& schedule) {
  if (!QTest::qWaitFor([&] { return ChartDrawn(schedule); })) return nullptr;
  auto* view = schedule.findChild<QChartView*>(QStringLiteral("chart"));
  return view != nullptr && view->chart() != nullptr ? view : nullptr;
}

// How many pixels of `image` within `width` of its edge are `colour`.
int EdgePixelsOf(const QImage& image, QColor colour, int width) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const bool edge = x < width || y < width || x >= image.width() - width || y >= image.height() - width;
      if (edge && QColor(image.pixel(x, y)) == colour) ++count;
    }
  return count;
}

}  // namespace

class ScheduleAccessTest : public QObject {
  Q_OBJECT

 private slots:
  void screenReadersMeetAFrameItsHeadingAndItsValues();
  void sentencesKeepTheirOrderRightToLeft_data();
  void sentencesKeepTheirOrderRightToLeft();
  void scheduleOfEditedEntriesIsMarked();
  void chartFollowsThePalette_data();
  void chartFollowsThePalette();
  void axesShareOneGridAtRoundValues_data();
  void axesShareOneGridAtRoundValues();
  void largeAmountsAreNotCut();
  void showsWhatHasTheFocus_data();
  void showsWhatHasTheFocus();
  void tableShowsACurrentCellWithTheFocus();
};

void ScheduleAccessTest::screenReadersMeetAFrameItsHeadingAndItsValues() {
  Window window("en_US");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  // A frame named by its title, as the main window is.
  QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(schedule);
  QCOMPARE(frame->role(), QAccessible::Window);
  QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Payment Schedule – Veltrane"));

  // The heading is a stop for Tab, and reads as the terms.
  auto* heading = schedule->findChild<QLabel*>(QStringLiteral("heading"));
  QVERIFY(heading->focusPolicy() & Qt::TabFocus);
  QVERIFY2(QAccessible::queryAccessibleInterface(heading)
               ->text(QAccessible::Name)
               .contains(QStringLiteral("$100,000.00")),
           "the heading does not read as the terms");

  // Each value reads as itself, labelled by its caption: "Loan amount, $100,000.00".
  const QList<QLabel*> values = SummaryValues(*schedule);
  // With the first payment and the payoff date; the sample's last payment differs from the others.
  QCOMPARE(values.size(), 9);
  QStringList read;
  for (QLabel* caption : schedule->findChildren<QLabel*>()) {
    auto* value = qobject_cast<QLabel*>(caption->buddy());
    if (value == nullptr) continue;
    QAccessibleInterface* value_iface = QAccessible::queryAccessibleInterface(value);
    QAccessibleInterface* caption_iface = QAccessible::queryAccessibleInterface(caption);
    QCOMPARE(value_iface->text(QAccessible::Name), value->text());
    bool labelled = false;
    for (const auto& [other, relation] : value_iface->relations(QAccessible::Label))
      labelled = labelled || other == caption_iface;
    QVERIFY2(labelled, qPrintable(caption->text() + " does not label its value"));
    read.append(caption_iface->text(QAccessible::Name) + ": " + value_iface->text(QAccessible::Name));
  }
  for (const char* line : {"Loan amount: $100,000.00", "Annual rate: 6%", "Monthly payment: $599.55",
                           "Payments: 360", "Total paid: $215,838.45", "Total interest: $115,838.45"})
    QVERIFY2(read.contains(QString::fromUtf8(line)), qPrintable(read.join(" | ")));
}

void ScheduleAccessTest::sentencesKeepTheirOrderRightToLeft_data() {
  QTest::addColumn<QString>("locale");
  QTest::newRow("ar_EG") << "ar_EG";
  QTest::newRow("he_IL") << "he_IL";
}

void ScheduleAccessTest::sentencesKeepTheirOrderRightToLeft() {
  QFETCH(QString, locale);
  Window window(locale.toLatin1().constData());
  QVERIFY2(!window.payment->payment().isEmpty(), "the sample gave no payment");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QChartView* chart = ShownChart(*schedule);
  QVERIFY(chart != nullptr);
  const QString heading = schedule->findChild<QLabel*>(QStringLiteral("heading"))->text();
  const QStringList sentences{
      heading,
      TooltipShownOver(window.payment).section(QLatin1Char('\n'), 0, 0),
      chart->accessibleDescription(),
      // What the PDF writes under its title.
      QString::fromStdString(SchedulePresentation(std::make_shared<const veltrane::PaymentSchedule>(
                                                      window.CoreSchedule(*schedule)),
                                                  window.locale)
                                 .Heading()),
  };
  for (const QString& sentence : sentences) {
    QVERIFY2(!sentence.isEmpty(), "a sentence is empty");
    const QString why = WhyNotInOrder(sentence);
    QVERIFY2(why.isEmpty(), qPrintable(why + ": " + sentence));
  }

  // The heading is drawn as it reads, from the left edge.
  auto* heading_label = schedule->findChild<QLabel*>(QStringLiteral("heading"));
  QVERIFY2(
      LeftInkEdge(heading_label) <= heading_label->fontMetrics().height(),
      qPrintable(
          QStringLiteral("the heading starts %1 pixels from its left edge").arg(LeftInkEdge(heading_label))));

  // The summary's values all end at the same edge, whichever way each runs:
  // within the glyphs' own margins, a fraction of the line's height.
  const QList<QLabel*> values = SummaryValues(*schedule);
  QVERIFY(values.size() >= 6);
  const int edge = RightInkEdge(values.first(), schedule);
  const int margin = values.first()->fontMetrics().height() / 4;
  for (QLabel* value : values)
    QVERIFY2(std::abs(RightInkEdge(value, schedule) - edge) <= margin,
             qPrintable(QStringLiteral("%1 ends at %2, the first value at %3")
                            .arg(value->text())
                            .arg(RightInkEdge(value, schedule))
                            .arg(edge)));
}

void ScheduleAccessTest::scheduleOfEditedEntriesIsMarked() {
  Window window("en_US");
  const QString not_current = QStringLiteral("This schedule was computed for the previous entries.");
  const auto described = [](QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
  };
  // Edited after the computation, then Ctrl+D: the schedule of the entries before.
  window.rate->setText(QStringLiteral("7"));
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  auto* heading = schedule->findChild<QLabel*>(QStringLiteral("heading"));
  QVERIFY(heading->text().contains(QStringLiteral("6%")));
  const QColor background = schedule->palette().color(QPalette::Window);
  const auto check_marked = [&](bool marked) {
    QCOMPARE(heading->font().strikeOut(), marked);
    QCOMPARE(described(schedule), marked ? not_current : QString());
    QCOMPARE(described(heading), marked ? not_current : QString());
    const QColor ink = InkColour(heading);
    QVERIFY2(ContrastRatio(ink, background) >= 4.5, qPrintable(ink.name() + " on " + background.name()));
    QCOMPARE(ink != schedule->palette().color(QPalette::WindowText), marked);
  };
  check_marked(true);

  // Computed: current again; edited while open: marked again.
  window.Compute(QStringLiteral("100000"), QStringLiteral("7"), QStringLiteral("30"));
  check_marked(false);
  window.amount->setText(QStringLiteral("200000"));
  check_marked(true);
}

void ScheduleAccessTest::chartFollowsThePalette_data() {
  QTest::addColumn<bool>("dark");
  QTest::newRow("light palette") << false;
  QTest::newRow("dark palette") << true;
}

void ScheduleAccessTest::chartFollowsThePalette() {
  QFETCH(bool, dark);
  const QPalette before = QApplication::palette();
  if (dark) QApplication::setPalette(DarkPalette());
  {
    Window window("en_US");
    ScheduleWindow* schedule = window.OpenSchedule();
    QVERIFY(schedule != nullptr);
    QChartView* chart = ShownChart(*schedule);
    QVERIFY(chart != nullptr);
    const QPalette palette = schedule->palette();
    // Most of the chart is its background: the palette's base, not white.
    QCOMPARE(QColor(MostCommonColour(ColourCounts(chart->grab().toImage()))), palette.color(QPalette::Base));
    // Its words are the palette's text; enough contrast for them to read.
    for (QAbstractAxis* axis : chart->chart()->axes()) {
      if (!axis->isVisible()) continue;
      QCOMPARE(axis->labelsBrush().color(), palette.color(QPalette::Text));
      QCOMPARE(axis->titleBrush().color(), palette.color(QPalette::Text));
    }
    QVERIFY(ContrastRatio(palette.color(QPalette::Text), palette.color(QPalette::Base)) >= 4.5);
  }
  QApplication::setPalette(before);
}

void ScheduleAccessTest::axesShareOneGridAtRoundValues_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("amount");
  QTest::addColumn<QString>("rate");
  QTest::addColumn<QString>("years");
  QTest::newRow("the sample") << "en_US"
                              << "100000"
                              << "6"
                              << "30";
  QTest::newRow("one year") << "en_US"
                            << "1000"
                            << "6"
                            << "1";
  QTest::newRow("repaid early, without interest") << "en_US"
                                                  << "5.40"
                                                  << "0"
                                                  << "30";
  QTest::newRow("negative interest") << "en_US"
                                     << "100000"
                                     << "-0.06"
                                     << "30";
  QTest::newRow("a negative loan") << "en_US"
                                   << "-5000"
                                   << "6"
                                   << "10";
  QTest::newRow("Rp 1,500,000,000") << "id_ID"
                                    << "1.500.000.000"
                                    << "6"
                                    << "30";
}

void ScheduleAccessTest::axesShareOneGridAtRoundValues() {
  QFETCH(QString, locale);
  QFETCH(QString, amount);
  QFETCH(QString, rate);
  QFETCH(QString, years);
  Window window(locale.toLatin1().constData(), amount);
  window.Compute(amount, rate, years);
  QVERIFY2(window.reporter.messages.empty(),
           qPrintable(QStringList(window.reporter.messages.begin(), window.reporter.messages.end())
                          .join(QLatin1Char(' '))));
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QChartView* view = ShownChart(*schedule);
  QVERIFY(view != nullptr);
  const auto [left, right] = MoneyAxes(*view->chart());
  QVERIFY(left != nullptr && right != nullptr);
  // One grid: the right axis's ticks fall on the left one's grid lines.
  QCOMPARE(right->tickCount(), left->tickCount());
  QVERIFY(left->tickCount() >= 3);
  for (QValueAxis* axis : {left, right}) {
    const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
    QVERIFY2(IsRoundStep(step), qPrintable(QStringLiteral("a step of %1").arg(step, 0, 'g', 17)));
    const double first = axis->min() / step;
    QVERIFY2(std::abs(first - std::round(first)) < 1e-9, qPrintable(QString::number(axis->min())));
  }
  // Each series lies inside its axis.
  for (QAbstractSeries* series : view->chart()->series()) {
    double low = 0, high = 0;
    if (auto* line = qobject_cast<QLineSeries*>(series)) {
      for (const QPointF& point : line->points()) {
        low = std::min(low, point.y());
        high = std::max(high, point.y());
      }
      QVERIFY(low >= left->min() && high <= left->max());
    } else if (auto* bars = qobject_cast<QStackedBarSeries*>(series)) {
      for (int i = 0; i < bars->barSets().first()->count(); ++i) {
        double plus = 0, minus = 0;
        for (QBarSet* set : bars->barSets()) (set->at(i) > 0 ? plus : minus) += set->at(i);
        low = std::min(low, minus);
        high = std::max(high, plus);
      }
      QVERIFY(low >= right->min() - 1e-9 && high <= right->max() + 1e-9);
    }
  }
}

void ScheduleAccessTest::largeAmountsAreNotCut() {
  Window window("id_ID", QStringLiteral("1.500.000.000"));
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QChartView* view = ShownChart(*schedule);
  QVERIFY(view != nullptr);
  view->chart()->resize(view->viewport()->size());
  QApplication::processEvents();
  QStringList texts;
  for (QGraphicsItem* item : view->scene()->items()) {
    if (!item->isVisible()) continue;
    if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) texts.append(text->toPlainText());
    if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) texts.append(text->text());
  }
  QVERIFY(!texts.isEmpty());
  for (const QString& text : texts)
    QVERIFY2(!text.contains(QChar(0x2026)) && !text.contains(QStringLiteral("...")),
             qPrintable(QStringLiteral("cut: “%1” among %2").arg(text, texts.join(QStringLiteral(" | ")))));
  // The amounts in millions, which the chart says.
  QVERIFY2(texts.join(QLatin1Char(' ')).contains(QStringLiteral("millions of IDR")),
           qPrintable(texts.join(QStringLiteral(" | "))));
}

void ScheduleAccessTest::showsWhatHasTheFocus_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("the chart") << "chart";
  QTest::newRow("the heading") << "heading";
}

void ScheduleAccessTest::showsWhatHasTheFocus() {
  QFETCH(QString, name);
  Window window("en_US");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QVERIFY(QTest::qWaitForWindowActive(schedule));
  QVERIFY(ShownChart(*schedule) != nullptr);
  auto* widget = schedule->findChild<QWidget*>(name);
  QVERIFY(widget != nullptr);
  const QColor highlight = widget->palette().color(QPalette::Active, QPalette::Highlight);
  QVERIFY(!widget->hasFocus());
  const int unfocused = EdgePixelsOf(widget->grab().toImage(), highlight, 2);
  widget->setFocus(Qt::TabFocusReason);
  QTRY_VERIFY(widget->hasFocus());
  const QImage focused = widget->grab().toImage();
  // A frame in the highlight colour all round its edge, two pixels wide.
  const int frame = 2 * 2 * (focused.width() + focused.height()) - 16;
  QVERIFY2(EdgePixelsOf(focused, highlight, 2) - unfocused >= frame * 9 / 10,
           qPrintable(QStringLiteral("%1 of %2").arg(EdgePixelsOf(focused, highlight, 2)).arg(frame)));
}

void ScheduleAccessTest::tableShowsACurrentCellWithTheFocus() {
  Window window("en_US");
  ScheduleWindow* schedule = window.OpenSchedule();
  QVERIFY(schedule != nullptr);
  QVERIFY(QTest::qWaitForWindowActive(schedule));
  auto* table = schedule->findChild<ScheduleTableView*>(QStringLiteral("table"));
  QTRY_VERIFY(table->hasFocus());
  QCOMPARE(table->currentIndex(), table->model()->index(0, 0));
  QVERIFY(table->selectionModel()->selectedIndexes().isEmpty());  // marked, not selected

  // A new schedule: the current cell went with the old rows, and a new one
  // shows, whether the table kept the focus or gets it back.
  table->setCurrentIndex(table->model()->index(5, 2));
  window.Compute(QStringLiteral("50000"), QStringLiteral("5"), QStringLiteral("15"));
  schedule->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(schedule));
  QTRY_VERIFY(table->hasFocus());
  QTRY_COMPARE(table->currentIndex(), table->model()->index(0, 0));
}

QTEST_MAIN(ScheduleAccessTest)
#include "schedule_access_test.moc"
