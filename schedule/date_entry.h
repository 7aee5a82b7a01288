// A date typed as text: the numeric locale's short date with the year in
// full, or ISO 8601, read whole by the core (ReadDate) when the entry is left
// or on Return, never while it is being typed; and a button beside it that
// opens a calendar whose chosen day fills the entry. Until it is read again
// the date is the last one that was read. It has no keys that step a date:
// a key changes it only by typing, which shows in the text.
#pragma once

#include <QString>
#include <QWidget>

#include "calc/date.h"
#include "calc/locale.h"

class QLineEdit;
class QToolButton;

namespace veltrane::ui {

class DateEntry final : public QWidget {
  Q_OBJECT

 public:
  // Shows `date` as the locale writes it; `entry` names the field in the
  // core's messages.
  DateEntry(const Locale& locale, Date date, Entry entry, QWidget* parent = nullptr);

  // The last date read.
  Date date() const { return date_; }
  // The core's message for the text shown, where it does not read; else empty.
  const QString& fault() const { return fault_; }

  // Writes `date` as the locale writes it, and reads it.
  void SetDate(Date date);

  QLineEdit* text_field() const { return text_; }
  QToolButton* calendar_button() const { return calendar_; }

 public slots:
  // Reads the text shown now, as leaving the entry does.
  void ReadText();
  // The calendar under the entry, on the last date read.
  void OpenCalendar();

 signals:
  // The text was read, and the date or the fault is not what it was.
  void Read();

 private:
  Locale locale_;
  Entry entry_;
  Date date_;
  QString fault_;
  QString read_text_;  // the text last read, so that leaving it unchanged reads nothing
  QLineEdit* text_;
  QToolButton* calendar_;
};

}  // namespace veltrane::ui
