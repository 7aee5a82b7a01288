/*
 * Fits a caption between the edge and limit that Place() stores, and fits it again from those
 * values when the font or style changes.
 */
#include "window/caption_label.h"

#include <cstdlib>

#include <QEvent>

#include "window/layout_scale.h"

namespace veltrane::ui {

CaptionLabel::CaptionLabel(const QString& caption, AnchoredEdge edge, QWidget* parent)
    : QLabel(caption, parent), edge_(edge) {
  setTextFormat(Qt::PlainText);
  setFocusPolicy(Qt::NoFocus);
  setAlignment((edge == AnchoredEdge::kRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
}

void CaptionLabel::Place(int edge_x, int limit_x, int top) {
  edge_x_ = edge_x;
  limit_x_ = limit_x;
  top_ = top;
  FitToCaption();
}

int CaptionLabel::OneLineWidth() const {
  const QMargins margins = contentsMargins();
  // Measured from the font, because sizeHint() would follow the wrapping while the caption is
  // wrapped.
  return fontMetrics().size(0, text()).width() + 2 * margin() + margins.left() + margins.right();
}

void CaptionLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitToCaption();
}

void CaptionLabel::FitToCaption() {
  // An earlier fit may have left wrapping on, which would distort the one-line size hint.
  setWordWrap(false);
  QSize size = sizeHint();
  // The limit may lie on either side: edge 119 and limit 9 leave 110.
  const int room = std::abs(limit_x_ - edge_x_);
  if (size.width() > room) {
    setWordWrap(true);
    size = QSize(room, heightForWidth(room));
  }
  const int left = edge_ == AnchoredEdge::kRight ? edge_x_ - size.width() : edge_x_;
  setGeometry(InLayoutDirection(*this, QRect(left, top_, size.width(), size.height())));
}

}  // namespace veltrane::ui
