#include "window/payment_label.h"

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStringList>

#include "window/layout_scale.h"
#include "window/payment_breaks.h"

namespace veltrane::ui {

PaymentLabel::PaymentLabel(QWidget* parent) : QLabel(parent), own_font_(font()), shown_font_(font()) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setWordWrap(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Selecting with the mouse gives it the focus, so that Ctrl+C copies; Tab passes it by.
  setFocusPolicy(Qt::ClickFocus);
}

void PaymentLabel::Place(QRect designed, QRect room) {
  designed_ = designed;
  room_ = room;
  FitToText();
}

namespace {

QFont WithSizeOf(QFont font, const QFont& size_of) {
  if (size_of.pointSizeF() > 0) font.setPointSizeF(size_of.pointSizeF());
  else font.setPixelSize(size_of.pixelSize());
  return font;
}

bool SameSize(const QFont& one, const QFont& other) {
  return one.pointSizeF() == other.pointSizeF() && one.pixelSize() == other.pixelSize();
}

// A tenth smaller, or nothing where it is as small as a font gets.
std::optional<QFont> Smaller(QFont font) {
  if (font.pointSizeF() > 0) {
    if (font.pointSizeF() <= 1) return std::nullopt;
    font.setPointSizeF(std::max(1.0, font.pointSizeF() * 0.9));
    return font;
  }
  if (font.pixelSize() <= 1) return std::nullopt;
  font.setPixelSize(std::max(1, font.pixelSize() * 9 / 10));
  return font;
}

}  // namespace

void PaymentLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (fitting_) return;
  if (event->type() == QEvent::FontChange) {
    // The font set from outside is the one the payment is shown in where it
    // fits. One made from the smaller font shown (struck through where the
    // payment is not current) keeps the size set before.
    own_font_ = SameSize(font(), shown_font_) ? WithSizeOf(font(), own_font_) : font();
  }
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitToText();
}

void PaymentLabel::ShowInFont(const QFont& font) {
  fitting_ = true;
  shown_font_ = font;
  setFont(font);
  fitting_ = false;
}

void PaymentLabel::FitToText() {
  ShowInFont(own_font_);
  const QFontMetricsF metrics(font());
  // The common case: the payment fits the designed box on one line, with a
  // pixel to spare. Nothing to break, and no need to lay the text out to
  // learn its height.
  const QMargins margins = contentsMargins();
  const int text_width = designed_.width() - margins.left() - margins.right() - 2 * margin();
  if (payment_.isEmpty() ||
      (metrics.horizontalAdvance(payment_) + 1 < text_width && metrics.height() < designed_.height())) {
    setText(payment_);
    setGeometry(InLayoutDirection(*this, designed_));
    return;
  }
  // Lines only between the currency and the number: wide enough for the
  // wider of them, then wider still while the lines are taller than the
  // room. Where even the room does not hold them, a smaller font.
  const QStringList pieces = PaymentPieces(payment_);
  setText(WithBreakMarks(pieces));
  for (;;) {
    const int widest = WidestPiece(pieces, QFontMetricsF(font()));
    int width = std::clamp(widest, designed_.width(), room_.width());
    // Each height is a layout of the text: ask once a width.
    int height = heightForWidth(width);
    while (width < room_.width() && height > room_.height()) height = heightForWidth(++width);
    const std::optional<QFont> smaller = Smaller(font());
    if ((widest <= room_.width() && height <= room_.height()) || !smaller) {
      setGeometry(InLayoutDirection(*this, GrownPlace(designed_, room_, QSize(width, height))));
      return;
    }
    ShowInFont(*smaller);
  }
}

void PaymentLabel::ShowPayment(const QString& payment) {
  payment_ = payment;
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

void PaymentLabel::mousePressEvent(QMouseEvent* event) {
  const QString selected_before = selectedText();
  const int start_before = selectionStart();
  QLabel::mousePressEvent(event);
  drag_start_.reset();
  dragged_ = false;
  // A press on the selection leaves it as it was, and may start a drag; one
  // elsewhere moves or clears it.
  if (event->button() == Qt::LeftButton && !selected_before.isEmpty() && selectedText() == selected_before &&
      selectionStart() == start_before)
    drag_start_ = event->position().toPoint();
}

void PaymentLabel::mouseMoveEvent(QMouseEvent* event) {
  if (dragged_) {
    event->accept();
    return;
  }
  if (!drag_start_) {
    QLabel::mouseMoveEvent(event);
    return;
  }
  // QLabel would drag the shown text, break marks and all, with its no-break
  // spaces made plain; the drag is ours instead.
  event->accept();
  if (!(event->buttons() & Qt::LeftButton)) {
    drag_start_.reset();
    return;
  }
  if ((event->position().toPoint() - *drag_start_).manhattanLength() < QApplication::startDragDistance())
    return;
  drag_start_.reset();
  dragged_ = true;
  DragSelection();
}

void PaymentLabel::DragSelection() {
  auto* data = new QMimeData;
  data->setText(SelectedPayment());
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  drag->exec(Qt::CopyAction);
}

void PaymentLabel::mouseReleaseEvent(QMouseEvent* event) {
  drag_start_.reset();
  dragged_ = false;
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
