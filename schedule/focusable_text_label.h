// A label of one line of plain text that takes the focus: a summary's line,
// which a keyboard user reads. It is laid out and drawn as a label that takes
// no focus is: a QLabel that takes the focus lays its text out as a rich-text
// document, which for the summary's few values was an eighth of the schedule
// window's first opening. No word wrap, mnemonic, frame or indent: its text
// is measured and drawn in one line, in the text's own direction. Focused, it
// is drawn in the highlight's text colour (its parent's style sheet fills the
// highlight behind it).
#pragma once

#include <QLabel>
#include <QSize>
#include <QString>

namespace veltrane::ui {

class FocusableTextLabel final : public QLabel {
  Q_OBJECT

 public:
  FocusableTextLabel(const QString& text, QWidget* parent);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The text's alignment and direction, as a plain QLabel draws it.
  int TextFlags() const;

  mutable QString hinted_;  // the text `hint_` is for
  mutable QSize hint_;
};

}  // namespace veltrane::ui
