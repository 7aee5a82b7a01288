// The schedule's table, a row a payment or a year: a QTableView whose columns are as wide as their
// widest cell, whose selected cells Ctrl+C copies as tab-separated text,
// one line a row, so that they paste into a spreadsheet as cells, and which
// shows a current cell whenever it has the focus, from the first.
#pragma once

#include <QModelIndexList>
#include <QString>
#include <QTableView>

class QAbstractItemModel;

namespace veltrane::ui {

class ScheduleTableModel;
class ScheduleYearsModel;

class ScheduleTableView final : public QTableView {
  Q_OBJECT

 public:
  explicit ScheduleTableView(QWidget* parent = nullptr);

  // Sizes the columns to the model's widest texts; call after the model changes.
  void FitColumns(const ScheduleTableModel& model);
  void FitColumns(const ScheduleYearsModel& model);
  // The selected cells as they are copied.
  QString SelectedCellsText() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  // A new font or style: the columns fitted again.
  void changeEvent(QEvent* event) override;
  // A new schedule in the model: the current cell goes back to the first.
  void reset() override;

 private:
  void ShowCurrentCell();
  // A column's width for its heading, on up to two lines where it `wraps`,
  // and its widest text (-1 for none).
  int ColumnWidth(const QString& heading, bool wraps, int text_width) const;
};

// The cells' display texts, tab-separated, one line a row, over the smallest
// rectangle that holds them; a cell inside it that is not listed is empty.
QString CellsAsTabSeparated(const QAbstractItemModel& model, const QModelIndexList& cells);

}  // namespace veltrane::ui
