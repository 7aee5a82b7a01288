// A caption that sizes itself to its text and keeps one edge where the layout
// puts it, so that with a larger or wider font it grows away from the control
// it names instead of into it. Where a single line would pass its limit it
// wraps onto further lines instead.
#pragma once

#include <QLabel>

namespace veltrane::ui {

enum class AnchoredEdge { kRight, kLeft };

class CaptionLabel final : public QLabel {
  Q_OBJECT

 public:
  // Placed by Place().
  CaptionLabel(const QString& caption, AnchoredEdge edge, QWidget* parent);

  // `edge_x` is the x of the anchored edge, `limit_x` the farthest x the other
  // edge may reach and `top` the label's top, in device-independent pixels of
  // the parent.
  void Place(int edge_x, int limit_x, int top);
  // The width its caption takes on one line.
  int OneLineWidth() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void FitToCaption();

  AnchoredEdge edge_;
  int edge_x_ = 0;
  int limit_x_ = 0;
  int top_ = 0;
};

}  // namespace veltrane::ui
