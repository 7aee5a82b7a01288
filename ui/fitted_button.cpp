#include "ui/fitted_button.h"

#include <algorithm>

#include <QEvent>

namespace veltrane::ui {

FittedButton::FittedButton(const QString& caption, QRect designed, QRect room, QWidget* parent)
    : QPushButton(caption, parent), designed_(designed), room_(room) {
  FitToCaption();
}

void FittedButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitToCaption();
}

void FittedButton::FitToCaption() {
  const QSize wanted = sizeHint();
  const int width = std::min(std::max(designed_.width(), wanted.width()), room_.width());
  const int height = std::min(std::max(designed_.height(), wanted.height()), room_.height());
  // Centred where it was designed, then moved back inside the room.
  int left = designed_.x() + (designed_.width() - width) / 2;
  left = std::clamp(left, room_.x(), room_.x() + room_.width() - width);
  setGeometry(left, designed_.y(), width, height);
}

}  // namespace veltrane::ui
