// Where a window tells a screen reader what it has just shown: the main
// window the payment after a computation ("Monthly Payment $599.55"), or that
// the payment shown is no longer the answer to the entries; the comparison of
// offers which offer now costs the least.
//
// A screen reader speaks a change of name or description only on the focused
// object, and with Qt 6.4 it cannot: the bridge sends the object instead of
// the new text, so Orca 43 has nothing to say. What it speaks, wherever the
// focus is (the button after a mouse click, Space or Enter, or an entry), is
// a notification that is shown; inside a status bar it speaks the
// notification's name alone, without the word "notification". So the
// announcer is an invisible status bar whose one notification is shown again
// with each message. It takes no room, no focus and no mouse.
//
// Before setting the label's name or description instead, check with the
// newer Qt and Orca that the property-change event carries the new text as
// its data (tests/program/atspi_client.py --show-events prints it) and that
// Orca speaks it with the focus on the button and on an entry.
#pragma once

#include <QString>
#include <QWidget>

namespace veltrane::ui {

class PaymentAnnouncer final : public QWidget {
  Q_OBJECT

 public:
  explicit PaymentAnnouncer(QWidget* parent);

  // Has screen readers speak `message` now.
  void Announce(const QString& message);

 private:
  QWidget* notice_;
};

}  // namespace veltrane::ui
