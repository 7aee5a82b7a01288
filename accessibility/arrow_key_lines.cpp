#include "accessibility/arrow_key_lines.h"

#include <algorithm>

#include <QEvent>
#include <QKeyEvent>

namespace veltrane::ui {

ArrowKeyLines::ArrowKeyLines(QWidget& group) : QObject(&group), group_(group) {}

void ArrowKeyLines::PlaceInTabOrder(QWidget& before, QWidget& after) {
  before_ = &before;
  after_ = &after;
  if (!lines_.empty()) MakeCurrent(current_);
}

void ArrowKeyLines::SetLines(const std::vector<QWidget*>& lines) {
  lines_.assign(lines.begin(), lines.end());
  for (QWidget* line : lines) line->installEventFilter(this);
  if (!lines_.empty()) MakeCurrent(std::min(current_, lines_.size() - 1));
}

void ArrowKeyLines::MakeCurrent(std::size_t index) {
  current_ = index;
  // The current line is the Tab stop, in the group's place; the others
  // take the focus from the mouse.
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (!lines_[i].isNull()) lines_[i]->setFocusPolicy(i == current_ ? Qt::StrongFocus : Qt::ClickFocus);
  QWidget* line = lines_[current_];
  if (line == nullptr) return;
  // (Not the group's focus proxy: Qt 6.4's Tab would then stop at the group
  // too, wherever it is in the tab order.)
  if (before_ != nullptr && after_ != nullptr) {
    QWidget::setTabOrder(before_, line);
    QWidget::setTabOrder(line, after_);
  }
}

bool ArrowKeyLines::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // A line clicked becomes the current one.
    for (std::size_t i = 0; i < lines_.size(); ++i)
      if (lines_[i] == watched && i != current_) MakeCurrent(i);
    return false;
  }
  if (event->type() != QEvent::KeyPress || lines_.empty()) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  std::size_t next = current_;
  switch (key->key()) {
    case Qt::Key_Up: next = current_ == 0 ? 0 : current_ - 1; break;
    case Qt::Key_Down: next = std::min(current_ + 1, lines_.size() - 1); break;
    case Qt::Key_Home: next = 0; break;
    case Qt::Key_End: next = lines_.size() - 1; break;
    default: return false;
  }
  if (next != current_ && !lines_[next].isNull()) {
    MakeCurrent(next);
    lines_[next]->setFocus(Qt::OtherFocusReason);
  }
  return true;
}

}  // namespace veltrane::ui
