// The label that shows the monthly payment. It centres the payment, wraps a
// payment wider than its box between its currency and its number, never
// inside the number (window/payment_breaks.h), grows within the room it is
// given where the number or the lines would not fit, shows it in a smaller
// font where even the room does not hold them, and lets the payment be
// selected with the mouse, copied and dragged out exactly as computed.
#pragma once

#include <optional>

#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>

namespace veltrane::ui {

class PaymentLabel final : public QLabel {
  Q_OBJECT

 public:
  // Shows payments as money texts; placed by Place().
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
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void CopySelection() const;
  // Drags the selected payment out, as SelectedPayment() gives it.
  void DragSelection();
  // The designed box where the text fits in it; else taller, then wider about
  // the designed centre, up to the room.
  void FitToText();
  // Sets the font the payment is drawn in, as its own choice, not the one set from outside.
  void ShowInFont(const QFont& font);

  QRect designed_;
  QRect room_;
  QString payment_;
  QFont own_font_;    // as set from outside
  QFont shown_font_;  // as drawn: own_font_, or smaller where the payment does not fit
  bool fitting_ = false;
  // Where a press on the selection was, while it may still become a drag.
  std::optional<QPoint> drag_start_;
  // Whether the present press has been dragged out: until the button is
  // released, QLabel sees no move that would drag the shown text as well.
  bool dragged_ = false;
};

}  // namespace veltrane::ui
