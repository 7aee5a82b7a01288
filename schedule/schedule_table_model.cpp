/*
 * Serves a payment schedule, and optionally its home costs, to Qt's table views. SetPresentation
 * sets all the state that the other methods read, and until it is given a schedule the table has
 * no rows or columns. Columns below schedule_columns_ come from the schedule and those from there
 * on from the home costs, a split that cells, headings and widest rows all follow. Display
 * requests pass from data() to CellText, which checks the range and picks the source.
 */
#include "schedule/schedule_table_model.h"

#include <cstddef>
#include <utility>

namespace veltrane::ui {

ScheduleTableModel::ScheduleTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int ScheduleTableModel::PaymentsInAYear() const {
  return presentation_ == nullptr ? kMonthsAYear : PaymentsAYear(presentation_->schedule().frequency);
}

void ScheduleTableModel::SetPresentation(std::shared_ptr<const SchedulePresentation> presentation,
                                         std::shared_ptr<const HomeCostPresentation> home_costs) {
  // The counts and texts below change together between the two reset calls, which make attached
  // views drop the indexes they hold into the old rows.
  beginResetModel();
  presentation_ = std::move(presentation);
  // The parameter has been moved from, so the member is tested from here on.
  home_costs_ = presentation_ == nullptr ? nullptr : std::move(home_costs);
  schedule_columns_ = presentation_ == nullptr ? 0 : static_cast<int>(presentation_->Columns().size());
  const std::size_t rows = presentation_ == nullptr ? 0 : presentation_->row_count();
  // A null string marks a text not made yet, so this also discards the old schedule's texts.
  month_texts_.assign(rows, QString());
  // One slot a year up to the last payment's: if that falls in year 30, slots 0 to 29. No rows is
  // tested first, as back() needs a row.
  year_texts_.assign(rows == 0 ? 0
                               : static_cast<std::size_t>(YearOfPayment(
                                     presentation_->schedule(), presentation_->schedule().rows.back().month)),
                     QString());
  endResetModel();
}

int ScheduleTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || presentation_ == nullptr) return 0;
  return static_cast<int>(presentation_->row_count());
}

int ScheduleTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid() || presentation_ == nullptr) return 0;
  return schedule_columns_ + (home_costs_ == nullptr ? 0 : static_cast<int>(home_costs_->Columns().size()));
}

ScheduleColumn ScheduleTableModel::ColumnAt(int column) const {
  if (column < 0 || column >= schedule_columns_) return ScheduleColumn::kMonth;
  return presentation_->Columns()[static_cast<std::size_t>(column)];
}

std::optional<HomeCostColumn> ScheduleTableModel::HomeCostColumnAt(int column) const {
  // With 7 schedule columns and 3 of home costs, column 8 is home cost 1, while 6 and 10 are none.
  // Without home costs columnCount() equals schedule_columns_, so no column gets past this test to
  // the null pointer.
  if (column < schedule_columns_ || column >= columnCount()) return std::nullopt;
  return home_costs_->Columns()[static_cast<std::size_t>(column - schedule_columns_)];
}

const QString& ScheduleTableModel::NumberCell(std::vector<QString>& made, std::size_t slot, int row,
                                              ScheduleColumn column) const {
  // The reference returned points into the vector, so it holds only until the next
  // SetPresentation; CellText returns a copy.
  QString& text = made[slot];
  if (text.isNull())
    text = QString::fromStdString(presentation_->CellText(static_cast<std::size_t>(row), column));
  return text;
}

QString ScheduleTableModel::CellText(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
  const auto at = static_cast<std::size_t>(row);
  // Asked before ColumnAt, which answers kMonth for a home cost's column too.
  if (const std::optional<HomeCostColumn> cost = HomeCostColumnAt(column))
    return QString::fromStdString(home_costs_->CellText(at, *cost));
  switch (const ScheduleColumn shown = ColumnAt(column)) {
    case ScheduleColumn::kMonth: return NumberCell(month_texts_, at, row, shown);
    case ScheduleColumn::kYear: {
      const PaymentSchedule& schedule = presentation_->schedule();
      // Payments of one year share a slot, filled by whichever is shown first; year 3 is slot 2.
      const auto year = static_cast<std::size_t>(YearOfPayment(schedule, schedule.rows[at].month) - 1);
      return NumberCell(year_texts_, year, row, shown);
    }
    default: return QString::fromStdString(presentation_->CellText(at, shown));
  }
}

int ScheduleTableModel::WidestRow(int column) const {
  // FitColumns takes -1 to mean that the heading alone sets the width.
  if (column < 0 || column >= columnCount() || rowCount() == 0) return -1;
  if (const std::optional<HomeCostColumn> cost = HomeCostColumnAt(column))
    return static_cast<int>(home_costs_->WidestRow(*cost));
  return static_cast<int>(presentation_->WidestRow(ColumnAt(column)));
}

QVariant ScheduleTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  switch (role) {
    case Qt::DisplayRole: return CellText(index.row(), index.column());
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    default: return {};
  }
}

QVariant ScheduleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  // Empty for a schedule column; it decides both the wrap flag, which FitColumns reads back to
  // size the column, and where the heading comes from.
  const std::optional<HomeCostColumn> cost = HomeCostColumnAt(section);
  // A home cost's heading, of two words or more over short figures, may
  // stand on two lines (WrappingHeaderView), so that its column is no wider
  // than its figures need.
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter) |
                               (cost ? Qt::TextWordWrap : Qt::Alignment()));
  if (role != Qt::DisplayRole) return {};
  const std::string_view heading =
      cost ? HomeCostPresentation::ColumnHeading(*cost)
           : SchedulePresentation::ColumnHeading(
                 ColumnAt(section),
                 presentation_ == nullptr ? Frequency::kMonthly : presentation_->schedule().frequency);
  // A string_view need not end in a null character, so its length is passed too.
  return QString::fromUtf8(heading.data(), static_cast<qsizetype>(heading.size()));
}

}  // namespace veltrane::ui
