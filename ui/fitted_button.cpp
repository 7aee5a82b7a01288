/*
 * Refits a button to its caption at construction and after each font or style change.
 */
#include "ui/fitted_button.h"

#include <QEvent>

#include "ui/grown_place.h"

namespace veltrane::ui {

FittedButton::FittedButton(const QString& caption, QRect designed, QRect room, QWidget* parent)
    : QPushButton(caption, parent), designed_(designed), room_(room) {
  FitToCaption();
}

void FittedButton::changeEvent(QEvent* event) {
  // The base class goes first: it drops the cached size hint that FitToCaption() reads.
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitToCaption();
}

// Starts from designed_, not the current geometry, so repeated changes don't add up.
void FittedButton::FitToCaption() { setGeometry(GrownPlace(designed_, room_, sizeHint())); }

}  // namespace veltrane::ui
