/*
 * Puts the schedule's yearly figures into a right-aligned Qt table, with the home costs' columns
 * after the schedule's own. SetPresentation copies rows and columns into vectors within one model
 * reset, and the counting, text and width methods then work from those vectors. A column number
 * below columns_.size() indexes the schedule's columns; from there on, less that size, it indexes
 * cost_columns_. CostColumn makes that choice, and its callers check the range first.
 */
#include "schedule/schedule_years_model.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace veltrane::ui {
namespace {

// How far a figure is from zero, without negating the least count.
std::uint64_t MagnitudeOf(Currency figure) {
  // A count of -5 becomes 2^64 - 5 when unsigned, and 0 less that wraps round to 5; the least
  // int64 gives 2^63 the same way.
  const std::int64_t count = figure.count();
  return count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
}

}  // namespace

ScheduleYearsModel::ScheduleYearsModel(QObject* parent) : QAbstractTableModel(parent) {}

// A null `presentation` empties the table, and `home_costs` is then dropped too.
void ScheduleYearsModel::SetPresentation(std::shared_ptr<const SchedulePresentation> presentation,
                                         YearGrouping grouping,
                                         std::shared_ptr<const HomeCostPresentation> home_costs) {
  beginResetModel();
  presentation_ = std::move(presentation);
  grouping_ = grouping;
  years_ = presentation_ == nullptr ? std::vector<YearRow>() : presentation_->Years(grouping);
  columns_ = presentation_ == nullptr ? std::vector<YearColumn>() : presentation_->YearColumns();
  // Null here leaves both cost vectors empty below, so columnCount counts the schedule's columns
  // alone.
  home_costs_ = presentation_ == nullptr || home_costs == nullptr || !home_costs->any()
                    ? nullptr
                    : std::move(home_costs);
  cost_columns_ = home_costs_ == nullptr ? std::vector<HomeCostColumn>() : home_costs_->Columns();
  // Grouped as years_ is: CellText reads both vectors at the same row number, so their rows must
  // correspond.
  year_costs_ = home_costs_ == nullptr ? std::vector<HomeCostRow>() : home_costs_->Years(grouping);
  endResetModel();
}

const HomeCostColumn* ScheduleYearsModel::CostColumn(int column) const {
  const auto at = static_cast<std::size_t>(column);
  // With six schedule columns, column 5 gives null and column 6 gives cost_columns_[0]. The
  // pointer holds until the next SetPresentation.
  return at < columns_.size() ? nullptr : &cost_columns_[at - columns_.size()];
}

int ScheduleYearsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(years_.size());
}

int ScheduleYearsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size() + cost_columns_.size());
}

QString ScheduleYearsModel::CellText(int row, int column) const {
  // Without a presentation both counts are 0, so this return also keeps the null presentation_
  // from being used below.
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
  if (const HomeCostColumn* cost = CostColumn(column))
    return QString::fromStdString(
        home_costs_->YearCellText(year_costs_[static_cast<std::size_t>(row)], *cost));
  return QString::fromStdString(
      presentation_->YearCellText(years_[static_cast<std::size_t>(row)], ColumnAt(column), grouping_));
}

int ScheduleYearsModel::WidestRow(int column) const {
  if (column < 0 || column >= columnCount() || years_.empty()) return -1;
  if (const HomeCostColumn* cost = CostColumn(column))
    return static_cast<int>(HomeCostPresentation::WidestYear(year_costs_, *cost));
  const YearColumn shown = ColumnAt(column);
  const auto size = [shown](const YearRow& year) -> std::uint64_t {
    switch (shown) {
      case YearColumn::kYear: return 0;
      case YearColumn::kPayments: return static_cast<std::uint64_t>(year.payments);
      case YearColumn::kInterest: return MagnitudeOf(year.interest);
      case YearColumn::kPrincipal: return MagnitudeOf(year.principal);
      case YearColumn::kExtra: return MagnitudeOf(year.extra);
      case YearColumn::kBalance: break;
    }
    return MagnitudeOf(year.balance);
  };
  // The last of the largest, so the last year for the year itself.
  std::size_t widest = 0;
  // Interest of 50, 80 and 80 moves `widest` from 0 to 1 to 2, as >= lets a later equal figure
  // win.
  for (std::size_t i = 1; i < years_.size(); ++i)
    if (size(years_[i]) >= size(years_[widest])) widest = i;
  return static_cast<int>(widest);
}

QVariant ScheduleYearsModel::data(const QModelIndex& index, int role) const {
  // A valid index has no negative row or column, so the upper bounds are enough.
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  switch (role) {
    case Qt::DisplayRole: return CellText(index.row(), index.column());
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    default: return {};
  }
}

QVariant ScheduleYearsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
  if (role != Qt::DisplayRole) return {};
  const HomeCostColumn* cost = CostColumn(section);
  const std::string_view heading = cost != nullptr
                                       ? HomeCostPresentation::ColumnHeading(*cost)
                                       : SchedulePresentation::YearColumnHeading(ColumnAt(section));
  // The view carries its own length and need not end in a null byte, so the size is passed too.
  return QString::fromUtf8(heading.data(), static_cast<qsizetype>(heading.size()));
}

}  // namespace veltrane::ui
