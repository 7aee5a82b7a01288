// Lines of a group that a keyboard user reads one at a time: the group is a
// single Tab stop, at the line read last, and Up and Down (Home and End) move
// from line to line, so that a screen reader speaks each line as it is
// reached. Each line is a widget that takes the focus; the mouse gives it
// too.
#pragma once

#include <vector>

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace veltrane::ui {

class ArrowKeyLines final : public QObject {
  Q_OBJECT

 public:
  explicit ArrowKeyLines(QWidget& group);

  // The group's lines are reached in the tab order between `before` and
  // `after`, which are stops of the group's window.
  void PlaceInTabOrder(QWidget& before, QWidget& after);

  // The group's lines, in reading order, each inside the group; the line
  // current before stays so by its place where there is one.
  void SetLines(const std::vector<QWidget*>& lines);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MakeCurrent(std::size_t index);

  QWidget& group_;
  QPointer<QWidget> before_;
  QPointer<QWidget> after_;
  std::vector<QPointer<QWidget>> lines_;
  std::size_t current_ = 0;
};

}  // namespace veltrane::ui
