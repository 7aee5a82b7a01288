// Where a control that may grow to fit its text stands: at least its designed
// size and at most the room it is given, centred where it was designed and
// then moved back inside the room; its top stays where it was designed.
#pragma once

#include <algorithm>

#include <QRect>
#include <QSize>

namespace veltrane::ui {

inline QRect GrownPlace(QRect designed, QRect room, QSize wanted) {
  const int width = std::clamp(wanted.width(), designed.width(), room.width());
  const int height = std::clamp(wanted.height(), designed.height(), room.height());
  int left = designed.x() + (designed.width() - width) / 2;
  left = std::clamp(left, room.x(), room.x() + room.width() - width);
  return {left, designed.y(), width, height};
}

}  // namespace veltrane::ui
