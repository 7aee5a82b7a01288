#include "schedule/schedule_cell_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace veltrane::ui {
namespace {

constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

}  // namespace

void ScheduleCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const QPalette& palette = option.palette;
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive;
  if (selected) painter->fillRect(option.rect, palette.brush(group, QPalette::Highlight));
  else if (option.features & QStyleOptionViewItem::Alternate)
    painter->fillRect(option.rect, palette.brush(group, QPalette::AlternateBase));
  const int margin =
      option.widget != nullptr
          ? option.widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1
          : 4;
  painter->setPen(palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
  painter->setFont(option.font);
  // Isolated, as calc/messages.h's Isolated() sets a text apart: a money
  // text of a right-to-left locale then reads in its own direction, as it
  // does in the summary and the PDF, not in the table's.
  painter->drawText(option.rect.adjusted(margin, 0, -margin, 0), Qt::AlignRight | Qt::AlignVCenter,
                    kFirstStrongIsolate + index.data(Qt::DisplayRole).toString() + kPopDirectionalIsolate);
  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.backgroundColor = palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
  }
}

}  // namespace veltrane::ui
