/*
 * Paints a cell straight onto the view's painter in layers that must keep their order: row colour,
 * then text, then focus frame, each over the one before. Nothing is kept between cells; all comes
 * from the option and the index.
 */
#include "schedule/schedule_cell_delegate.h"

#include <algorithm>

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "schedule/drawn_cell_text.h"

namespace veltrane::ui {
void ScheduleCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const QPalette& palette = option.palette;
  const bool selected = option.state & QStyle::State_Selected;
  // Disabled is tested first, so a disabled view looks disabled even in the active window.
  const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive;
  // Selection wins over the alternate colour; a plain row is not filled, so the view's own
  // background shows.
  if (selected) painter->fillRect(option.rect, palette.brush(group, QPalette::Highlight));
  else if (option.features & QStyleOptionViewItem::Alternate)
    painter->fillRect(option.rect, palette.brush(group, QPalette::AlternateBase));
  // A style's focus margin of 2 gives 3 pixels a side.
  const int margin =
      option.widget != nullptr
          ? option.widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1
          : 4;
  painter->setPen(palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
  painter->setFont(option.font);
  // Set apart where it could read otherwise (drawn_cell_text.h), as in the summary and the PDF.
  const QString text = DrawnCellText(index.data(Qt::DisplayRole).toString(), option.direction);
  painter->drawText(option.rect.adjusted(margin, 0, -margin, 0), Qt::AlignRight | Qt::AlignVCenter, text);
  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    // Copies just the base part, such as rectangle and state; the two option types cannot be
    // assigned directly.
    focus.QStyleOption::operator=(option);
    focus.backgroundColor = palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
  }
}

}  // namespace veltrane::ui
