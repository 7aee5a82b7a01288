#include "schedule/schedule_table_view.h"

#include <algorithm>
#include <climits>

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVector>

#include "schedule/schedule_cell_delegate.h"
#include "schedule/schedule_table_model.h"

namespace veltrane::ui {

ScheduleTableView::ScheduleTableView(QWidget* parent) : QTableView(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setAlternatingRowColors(true);
  setItemDelegate(new ScheduleCellDelegate(this));
  setWordWrap(false);
  setTabKeyNavigation(false);  // Tab leaves the table for the buttons
  verticalHeader()->hide();
  // Every row is one line high: the view never asks the model for heights.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setStretchLastSection(false);
}

void ScheduleTableView::FitColumns(const ScheduleTableModel& model) {
  const QFontMetrics metrics = fontMetrics();
  const QFontMetrics header_metrics = horizontalHeader()->fontMetrics();
  // The cell's own margin either side of the text (as the delegate draws
  // it) and a pixel more each side, no more: room for the eight columns of a
  // plan's schedule on a screen at a large font. A header's text has the
  // header's margins.
  const int padding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
  const int header_padding =
      2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 4;
  for (int column = 0; column < model.columnCount(); ++column) {
    int width = header_metrics.horizontalAdvance(model.headerData(column, Qt::Horizontal).toString()) +
                header_padding;
    for (const int row : model.RowsToMeasure(column))
      width = std::max(width, metrics.horizontalAdvance(model.CellText(row, column)) + padding);
    horizontalHeader()->resizeSection(column, width);
  }
}

void ScheduleTableView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  // The widths and the rows' height follow the font, and the margins the style.
  if (event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange) return;
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  if (const auto* shown = qobject_cast<const ScheduleTableModel*>(model())) FitColumns(*shown);
}

QString CellsAsTabSeparated(const QAbstractItemModel& model, const QModelIndexList& cells) {
  if (cells.isEmpty()) return {};
  int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
  for (const QModelIndex& cell : cells) {
    top = std::min(top, cell.row());
    bottom = std::max(bottom, cell.row());
    left = std::min(left, cell.column());
    right = std::max(right, cell.column());
  }
  const int width = right - left + 1;
  QVector<QVector<QString>> grid(bottom - top + 1, QVector<QString>(width));
  for (const QModelIndex& cell : cells)
    grid[cell.row() - top][cell.column() - left] = model.data(cell, Qt::DisplayRole).toString();
  QString text;
  for (const QVector<QString>& row : grid) {
    for (int column = 0; column < width; ++column) {
      if (column != 0) text += QLatin1Char('\t');
      text += row[column];
    }
    text += QLatin1Char('\n');
  }
  return text;
}

QString ScheduleTableView::SelectedCellsText() const {
  if (model() == nullptr || selectionModel() == nullptr) return {};
  return CellsAsTabSeparated(*model(), selectionModel()->selectedIndexes());
}

void ScheduleTableView::ShowCurrentCell() {
  if (model() == nullptr || selectionModel() == nullptr || currentIndex().isValid() ||
      model()->rowCount() == 0)
    return;
  // The focus mark alone: what is selected stays as it is.
  selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
}

void ScheduleTableView::focusInEvent(QFocusEvent* event) {
  // QTableView gives the focus a current cell only the first time, and not
  // when the click that brings the focus lands beside the cells.
  ShowCurrentCell();
  QTableView::focusInEvent(event);
}

void ScheduleTableView::reset() {
  QTableView::reset();
  // Once the selection model, told of the reset after the view, has cleared
  // its current cell too; and only if the view still has the focus then: a
  // current cell tells screen readers that the focus is on it.
  if (hasFocus())
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (hasFocus()) ShowCurrentCell();
        },
        Qt::QueuedConnection);
}

void ScheduleTableView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    const QString text = SelectedCellsText();
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

}  // namespace veltrane::ui
