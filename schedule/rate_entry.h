// The annual rate's entry: the main window's txtRate and each offer's in the
// comparison. After a computation it shows how the rate was read, as a percentage ("= 90%" for a typed 0.9,
// which the percentage rule takes for a fraction), where the eye already is: at the entry's free end, in the
// placeholder colour, only where it fits beside the typed text and never over it. Screen readers hear it in
// the entry's accessible description. Editing the rate takes it away, since it no longer tells of the text.
#pragma once

#include <QLineEdit>
#include <QRect>
#include <QString>

#include "calc/locale.h"

class QEvent;
class QPaintEvent;

namespace veltrane::ui {

class RateEntry final : public QLineEdit {
  Q_OBJECT

 public:
  explicit RateEntry(QWidget* parent);

  // The rate as read, `annual_rate` (after the percentage rule,
  // AnnualRateAsFraction), as `locale` writes a percentage: "= 90%" for 0.9.
  // Sets the description again even where the reading is the same, as
  // whatever else told of the entry in between may have changed it.
  void ShowReading(double annual_rate, const Locale& locale);
  // Takes the reading away, as an edit of the rate does, and its description
  // where that is still what the entry describes.
  void ForgetReading();
  // "= 90%" while a reading is kept, else empty.
  const QString& reading() const { return reading_; }
  // Where the reading is drawn, in the entry's coordinates; empty while there
  // is none or it does not fit.
  QRect ReadingPlace() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QString reading_;
  QString description_;  // "Read as 90% a year." while a reading is kept
};

}  // namespace veltrane::ui
