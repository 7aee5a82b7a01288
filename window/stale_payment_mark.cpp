#include "window/stale_payment_mark.h"

#include <QFont>
#include <QLineEdit>
#include <QPalette>

#include "accessibility/screen_reader_announcer.h"
#include "accessibility/stale_mark_colour.h"
#include "calc/messages.h"
#include "window/payment_label.h"

namespace veltrane::ui {

StalePaymentMark::StalePaymentMark(PaymentLabel& label, ScreenReaderAnnouncer& announcer,
                                   std::initializer_list<QLineEdit*> entries, QObject* parent)
    : QObject(parent), label_(label), announcer_(announcer) {
  // textChanged, not textEdited: a screen reader or a paste that sets the
  // text edits the entry as much as typing does.
  for (QLineEdit* entry : entries)
    connect(entry, &QLineEdit::textChanged, this, &StalePaymentMark::EntryEdited);
}

QString StalePaymentMark::NotCurrentText(const QString& payment) {
  // The amount is isolated, and the sentence marked as left to right (U+200E),
  // so that a right-to-left amount leaves the sentence in its order.
  return QChar(0x200E) + tr("%1 was computed for the previous entries.")
                             .arg(QString::fromStdString(Isolated(payment.toStdString())));
}

void StalePaymentMark::PaymentShown() {
  if (current_) return;  // the same entries computed again: nothing marked to undo
  current_ = true;
  // Back to the colours and the font the window gives it.
  label_.setPalette(QPalette());
  QFont font = label_.font();
  font.setStrikeOut(false);
  label_.setFont(font);
  if (!label_.accessibleDescription().isEmpty()) label_.setAccessibleDescription(QString());
}

void StalePaymentMark::ComputationFailed() {
  if (label_.payment().isEmpty()) return;  // nothing shown that could pass for an answer
  MarkNotCurrent();
}

void StalePaymentMark::EntryEdited() {
  if (!current_) return;  // already marked, or nothing computed yet
  MarkNotCurrent();
  announcer_.Announce(NotCurrentText(label_.payment()));
}

void StalePaymentMark::MarkNotCurrent() {
  current_ = false;
  // Faded from the window's own colours, not from the label's, which may be
  // faded already.
  QPalette palette = label_.palette();
  const QColor faded = StaleMarkColour(label_.parentWidget()->palette());
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::WindowText, faded);
  label_.setPalette(palette);
  QFont font = label_.font();
  font.setStrikeOut(true);
  label_.setFont(font);
  label_.setAccessibleDescription(NotCurrentText(label_.payment()));
  emit MarkedNotCurrent();
}

}  // namespace veltrane::ui
