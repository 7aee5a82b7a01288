// A label of plain text that takes the focus: the schedule window's heading
// and its summary's lines, which a keyboard user reads. It is laid out and
// drawn as a QLabel that takes no focus is: a QLabel that takes the focus
// lays its text out as a rich-text document, which for the heading and the
// summary was a fifth of the schedule window's first opening. Its text is
// measured and drawn in its own direction, on one line or wrapped, inside
// the frame and the indent a QLabel gives it; no mnemonic. Its text() is
// kept whole, for screen readers and tests alike. Focused, it takes
// its text colour from the highlight where its parent's style sheet fills
// the highlight behind it (`SetHighlightedWhenFocused`).
#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include <QLabel>
#include <QSize>
#include <QString>

namespace veltrane::ui {

class FocusableTextLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit FocusableTextLabel(QWidget* parent, const QString& text = QString());

  // Drawn in the highlight's text colour while it has the focus.
  void SetHighlightedWhenFocused(bool highlighted) { highlighted_ = highlighted; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  Qt::LayoutDirection TextDirection() const;
  // The alignment, visual for the text's direction, and the word wrap.
  int Alignment() const;
  // The indent a QLabel in a frame takes where none is set.
  int Indent(int x_width) const;
  // The size for `width` (-1: the label's own choice), as QLabel works it out for plain text.
  QSize SizeForWidth(int width) const;

  // The sizes worked out for the text `hinted_`: a wrapped text is asked its
  // height for each of a few widths again and again as a window is laid out.
  void Forget() const;
  // The text as it is laid out and drawn.
  const QString& Shown() const;

  bool highlighted_ = false;
  mutable QString hinted_;  // the text() the rest is for
  mutable QString shown_;
  mutable QSize hint_;
  mutable QSize least_;
  mutable std::array<std::pair<int, int>, 4> heights_{};  // width, height; the last asked last
  mutable std::size_t heights_known_ = 0;
};

}  // namespace veltrane::ui
