#include "schedule/focusable_text_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace veltrane::ui {

FocusableTextLabel::FocusableTextLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
}

int FocusableTextLabel::TextFlags() const {
  const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
  return static_cast<int>(QStyle::visualAlignment(direction, alignment())) |
         (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
}

QSize FocusableTextLabel::sizeHint() const {
  if (hint_.isValid() && hinted_ == text()) return hint_;
  ensurePolished();
  hinted_ = text();
  // Measured unaligned within its line, as QLabel measures plain text.
  const int flags = TextFlags() & ~(Qt::AlignVCenter | Qt::AlignHCenter);
  const QRect bounds = fontMetrics().boundingRect(0, 0, 2000, 2000, flags, hinted_);
  const QMargins margins = contentsMargins();
  const int extra = 2 * margin();
  hint_ = QSize(bounds.width() + extra + margins.left() + margins.right(),
                bounds.height() + extra + margins.top() + margins.bottom())
              .expandedTo(minimumSize());
  return hint_;
}

QSize FocusableTextLabel::minimumSizeHint() const {
  QSize least = sizeHint();
  if (sizePolicy().horizontalPolicy() == QSizePolicy::Ignored) least.setWidth(-1);
  if (sizePolicy().verticalPolicy() == QSizePolicy::Ignored) least.setHeight(-1);
  return least;
}

int FocusableTextLabel::heightForWidth(int) const { return sizeHint().height(); }

void FocusableTextLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  QStyleOption option;
  option.initFrom(this);
  const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const QPalette::ColorRole role = hasFocus() ? QPalette::HighlightedText : foregroundRole();
  style()->drawItemText(&painter, room, TextFlags(), option.palette, isEnabled(), text(), role);
}

void FocusableTextLabel::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange: hint_ = QSize(); break;
    default: break;
  }
  QLabel::changeEvent(event);
}

}  // namespace veltrane::ui
