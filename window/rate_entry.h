// The annual rate's entry, txtRate. After a computation it shows how the rate
// was read, as a percentage ("= 90%" for a typed 0.9, which the percentage
// rule takes for a fraction), where the eye already is: at the entry's free
// end, in the placeholder colour, only where it fits beside the typed text and
// never over it. Screen readers hear it in the entry's accessible description.
// Editing the rate takes it away, since it no longer tells of the text.
#pragma once

#include <QLineEdit>
#include <QRect>
#include <QString>

class QEvent;
class QPaintEvent;

namespace veltrane::ui {

class RateEntry final : public QLineEdit {
  Q_OBJECT

 public:
  explicit RateEntry(QWidget* parent);

  // `percentage` is the rate as read, as the locale writes a percentage: "90%".
  void ShowReading(const QString& percentage);
  // "= 90%" while a reading is kept, else empty.
  const QString& reading() const { return reading_; }
  // Where the reading is drawn, in the entry's coordinates; empty while there
  // is none or it does not fit.
  QRect ReadingPlace() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ForgetReading();

  QString reading_;
};

}  // namespace veltrane::ui
