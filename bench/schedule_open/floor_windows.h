// The floors of the schedule's opening, in a library of their own that the
// benchmark loads the first time one is asked for, as the window loads the
// schedule's: the bare window (an empty table and an empty chart), and the
// same window with its table over a QStandardItemModel holding the
// schedule's texts, as most Qt code would show a table.
#pragma once

#include <QtPlugin>

#include "calc/locale.h"
#include "calc/payment.h"

class QWidget;

namespace veltrane::bench {

class FloorWindows {
 public:
  virtual ~FloorWindows() = default;
  // Each a new window over `parent`, shown, deleted when closed.
  virtual QWidget* OpenBare(QWidget& parent) = 0;
  virtual QWidget* OpenStandardModel(QWidget& parent, const LoanTerms& terms, const Locale& locale) = 0;

 protected:
  FloorWindows() = default;
  FloorWindows(const FloorWindows&) = default;
  FloorWindows& operator=(const FloorWindows&) = default;
};

}  // namespace veltrane::bench

#define VELTRANE_FLOOR_WINDOWS_IID "org.veltrane.Veltrane.bench.FloorWindows/1"
Q_DECLARE_INTERFACE(veltrane::bench::FloorWindows, VELTRANE_FLOOR_WINDOWS_IID)
