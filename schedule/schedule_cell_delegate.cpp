#include "schedule/schedule_cell_delegate.h"

#include <algorithm>

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "calc/messages.h"

namespace veltrane::ui {
namespace {

// Whether `text` reads the same set apart or not in a left-to-right row: it
// holds no right-to-left letter, Arabic digit or direction control, only
// left-to-right letters, digits, their signs and separators, spaces and
// other neutral marks.
bool ReadsTheSameUnisolated(const QString& text) {
  return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
    switch (c.direction()) {
      case QChar::DirL:
      case QChar::DirEN:
      case QChar::DirES:
      case QChar::DirET:
      case QChar::DirCS:
      case QChar::DirWS:
      case QChar::DirON:
      case QChar::DirNSM: return true;
      default: return false;
    }
  });
}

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
  // Isolated (calc/messages.h): a money text of a right-to-left locale then
  // reads in its own direction, as it does in the summary and the PDF, not
  // in the table's. A text that reads the same without is drawn without: the
  // isolates nearly double what drawing a cell's text costs, and the cells
  // are the most of the window's first frame.
  QString text = index.data(Qt::DisplayRole).toString();
  if (option.direction == Qt::RightToLeft || !ReadsTheSameUnisolated(text))
    text = QString::fromStdString(Isolated(text.toStdString()));
  painter->drawText(option.rect.adjusted(margin, 0, -margin, 0), Qt::AlignRight | Qt::AlignVCenter, text);
  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.backgroundColor = palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
  }
}

}  // namespace veltrane::ui
