/*
 * Makes a chart view reachable with the Tab key and frames it while it has focus: focus changes
 * request a viewport repaint, which draws the frame over the chart.
 */
#include "schedule/schedule_chart_view.h"

#include <QPainter>
#include <QPen>

namespace veltrane::ui {
namespace {

// The focus frame's width, in device-independent pixels.
constexpr int kFocusFrameWidth = 2;

}  // namespace

ScheduleChartView::ScheduleChartView(QWidget* parent) : QChartView(parent) {
  setFocusPolicy(Qt::TabFocus);
  setRenderHint(QPainter::Antialiasing);
}

ScheduleChartView::ScheduleChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
  setFocusPolicy(Qt::TabFocus);
  setRenderHint(QPainter::Antialiasing);
}

void ScheduleChartView::paintEvent(QPaintEvent* event) {
  QChartView::paintEvent(event);
  if (!hasFocus()) return;
  // Opened after the base class has painted, or the chart would cover the frame.
  QPainter painter(viewport());
  QPen pen(palette().color(QPalette::Active, QPalette::Highlight), kFocusFrameWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // The stroke is centred on the outline: inset by 1, a width of 2 covers 0 to 2 from the edge,
  // with no half clipped.
  painter.drawRect(QRectF(viewport()->rect())
                       .adjusted(kFocusFrameWidth / 2.0, kFocusFrameWidth / 2.0, -kFocusFrameWidth / 2.0,
                                 -kFocusFrameWidth / 2.0));
}

// The viewport draws the frame; the view's own update would not repaint it.
void ScheduleChartView::focusInEvent(QFocusEvent* event) {
  QChartView::focusInEvent(event);
  viewport()->update();
}

void ScheduleChartView::focusOutEvent(QFocusEvent* event) {
  QChartView::focusOutEvent(event);
  // Repaints without the frame, which could otherwise linger.
  viewport()->update();
}

}  // namespace veltrane::ui
