// Draws the schedule's cells: one line of text each, right-aligned, on the
// view's row colours, with the selection and the focus as the style draws
// them. It does the least that a figure needs, because the table is the bulk
// of the schedule window's first frame.
#pragma once

#include <QStyledItemDelegate>

namespace veltrane::ui {

class ScheduleCellDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace veltrane::ui
