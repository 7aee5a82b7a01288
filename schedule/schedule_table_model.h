// The schedule's rows as a table for a QTableView: the presentation's columns
// (calc/schedule_presentation.h: Month, Year, Payment, Interest, Principal,
// Balance), in its order, each cell's text the presentation gives it,
// right-aligned. Column numbers are ScheduleColumn's. A money cell's text is
// made when the view asks for it; a month's or a year's is made once, when
// first shown.
//
//   100000 at 6 % over 30 years, en_US, row 0:  "1" "1" "$599.55" "$500.00" "$99.55" "$99,900.45"
#pragma once

#include <memory>
#include <vector>

#include <QAbstractTableModel>

#include "calc/schedule_presentation.h"

namespace veltrane::ui {

class ScheduleTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ScheduleTableModel(QObject* parent = nullptr);

  // Shows `presentation` instead of what was shown before.
  void SetPresentation(std::shared_ptr<const SchedulePresentation> presentation);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // The text of one cell, as the view shows it.
  QString CellText(int row, int column) const;
  // A row whose text in `column` is likely the widest (SchedulePresentation::WidestRow); -1 when empty.
  int WidestRow(int column) const;

 private:
  // The text of a month or a year, kept in `made` at `slot` once made.
  const QString& NumberCell(std::vector<QString>& made, std::size_t slot, int row,
                            ScheduleColumn column) const;

  std::shared_ptr<const SchedulePresentation> presentation_;
  mutable std::vector<QString> month_texts_;  // by row
  mutable std::vector<QString> year_texts_;   // by year, from 0
};

}  // namespace veltrane::ui
