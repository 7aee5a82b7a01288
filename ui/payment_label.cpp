#include "ui/payment_label.h"


#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBoundaryFinder>

#include "ui/grown_place.h"

namespace veltrane::ui {
namespace {

constexpr QChar kBreakMark(0x200B);  // ZERO WIDTH SPACE

// `text` with a zero-width space between any two characters, which is where a
// line may then break; WithoutBreakMarks undoes it.
QString WithBreakMarks(const QString& text) {
  QString marked;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  qsizetype start = 0;
  for (qsizetype end = graphemes.toNextBoundary(); end != -1; end = graphemes.toNextBoundary()) {
    if (start != 0) marked += kBreakMark;
    marked += QStringView(text).mid(start, end - start);
    start = end;
  }
  return marked;
}

QString WithoutBreakMarks(QString text) { return text.remove(kBreakMark); }

}  // namespace

PaymentLabel::PaymentLabel(QRect designed, QRect room, QWidget* parent)
    : QLabel(parent), designed_(designed), room_(room) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setWordWrap(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Selecting with the mouse gives it the focus, so that Ctrl+C copies; Tab passes it by.
  setFocusPolicy(Qt::ClickFocus);
  FitToText();
}

void PaymentLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitToText();
}

void PaymentLabel::FitToText() {
  int width = designed_.width();
  while (width < room_.width() && heightForWidth(width) > room_.height()) width += 1;
  setGeometry(GrownPlace(designed_, room_, QSize(width, heightForWidth(width))));
}

void PaymentLabel::ShowPayment(const QString& payment) {
  payment_ = payment;
  setText(WithBreakMarks(payment));
  FitToText();
  // Screen readers read the accessible name; keep the marks out of it.
  setAccessibleName(payment);
  QAccessibleEvent changed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

QString PaymentLabel::SelectedPayment() const { return WithoutBreakMarks(selectedText()); }

void PaymentLabel::CopySelection() const {
  if (hasSelectedText()) QGuiApplication::clipboard()->setText(SelectedPayment());
}

void PaymentLabel::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    CopySelection();
    event->accept();
    return;
  }
  QLabel::keyPressEvent(event);
}

void PaymentLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // Where the desktop has a selection that middle-click pastes, QLabel has
  // just put the marked text there; put the payment itself instead.
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->supportsSelection() && hasSelectedText())
    clipboard->setText(SelectedPayment(), QClipboard::Selection);
}

void PaymentLabel::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copy = menu.addAction(tr("&Copy"), this, &PaymentLabel::CopySelection);
  copy->setShortcut(QKeySequence::Copy);
  copy->setEnabled(hasSelectedText());
  QAction* select_all =
      menu.addAction(tr("Select All"), this, [this] { setSelection(0, int(text().size())); });
  select_all->setEnabled(!text().isEmpty());
  // The commands the window adds to its result, after the label's own.
  if (!actions().isEmpty()) {
    menu.addSeparator();
    menu.addActions(actions());
  }
  menu.exec(event->globalPos());
}

}  // namespace veltrane::ui
