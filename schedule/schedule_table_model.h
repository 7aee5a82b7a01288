// The schedule's rows as a table for a QTableView: Month, Date, Year,
// Payment, Extra (only where some payment has one), Interest, Principal and
// Balance, then a column for each home cost set and Total where there are
// home costs, each cell's text the schedule's presentation gives it
// (calc/schedule_presentation.h, calc/home_cost_presentation.h), right-aligned. A money cell's text is made
// when the view asks for it; a month's or a year's is made once, when first
// shown.
//
//   100000 at 6 % over 30 years from 2027-01-01, en_US, row 0:
//     "1" "1/1/2027" "1" "$599.55" "$500.00" "$99.55" "$99,900.45"
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QAbstractTableModel>

#include "calc/home_cost_presentation.h"
#include "calc/schedule_presentation.h"

namespace veltrane::ui {

class ScheduleTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ScheduleTableModel(QObject* parent = nullptr);

  // Shows `presentation` instead of what was shown before, with the columns
  // of `home_costs` (of the same schedule) after its own where given.
  void SetPresentation(std::shared_ptr<const SchedulePresentation> presentation,
                       std::shared_ptr<const HomeCostPresentation> home_costs = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // What the model's column `column` shows; kMonth when there is no such
  // column or it is a home cost's.
  ScheduleColumn ColumnAt(int column) const;
  // The home cost a column shows, where it is one.
  std::optional<HomeCostColumn> HomeCostColumnAt(int column) const;
  // The text of one cell, as the view shows it.
  QString CellText(int row, int column) const;
  // A row whose text in `column` is likely the widest (SchedulePresentation::WidestRow); -1 when empty.
  int WidestRow(int column) const;
  // The payments a year of the schedule shown: 12 but at another frequency.
  int PaymentsInAYear() const;

 private:
  // The text of a month or a year, kept in `made` at `slot` once made.
  const QString& NumberCell(std::vector<QString>& made, std::size_t slot, int row,
                            ScheduleColumn column) const;

  std::shared_ptr<const SchedulePresentation> presentation_;
  std::shared_ptr<const HomeCostPresentation> home_costs_;
  int schedule_columns_ = 0;
  mutable std::vector<QString> month_texts_;  // by row
  mutable std::vector<QString> year_texts_;   // by year, from 0
};

}  // namespace veltrane::ui
