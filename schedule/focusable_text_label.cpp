/*
 * Measures and paints the label's plain text itself and remembers the results. The size methods
 * all draw on SizeForWidth, and painting uses the same alignment and the same shown text. The
 * mutable members form one cache for the text in hinted_: it is dropped when text() no longer
 * equals that, or when the font, the style or the contents rectangle changes.
 */
#include "schedule/focusable_text_label.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "calc/messages.h"
#include "schedule/drawn_cell_text.h"

namespace veltrane::ui {

FocusableTextLabel::FocusableTextLabel(QWidget* parent, const QString& text) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
}

Qt::LayoutDirection FocusableTextLabel::TextDirection() const {
  return text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

// The text's direction decides, not the widget's: a right-to-left text aligned left, without
// AlignAbsolute, comes out aligned right.
int FocusableTextLabel::Alignment() const {
  return static_cast<int>(QStyle::visualAlignment(TextDirection(), alignment())) |
         (wordWrap() ? Qt::TextWordWrap : 0);
}

// A negative indent() means none is set. Without a frame it is returned as it is, and the callers,
// which test for more than 0, add nothing.
int FocusableTextLabel::Indent(int x_width) const {
  return indent() < 0 && frameWidth() != 0 ? x_width : indent();
}

// The width is the outer one: margins and indent are taken off before measuring and added back to
// the result.
QSize FocusableTextLabel::SizeForWidth(int width) const {
  // This also replaces a width of -1, so a label with a minimum width is measured at that width
  // and skips the trial widths below.
  if (minimumWidth() > 0) width = std::max(width, minimumWidth());
  const QMargins margins = contentsMargins();
  const QSize around(margins.left() + margins.right(), margins.top() + margins.bottom());
  int horizontal = 2 * margin();
  int vertical = horizontal;
  const QFontMetrics metrics = fontMetrics();
  const int align = Alignment();
  if (const int indent = Indent(metrics.horizontalAdvance(QLatin1Char('x')) - 2 * margin()); indent > 0) {
    if (align & (Qt::AlignLeft | Qt::AlignRight)) horizontal += indent;
    if (align & (Qt::AlignTop | Qt::AlignBottom)) vertical += indent;
  }
  // Measured uncentred, as QLabel measures plain text; a wrapped text with
  // no width given is tried at 80 average characters, then at half and a
  // quarter of that where it takes few lines.
  const int flags = align & ~(Qt::AlignVCenter | Qt::AlignHCenter);
  const bool try_width = width < 0 && wordWrap();
  if (try_width) width = std::min(metrics.averageCharWidth() * 80, maximumSize().width());
  else if (width < 0) width = 2000;
  width -= horizontal + around.width();
  const QString& shown = Shown();
  QRect bounds = metrics.boundingRect(0, 0, width, 2000, flags, shown);
  // With average characters 7 wide and no margins, 560 is tried first. A text under four lines
  // high and wider than 280 is measured again at 280; if that result is under two lines and wider
  // than 140, again at 140.
  if (try_width && bounds.height() < 4 * metrics.lineSpacing() && bounds.width() > width / 2)
    bounds = metrics.boundingRect(0, 0, width / 2, 2000, flags, shown);
  if (try_width && bounds.height() < 2 * metrics.lineSpacing() && bounds.width() > width / 4)
    bounds = metrics.boundingRect(0, 0, width / 4, 2000, flags, shown);
  return (QSize(bounds.width() + horizontal, bounds.height() + vertical) + around).expandedTo(minimumSize());
}

void FocusableTextLabel::Forget() const {
  hinted_ = text();
  // The invisible marks that steer a text's direction (a sentence's
  // isolates) are laid out only where a right-to-left letter makes them
  // matter: the font has no glyph for them, and looking for one in other
  // fonts was a sixteenth of the schedule window's first opening.
  // (A left-to-right mark reads as a left-to-right letter; a right-to-left
  // mark, as one of its own direction, keeps them all.)
  QString unisolated = hinted_;
  // The isolates have direction classes of their own, which the test would refuse, so they are
  // taken out of a copy first. A right-to-left isolate (0x2067) stays in and so keeps the text
  // whole.
  unisolated.remove(QChar(0x2066)).remove(QChar(0x2068)).remove(QChar(0x2069));
  shown_ =
      ReadsTheSameUnisolated(unisolated) ? QString::fromStdString(PlainText(hinted_.toStdString())) : hinted_;
  // An invalid size makes sizeHint measure again, and a count of 0 puts the stored heights out of
  // use without clearing them.
  hint_ = QSize();
  heights_known_ = 0;
}

const QString& FocusableTextLabel::Shown() const {
  if (hinted_ != text()) Forget();
  return shown_;
}

QSize FocusableTextLabel::sizeHint() const {
  if (hinted_ != text()) Forget();
  if (!hint_.isValid()) {
    // Comes before measuring, since polishing can change the font the text is measured in.
    ensurePolished();
    hint_ = SizeForWidth(-1);
    least_ = hint_;
    if (wordWrap()) {
      // Width 0 breaks the text wherever it can, which gives its widest unbreakable piece; the
      // widest width gives its fewest lines.
      least_ = QSize(SizeForWidth(0).width(), SizeForWidth(QWIDGETSIZE_MAX).height());
      least_.setHeight(std::min(least_.height(), hint_.height()));
    }
  }
  return hint_;
}

QSize FocusableTextLabel::minimumSizeHint() const {
  // Called for its effect: it brings least_ up to date.
  sizeHint();
  QSize least = least_;
  if (sizePolicy().horizontalPolicy() == QSizePolicy::Ignored) least.setWidth(-1);
  if (sizePolicy().verticalPolicy() == QSizePolicy::Ignored) least.setHeight(-1);
  return least;
}

int FocusableTextLabel::heightForWidth(int width) const {
  if (!wordWrap()) return sizeHint().height();
  if (hinted_ != text()) Forget();
  const std::size_t known = std::min(heights_known_, heights_.size());
  for (std::size_t i = 0; i < known; ++i)
    if (heights_[i].first == width) return heights_[i].second;
  const int height = SizeForWidth(width).height();
  // The count runs on past the array's size and its remainder picks the oldest slot: with four
  // heights stored, the fifth width overwrites slot 0.
  heights_[heights_known_++ % heights_.size()] = {width, height};
  return height;
}

void FocusableTextLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  QStyleOption option;
  option.initFrom(this);
  QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const int align = Alignment();
  // Where the frame sets the indent, the text moves by half of what SizeForWidth reserves: an x 8
  // wide and a margin of 1 reserve 6 and move it 3.
  if (const int indent = Indent(fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin());
      indent > 0) {
    if (align & Qt::AlignLeft) room.setLeft(room.left() + indent);
    if (align & Qt::AlignRight) room.setRight(room.right() - indent);
    if (align & Qt::AlignTop) room.setTop(room.top() + indent);
    if (align & Qt::AlignBottom) room.setBottom(room.bottom() - indent);
  }
  const int flags =
      align | (TextDirection() == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
  const QPalette::ColorRole role = highlighted_ && hasFocus() ? QPalette::HighlightedText : foregroundRole();
  style()->drawItemText(&painter, room, flags, option.palette, isEnabled(), Shown(), role);
}

void FocusableTextLabel::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    // Forgotten before QLabel handles the event, so that sizes asked for meanwhile are measured
    // anew.
    case QEvent::ContentsRectChange: Forget(); break;
    default: break;
  }
  QLabel::changeEvent(event);
}

}  // namespace veltrane::ui
