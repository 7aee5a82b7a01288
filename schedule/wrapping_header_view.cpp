/*
 * Draws headings over several lines where the model asks for it. Wraps reads that wish from the
 * model, LinesOf breaks the heading to its section's present width, and both the size hint and the
 * style option take their lines from there. Resizing a section announces its heading as changed,
 * so that the height follows the new width.
 */
#include "schedule/wrapping_header_view.h"

#include <algorithm>

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QVariant>

namespace veltrane::ui {

WrappingHeaderView::WrappingHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {
  // A heading's lines follow its section's width: the row's height, worked
  // out once and kept, is worked out again as a section is resized.
  connect(this, &QHeaderView::sectionResized, this, [this](int logical_index) {
    // A heading that does not wrap keeps its height at whatever width, so it is left alone.
    if (Wraps(logical_index)) headerDataChanged(this->orientation(), logical_index, logical_index);
  });
}

int WrappingHeaderView::TextMargins() const {
  return 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
}

bool WrappingHeaderView::Wraps(int logical_index) const {
  if (model() == nullptr) return false;
  const QVariant alignment = model()->headerData(logical_index, orientation(), Qt::TextAlignmentRole);
  return alignment.isValid() && (alignment.value<Qt::Alignment>() & Qt::TextWordWrap) != 0;
}

QStringList WrappingHeaderView::LinesOf(int logical_index, const QFontMetrics& metrics) const {
  const QString text = model()->headerData(logical_index, orientation(), Qt::DisplayRole).toString();
  // Call this only where Wraps holds: that is where a null model is ruled out.
  return WrappedLines(text, metrics, sectionSize(logical_index) - TextMargins());
}

void WrappingHeaderView::initStyleOptionForIndex(QStyleOptionHeader* option, int logical_index) const {
  QHeaderView::initStyleOptionForIndex(option, logical_index);
  if (!Wraps(logical_index)) return;
  // The style draws a text's lines as they are given; none of them is cut.
  option->text = LinesOf(logical_index, option->fontMetrics).join(QLatin1Char('\n'));
  // The breaks are in the text now; with the flag left on, the style could break it again by its
  // own measure.
  option->textAlignment &= ~Qt::Alignment(Qt::TextWordWrap);
  if (auto* header = qstyleoption_cast<QStyleOptionHeaderV2*>(option)) header->textElideMode = Qt::ElideNone;
}

QSize WrappingHeaderView::sectionSizeFromContents(int logical_index) const {
  QSize size = QHeaderView::sectionSizeFromContents(logical_index);
  if (!Wraps(logical_index)) return size;
  // The style's size is one line's: each further line adds a line's height.
  const QFontMetrics metrics = fontMetrics();
  const auto lines = static_cast<int>(LinesOf(logical_index, metrics).size());
  // Three lines at a spacing of 15 add 30; the max keeps a heading without words from losing
  // height.
  size.setHeight(size.height() + std::max(0, lines - 1) * metrics.lineSpacing());
  return size;
}

QStringList WrappedLines(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (!lines.isEmpty()) {
      const QString longer = lines.back() + QLatin1Char(' ') + word;
      if (metrics.horizontalAdvance(longer) <= width) {
        lines.back() = longer;
        continue;
      }
    }
    // A word starts its line unmeasured, so one wider than `width` stands there whole.
    lines.append(word);
  }
  return lines;
}

// Tries a break at each space and keeps the least of the wider halves: at one unit a character,
// "aa bbbb cc" is 10 whole and 7 at either break, so 7.
int TwoLineWidth(const QString& text, const QFontMetrics& metrics) {
  int least = metrics.horizontalAdvance(text);
  for (qsizetype space = text.indexOf(QLatin1Char(' ')); space >= 0;
       space = text.indexOf(QLatin1Char(' '), space + 1))
    least = std::min(least, std::max(metrics.horizontalAdvance(text.left(space)),
                                     metrics.horizontalAdvance(text.mid(space + 1))));
  return least;
}

}  // namespace veltrane::ui
