// A push button that is at least its designed size and grows to show its whole
// caption, about the designed centre, without leaving the room it is given.
// Return and Enter press it while it has the focus, as Space does, without
// making it a default button: keys typed elsewhere in the window never reach it.
#pragma once

#include <QPushButton>
#include <QRect>

namespace veltrane::ui {

class FittedButton final : public QPushButton {
  Q_OBJECT

 public:
  // Placed by Place().
  FittedButton(const QString& caption, QWidget* parent);

  // `designed` and `room` in device-independent pixels of the parent.
  void Place(QRect designed, QRect room);

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FitToCaption();

  QRect designed_;
  QRect room_;
};

}  // namespace veltrane::ui
