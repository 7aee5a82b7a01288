#include "window/payment_currency.h"

#include <QLineEdit>
#include <QPalette>

#include "window/payment_announcer.h"
#include "window/payment_label.h"

namespace veltrane::ui {

PaymentCurrency::PaymentCurrency(PaymentLabel& label, PaymentAnnouncer& announcer,
                                 std::initializer_list<QLineEdit*> entries, QObject* parent)
    : QObject(parent), label_(label), announcer_(announcer) {
  // textChanged, not textEdited: a screen reader or a paste that sets the
  // text edits the entry as much as typing does.
  for (QLineEdit* entry : entries)
    connect(entry, &QLineEdit::textChanged, this, &PaymentCurrency::EntryEdited);
}

QString PaymentCurrency::NotCurrentText() {
  return tr("This payment was computed for the previous entries.");
}

void PaymentCurrency::PaymentShown() {
  if (current_) return;  // the same entries computed again: nothing marked to undo
  current_ = true;
  // Back to the colours the window gives it.
  label_.setPalette(QPalette());
  if (!label_.accessibleDescription().isEmpty()) label_.setAccessibleDescription(QString());
}

void PaymentCurrency::ComputationFailed() {
  if (label_.payment().isEmpty()) return;  // nothing shown that could pass for an answer
  MarkNotCurrent();
}

void PaymentCurrency::EntryEdited() {
  if (!current_) return;  // already marked, or nothing computed yet
  MarkNotCurrent();
  announcer_.Announce(NotCurrentText());
}

void PaymentCurrency::MarkNotCurrent() {
  current_ = false;
  QPalette palette = label_.palette();
  const QColor disabled = palette.color(QPalette::Disabled, QPalette::WindowText);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::WindowText, disabled);
  label_.setPalette(palette);
  label_.setAccessibleDescription(NotCurrentText());
}

}  // namespace veltrane::ui
