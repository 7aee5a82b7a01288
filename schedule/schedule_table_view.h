// The schedule's table: a QTableView whose columns are as wide as their
// widest cell, and whose selected cells Ctrl+C copies as tab-separated text,
// one line a row, so that they paste into a spreadsheet as cells.
#pragma once

#include <QModelIndexList>
#include <QString>
#include <QTableView>

class QAbstractItemModel;

namespace veltrane::ui {

class ScheduleTableModel;

class ScheduleTableView final : public QTableView {
  Q_OBJECT

 public:
  explicit ScheduleTableView(QWidget* parent = nullptr);

  // Sizes the columns to the model's widest texts; call after the model changes.
  void FitColumns(const ScheduleTableModel& model);
  // The selected cells as they are copied.
  QString SelectedCellsText() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The cells' display texts, tab-separated, one line a row, over the smallest
// rectangle that holds them; a cell inside it that is not listed is empty.
QString CellsAsTabSeparated(const QAbstractItemModel& model, const QModelIndexList& cells);

}  // namespace veltrane::ui
