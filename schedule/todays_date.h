// Today's date as the machine's clock and time zone give it, for the first
// payment's default: the schedule's room reads it, the core is given it.
#pragma once

#include <cstdint>

#include <QDate>

#include "calc/date.h"

namespace veltrane::ui {

inline Date TodaysDate() {
  const QDate today = QDate::currentDate();
  return {static_cast<std::int16_t>(today.year()), static_cast<std::uint8_t>(today.month()),
          static_cast<std::uint8_t>(today.day())};
}

}  // namespace veltrane::ui
