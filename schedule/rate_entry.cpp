#include "schedule/rate_entry.h"

#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "calc/number_format.h"

namespace veltrane::ui {
namespace {

// What QLineEdit keeps clear between its contents' edges and its text.
constexpr int kLineEditTextMargin = 2;

// The entry's own event that asks for the reading to be drawn.
constexpr QEvent::Type kDrawReading = QEvent::User;

}  // namespace

RateEntry::RateEntry(QWidget* parent) : QLineEdit(parent) {
  // textChanged, not textEdited: a paste or a screen reader's change is an edit too.
  connect(this, &QLineEdit::textChanged, this, &RateEntry::ForgetReading);
}

void RateEntry::ShowReading(double annual_rate, const Locale& locale) {
  const QString percentage = QString::fromStdString(PercentText(annual_rate, locale));
  description_ = tr("Read as %1 a year.").arg(percentage);
  if (accessibleDescription() != description_) setAccessibleDescription(description_);
  QString reading = QStringLiteral("= ") + percentage;
  // The same rate computed again: nothing to draw anew.
  if (reading == reading_) return;
  reading_ = std::move(reading);
  // Drawn after what the same click changed elsewhere: posted below the
  // priority of Qt's own repaint, so that the payment is drawn without
  // waiting for the reading.
  QCoreApplication::postEvent(this, new QEvent(kDrawReading), Qt::LowEventPriority - 1);
}

bool RateEntry::event(QEvent* event) {
  if (event->type() != kDrawReading) return QLineEdit::event(event);
  update();
  return true;
}

void RateEntry::ForgetReading() {
  if (reading_.isEmpty()) return;
  reading_.clear();
  // What else the description tells in the meantime, such as a fault's message, stays.
  if (accessibleDescription() == description_) setAccessibleDescription(QString());
  description_.clear();
  update();
}

QRect RateEntry::ReadingPlace() const {
  if (reading_.isEmpty()) return {};
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents = style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                             .marginsRemoved(textMargins())
                             .adjusted(kLineEditTextMargin, 0, -kLineEditTextMargin, 0);
  const QFontMetrics metrics = fontMetrics();
  const int reading_width = metrics.horizontalAdvance(reading_);
  // A space keeps it clear of the text's end and of the cursor there.
  const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
  if (metrics.horizontalAdvance(displayText()) + gap + reading_width > contents.width()) return {};
  // The text starts at one end, as QLineEdit places it: the right one for a
  // text whose first strong character is right-to-left. The reading keeps to
  // the other.
  const Qt::LayoutDirection text_direction =
      displayText().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
  const bool text_from_right = QStyle::visualAlignment(text_direction, alignment()) & Qt::AlignRight;
  QRect place = contents;
  if (text_from_right) place.setRight(contents.left() + reading_width - 1);
  else place.setLeft(contents.right() - reading_width + 1);
  return place;
}

void RateEntry::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  const QRect place = ReadingPlace();
  if (place.isEmpty()) return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::PlaceholderText));
  painter.drawText(place, Qt::AlignVCenter | Qt::AlignAbsolute | Qt::AlignLeft | Qt::TextSingleLine,
                   reading_);
}

}  // namespace veltrane::ui
