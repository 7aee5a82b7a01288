#include "window/fitted_button.h"

#include <QEvent>
#include <QKeyEvent>

#include "window/layout_scale.h"

namespace veltrane::ui {

FittedButton::FittedButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void FittedButton::Place(QRect designed, QRect room) {
  designed_ = designed;
  room_ = room;
  FitToCaption();
}

void FittedButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitToCaption();
}

void FittedButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // The keypad's Enter comes with the keypad modifier; any other modifier
  // makes it another shortcut, which is not ours.
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    // One press a key stroke, as Space gives: a held key does not repeat it.
    if (!event->isAutoRepeat()) click();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void FittedButton::FitToCaption() {
  setGeometry(InLayoutDirection(*this, GrownPlace(designed_, room_, sizeHint())));
}

}  // namespace veltrane::ui
