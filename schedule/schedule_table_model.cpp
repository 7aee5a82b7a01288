#include "schedule/schedule_table_model.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "calc/currency.h"
#include "calc/terms_text.h"

namespace veltrane::ui {
namespace {

// A count's magnitude, unsigned so that the most negative count has one.
std::uint64_t Magnitude(Currency amount) {
  const std::int64_t count = amount.count();
  return count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
}

}  // namespace

ScheduleTableModel::ScheduleTableModel(Locale locale, QObject* parent)
    : QAbstractTableModel(parent), locale_(std::move(locale)) {}

void ScheduleTableModel::SetSchedule(std::shared_ptr<const PaymentSchedule> schedule) {
  beginResetModel();
  schedule_ = std::move(schedule);
  const std::size_t rows = schedule_ == nullptr ? 0 : schedule_->rows.size();
  month_texts_.assign(rows, QString());
  year_texts_.assign(rows == 0 ? 0 : static_cast<std::size_t>(YearOfMonth(static_cast<int>(rows))),
                     QString());
  // In one pass, the row of greatest magnitude in each money column; the
  // last month for Month and Year.
  widest_rows_.fill(rows == 0 ? -1 : static_cast<int>(rows) - 1);
  if (rows != 0) {
    std::array<std::uint64_t, kColumnCount> widest{};
    std::array<int, kColumnCount> at{};
    for (std::size_t i = 0; i < rows; ++i) {
      const ScheduleRow& r = schedule_->rows[i];
      const std::uint64_t figures[] = {Magnitude(r.payment), Magnitude(r.interest),
                                       Magnitude(r.principal), Magnitude(r.balance)};
      for (int k = 0; k < 4; ++k) {
        if (figures[k] > widest[kPayment + k] || i == 0) {
          widest[kPayment + k] = figures[k];
          at[kPayment + k] = static_cast<int>(i);
        }
      }
    }
    for (int column = kPayment; column <= kBalance; ++column) widest_rows_[column] = at[column];
  }
  endResetModel();
}

int ScheduleTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || schedule_ == nullptr) return 0;
  return static_cast<int>(schedule_->rows.size());
}

int ScheduleTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

const QString& ScheduleTableModel::CountCell(std::vector<QString>& made, int count) const {
  QString& text = made[static_cast<std::size_t>(count - 1)];
  if (text.isNull()) text = QString::fromStdString(CountText(count, locale_));
  return text;
}

QString ScheduleTableModel::CellText(int row, int column) const {
  const ScheduleRow& r = schedule_->rows[static_cast<std::size_t>(row)];
  const auto money = [this](Currency amount) {
    return QString::fromStdString(CurrencyText(amount, locale_));
  };
  switch (column) {
    case kMonth: return CountCell(month_texts_, r.month);
    case kYear: return CountCell(year_texts_, YearOfMonth(r.month));
    case kPayment: return money(r.payment);
    case kInterest: return money(r.interest);
    case kPrincipal: return money(r.principal);
    case kBalance: return money(r.balance);
    default: return {};
  }
}

int ScheduleTableModel::WidestRow(int column) const {
  if (column < 0 || column >= kColumnCount) return -1;
  return widest_rows_[static_cast<std::size_t>(column)];
}

QVariant ScheduleTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumnCount) return {};
  switch (role) {
    case Qt::DisplayRole: return CellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    default: return {};
  }
}

QVariant ScheduleTableModel::headerData(int section, Qt::Orientation orientation,
                                        int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
  if (role != Qt::DisplayRole) return {};
  switch (section) {
    case kMonth: return tr("Month");
    case kYear: return tr("Year");
    case kPayment: return tr("Payment");
    case kInterest: return tr("Interest");
    case kPrincipal: return tr("Principal");
    case kBalance: return tr("Balance");
    default: return {};
  }
}

}  // namespace veltrane::ui
