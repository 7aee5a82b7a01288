// The label that shows the monthly payment. It centres the payment, wraps a
// payment wider than its box onto further lines (money text has no spaces to
// break at, so it may break between any two characters), grows within the room
// it is given where the lines would not fit, and lets the payment be selected
// with the mouse and copied exactly as computed.
#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

namespace veltrane::ui {

class PaymentLabel final : public QLabel {
  Q_OBJECT

 public:
  // Placed by Place().
  explicit PaymentLabel(QWidget* parent);

  // `designed` and `room` in device-independent pixels of the parent.
  void Place(QRect designed, QRect room);

  // Shows `payment` and tells screen readers that the result has changed.
  void ShowPayment(const QString& payment);
  // The payment as last shown, without the marks that let it wrap.
  const QString& payment() const { return payment_; }
  // The selected part of the payment, as it is copied.
  QString SelectedPayment() const;

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void CopySelection() const;
  // The designed box where the text fits in it; else taller, then wider about
  // the designed centre, up to the room.
  void FitToText();

  QRect designed_;
  QRect room_;
  QString payment_;
};

}  // namespace veltrane::ui
