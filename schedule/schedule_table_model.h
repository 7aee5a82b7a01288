// The schedule's rows as a table for a QTableView: Month, Year, Payment,
// Interest, Principal and Balance, the months and years as the numeric
// locale writes whole numbers, the money as the monetary locale writes it,
// right-aligned. Each cell's text is made when the view asks for it, from the
// rows the core computed once; no cell is stored.
//
//   100000 at 6 % over 30 years, en_US, row 0:  "1" "1" "$599.55" "$500.00" "$99.55" "$99,900.45"
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <QAbstractTableModel>

#include "calc/locale.h"
#include "calc/schedule.h"

namespace veltrane::ui {

class ScheduleTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kMonth, kYear, kPayment, kInterest, kPrincipal, kBalance, kColumnCount };

  ScheduleTableModel(Locale locale, QObject* parent = nullptr);

  // Shows `schedule` instead of what was shown before.
  void SetSchedule(std::shared_ptr<const PaymentSchedule> schedule);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // The text of one cell, as the view shows it.
  QString CellText(int row, int column) const;
  // A row whose text in `column` is likely the widest: the figure of the
  // greatest magnitude (the last month for Month and Year); -1 when empty.
  int WidestRow(int column) const;

 private:
  // A whole number as the locale writes it; each is made once, when first shown.
  const QString& CountCell(std::vector<QString>& made, int count) const;

  Locale locale_;
  std::shared_ptr<const PaymentSchedule> schedule_;
  mutable std::vector<QString> month_texts_;
  mutable std::vector<QString> year_texts_;
  std::array<int, kColumnCount> widest_rows_{};  // found once, as the schedule is set
};

// The year a month falls in: months 1 to 12 are year 1.
constexpr int YearOfMonth(int month) { return (month - 1) / 12 + 1; }

}  // namespace veltrane::ui
