/*
 * Holds the date field and its calendar popup, and brings each new date in by one route. Typing, a
 * day chosen on the calendar and SetDate all end as text in the line edit, which ReadText passes
 * to ReadDate. The date, its fault and the text last read are kept together, and Read is emitted
 * only when the date or the fault differs from before.
 */
#include "schedule/date_entry.h"

#include <algorithm>

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "calc/error.h"

namespace veltrane::ui {
namespace {

QString LocaleText(Date date, const Locale& locale) {
  return QString::fromStdString(ShortDateText(date, locale));
}

// The calendar's popup: a click on a day or Return chooses it, Escape or a
// click outside leaves the entry as it was. Moving about the month with the
// arrow keys chooses nothing.
class CalendarPopup final : public QFrame {
 public:
  CalendarPopup(const Locale& locale, Date shown, QWidget* parent) : QFrame(parent, Qt::Popup) {
    // The popup deletes itself once closed, so OpenCalendar builds a new one at each opening and
    // nothing may keep a pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("calendar"));
    calendar_->setAccessibleName(tr("Calendar"));
    calendar_->setLocale(QLocale(QString::fromStdString(locale.numeric_id())));
    calendar_->setDateRange(QDate(kFirstYear, 1, 1), QDate(kLastYear, 12, 31));
    calendar_->setSelectedDate(QDate(shown.year, shown.month, shown.day));
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendar_);
  }
  QCalendarWidget* calendar() const { return calendar_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      close();
      return;
    }
    QFrame::keyPressEvent(event);
  }

 private:
  QCalendarWidget* calendar_;
};

}  // namespace

DateEntry::DateEntry(const Locale& locale, Date date, Entry entry, QWidget* parent)
    : QWidget(parent), locale_(locale), entry_(entry), date_(date) {
  text_ = new QLineEdit(this);
  text_->setText(LocaleText(date, locale_));
  // The first text counts as read already, since date_ holds its date: leaving the untouched entry
  // emits nothing.
  read_text_ = text_->text();
  calendar_ = new QToolButton(this);
  // An arrow, as a drop-down's: narrow at any font, drawn by the style.
  calendar_->setArrowType(Qt::DownArrow);
  calendar_->setToolTip(tr("Choose the date on a calendar"));
  calendar_->setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_, 1);
  layout->addWidget(calendar_);
  setFocusProxy(text_);
  setTabOrder(text_, calendar_);
  // Left or Return: the text as a whole, once typing is done.
  connect(text_, &QLineEdit::editingFinished, this, &DateEntry::ReadText);
  connect(calendar_, &QToolButton::clicked, this, &DateEntry::OpenCalendar);
}

// The date goes through its text and back, so date_ is what ReadDate makes of the text shown.
void DateEntry::SetDate(Date date) {
  text_->setText(LocaleText(date, locale_));
  ReadText();
}

void DateEntry::ReadText() {
  const QString text = text_->text();
  // Return and then leaving the entry both finish the editing; the second finds the same text and
  // stops here.
  if (text == read_text_) return;
  read_text_ = text;
  // Starts from the date held, so that a text that does not read changes the fault alone.
  Date date = date_;
  QString fault;
  try {
    date = ReadDate(text.toStdString(), locale_, entry_);
  } catch (const CalculationError& error) {
    fault = QString::fromUtf8(error.what());
  }
  // The same date typed in another form, such as ISO 8601, changes the text but emits nothing.
  if (date == date_ && fault == fault_) return;
  date_ = date;
  fault_ = fault;
  emit Read();
}

void DateEntry::OpenCalendar() {
  // Takes in what has been typed so far, so that the calendar opens on it.
  ReadText();
  auto* popup = new CalendarPopup(locale_, date_, this);
  popup->setObjectName(QStringLiteral("calendarPopup"));
  connect(popup->calendar(), &QCalendarWidget::activated, this, [this, popup](QDate chosen) {
    popup->close();
    SetDate({static_cast<std::int16_t>(chosen.year()), static_cast<std::uint8_t>(chosen.month()),
             static_cast<std::uint8_t>(chosen.day())});
    text_->setFocus(Qt::PopupFocusReason);
  });
  // A click is passed on as an activation, so that one handler serves the mouse and Return.
  connect(popup->calendar(), &QCalendarWidget::clicked, popup->calendar(), &QCalendarWidget::activated);
  // Under the entry, kept on the screen.
  popup->adjustSize();
  // In a right-to-left layout the right edges meet: an entry 200 wide and a popup 260 wide give x
  // = -60.
  QPoint at = text_->mapToGlobal(
      QPoint(layoutDirection() == Qt::RightToLeft ? text_->width() - popup->width() : 0, text_->height()));
  if (const QScreen* on = screen()) {
    const QRect room = on->availableGeometry();
    if (at.y() + popup->height() > room.bottom())
      at.setY(text_->mapToGlobal(QPoint(0, 0)).y() - popup->height());
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires,
    // where the popup is wider than the screen.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - popup->width())));
  }
  popup->move(at);
  popup->show();
  popup->calendar()->setFocus(Qt::PopupFocusReason);
}

}  // namespace veltrane::ui
