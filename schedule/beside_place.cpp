#include "schedule/beside_place.h"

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

// The room to the main window's right, left, below and above it.
std::array<QRect, 4> Rooms(const QRect& main, const QRect& available) {
  return {
      QRect(QPoint(main.right() + 1, available.top()), available.bottomRight()),
      QRect(available.topLeft(), QPoint(main.left() - 1, available.bottom())),
      QRect(QPoint(available.left(), main.bottom() + 1), available.bottomRight()),
      QRect(available.topLeft(), QPoint(available.right(), main.top() - 1)),
  };
}

bool Holds(const QRect& room, const QSize& least) {
  return room.width() >= least.width() && room.height() >= least.height();
}

}  // namespace

bool HasRoomBeside(const QRect& main, const QSize& least, const QRect& available) {
  const std::array<QRect, 4> rooms = Rooms(main, available);
  return std::any_of(rooms.begin(), rooms.end(), [&](const QRect& room) { return Holds(room, least); });
}

QRect BesidePlace(const QRect& main, const QSize& least, const QSize& wanted, const QRect& available) {
  const QSize size = wanted.boundedTo(available.size()).expandedTo(least);
  // Right, left, below, above: the room there, and the place against the main
  // window's edge, level with its top or its left edge.
  const std::array<QRect, 4> rooms = Rooms(main, available);
  const std::array<QRect, 4> beside{
      QRect(QPoint(main.right() + 1, main.top()), size),
      QRect(QPoint(main.left() - size.width(), main.top()), size),
      QRect(QPoint(main.left(), main.bottom() + 1), size),
      QRect(QPoint(main.left(), main.top() - size.height()), size),
  };
  for (std::size_t side = 0; side < rooms.size(); ++side) {
    const QRect& room = rooms[side];
    if (!Holds(room, least)) continue;
    QRect place = beside[side];
    place.setSize(size.boundedTo(room.size()));
    if (side == 1) place.moveRight(room.right());
    if (side == 3) place.moveBottom(room.bottom());
    return Inside(place, room);
  }
  // Nowhere whole: where it covers the least of the main window.
  QRect best = Inside(beside[0], available);
  for (const QRect& place : beside) {
    const QRect inside = Inside(place, available);
    if (Area(inside.intersected(main)) < Area(best.intersected(main))) best = inside;
  }
  return best;
}

}  // namespace veltrane::ui
