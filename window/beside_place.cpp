#include "window/beside_place.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace veltrane::ui {
namespace {

// `place` moved back inside `area` where it sticks out, its top-left corner
// kept inside where it is larger.
QRect Inside(QRect place, const QRect& area) {
  place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() + 1 - place.width())));
  place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() + 1 - place.height())));
  return place;
}

std::int64_t Area(const QRect& rect) {
  return rect.isEmpty() ? 0 : std::int64_t{rect.width()} * rect.height();
}

}  // namespace

QPoint BesidePlace(const QRect& first, const QSize& second, const QRect& available) {
  // Right, left, below, above; beside it, the tops or the left edges line up.
  const std::array<QRect, 4> beside{
      QRect(QPoint(first.right() + 1, first.top()), second),
      QRect(QPoint(first.left() - second.width(), first.top()), second),
      QRect(QPoint(first.left(), first.bottom() + 1), second),
      QRect(QPoint(first.left(), first.top() - second.height()), second),
  };
  for (const QRect& place : beside) {
    if (available.contains(place)) return place.topLeft();
  }
  QRect best = Inside(beside[0], available);
  for (const QRect& place : beside) {
    const QRect inside = Inside(place, available);
    if (Area(inside.intersected(first)) < Area(best.intersected(first))) best = inside;
  }
  return best.topLeft();
}

}  // namespace veltrane::ui
