// The floors' library: the bare window, and the window whose table is a
// QStandardItemModel of the schedule's texts (floor_windows.h).
#include "bench/schedule_open/floor_windows.h"

#include <memory>

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QObject>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>

#include "calc/date.h"
#include "calc/schedule.h"
#include "calc/schedule_presentation.h"

namespace veltrane::bench {
namespace {

// A window of the schedule's size with `table` and an empty chart.
QWidget* OpenWindow(QWidget& parent, QTableView* table) {
  // Qt::Window makes this a top-level window despite its parent; FirstFrame recognises it by that
  // parent.
  auto* window = new QWidget(&parent, Qt::Window);
  // Closing must delete the window: Measure waits for its QPointer to become null before the next
  // round.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(QStringLiteral("Floor"));
  auto* layout = new QHBoxLayout(window);
  table->setParent(window);
  layout->addWidget(table);
  // Stretch 1 against the table's 0 gives the chart the spare width.
  layout->addWidget(new QChartView(new QChart, window), 1);
  window->resize(1040, 640);
  window->show();
  return window;
}

}  // namespace

// Keeps no state between calls: each opening builds its widgets afresh, and the new window owns
// them.
class FloorWindowsPlugin final : public QObject, public FloorWindows {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VELTRANE_FLOOR_WINDOWS_IID)
  Q_INTERFACES(veltrane::bench::FloorWindows)

 public:
  QWidget* OpenBare(QWidget& parent) override { return OpenWindow(parent, new QTableView); }

  QWidget* OpenStandardModel(QWidget& parent, const LoanTerms& terms, const Locale& locale) override {
    // Computed on every call, so the schedule's cost falls inside the timed opening. The items
    // below hold their own strings, so this local may go when the function returns.
    const SchedulePresentation presentation(std::make_shared<const PaymentSchedule>(ComputeSchedule(
                                                terms, locale, FirstPaymentAfter(LocalToday()))),
                                            locale);
    auto* table = new QTableView;
    // Parented to the table because setModel takes no ownership; it goes when the window does.
    auto* model = new QStandardItemModel(table);
    QStringList headings;
    for (int column = 0; column < kScheduleColumnCount; ++column)
      headings << QString::fromUtf8(SchedulePresentation::ColumnHeading(ScheduleColumn(column)));
    model->setHorizontalHeaderLabels(headings);
    for (std::size_t row = 0; row < presentation.row_count(); ++row) {
      QList<QStandardItem*> cells;
      for (int column = 0; column < kScheduleColumnCount; ++column)
        cells << new QStandardItem(
            QString::fromStdString(presentation.CellText(row, ScheduleColumn(column))));
      model->appendRow(cells);
    }
    // Attached only once filled, so the view handles no row insertions; the column sizing needs
    // the model in place.
    table->setModel(model);
    table->resizeColumnsToContents();
    return OpenWindow(parent, table);
  }
};

}  // namespace veltrane::bench

#include "floor_windows.moc"
