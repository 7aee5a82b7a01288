// Keeps the shown payment from passing for the answer to entries it was not
// computed from. Once an entry is edited after a computation, or a computation
// fails, the payment still shown is marked as not current: drawn faded and
// struck through (accessibility/stale_mark_colour.h), described to screen readers as
// computed for the previous entries, amount and all, and, when an edit makes
// it so, announced. The next payment shown is current again. The text itself
// stays, so that it can still be read and copied.
#pragma once

#include <initializer_list>

#include <QObject>
#include <QString>

class QLineEdit;

namespace veltrane::ui {

class ScreenReaderAnnouncer;
class PaymentLabel;

class StalePaymentMark final : public QObject {
  Q_OBJECT

 public:
  // Watches `entries` for edits; `label` and `announcer` must outlive it.
  StalePaymentMark(PaymentLabel& label, ScreenReaderAnnouncer& announcer,
                   std::initializer_list<QLineEdit*> entries, QObject* parent);

  // The label has just shown a payment computed from the entries as they are.
  void PaymentShown();
  // A computation failed; the report of it tells the user why, so the marking
  // is not announced again.
  void ComputationFailed();

  // What screen readers are told of `payment` once it is not current:
  // "$599.55 was computed for the previous entries."
  static QString NotCurrentText(const QString& payment);

 signals:
  // The payment shown has just been marked as not current.
  void MarkedNotCurrent();

 private:
  void EntryEdited();
  void MarkNotCurrent();

  PaymentLabel& label_;
  ScreenReaderAnnouncer& announcer_;
  bool current_ = false;  // the label shows a payment for the entries as they are
};

}  // namespace veltrane::ui
