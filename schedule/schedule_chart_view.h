// The view of the schedule's chart, and of the offers' costs: a QChartView
// that a keyboard user can reach with Tab (so that a screen reader reads the
// chart's description), and that shows it has the focus by a frame in the
// palette's highlight colour inside its edge.
#pragma once

#include <QChartView>

namespace veltrane::ui {

class ScheduleChartView final : public QChartView {
  Q_OBJECT

 public:
  explicit ScheduleChartView(QWidget* parent = nullptr);
  // Showing `chart`, which it then owns.
  ScheduleChartView(QChart* chart, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace veltrane::ui
