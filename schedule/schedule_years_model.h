// The schedule's years as a table for a QTableView: Year, Payments,
// Interest, Principal, Extra (only where some payment has one) and Balance
// at the year's end, then the home costs' columns (each the year's sum)
// where some cost is set, by calendar year or by loan year, each cell's text the
// schedule's presentation gives it (calc/schedule_presentation.h),
// right-aligned. The years are summed when the schedule is set; a cell's
// text is made when the view asks for it.
//
//   100000 at 6 % over 30 years from 2027-01-01, en_US, by calendar year, row 0:
//     "2027" "12" "$5,966.60" "$1,228.00" "$98,772.00"
#pragma once

#include <memory>
#include <vector>

#include <QAbstractTableModel>

#include "calc/home_cost_presentation.h"
#include "calc/schedule_presentation.h"

namespace veltrane::ui {

class ScheduleYearsModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ScheduleYearsModel(QObject* parent = nullptr);

  // Shows `presentation`'s years by `grouping` instead of what was shown
  // before, with `home_costs`' where given (of the same schedule).
  void SetPresentation(std::shared_ptr<const SchedulePresentation> presentation, YearGrouping grouping,
                       std::shared_ptr<const HomeCostPresentation> home_costs = nullptr);
  YearGrouping grouping() const { return grouping_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The text of one cell, as the view shows it.
  QString CellText(int row, int column) const;
  // A row whose text in `column` is likely the widest: the figure of the
  // greatest magnitude, the last year; -1 when empty.
  int WidestRow(int column) const;

 private:
  YearColumn ColumnAt(int column) const { return columns_[static_cast<std::size_t>(column)]; }
  // The home costs' column at a column after the years' own, else none.
  const HomeCostColumn* CostColumn(int column) const;

  std::shared_ptr<const SchedulePresentation> presentation_;
  YearGrouping grouping_ = YearGrouping::kCalendarYear;
  std::vector<YearRow> years_;
  std::vector<YearColumn> columns_;
  std::shared_ptr<const HomeCostPresentation> home_costs_;
  std::vector<HomeCostRow> year_costs_;
  std::vector<HomeCostColumn> cost_columns_;
};

}  // namespace veltrane::ui
