// A table's row of headings in which a heading whose alignment (the model's
// Qt::TextAlignmentRole) asks for Qt::TextWordWrap breaks at its spaces onto
// as many lines as its section's width needs, the row as tall as the most
// lines; every other heading is drawn on its one line as QHeaderView draws it.
#pragma once

#include <QHeaderView>
#include <QString>
#include <QStringList>

class QFontMetrics;

namespace veltrane::ui {

class WrappingHeaderView final : public QHeaderView {
  Q_OBJECT

 public:
  explicit WrappingHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

  // The width of the text margins either side of a heading.
  int TextMargins() const;

 protected:
  void initStyleOptionForIndex(QStyleOptionHeader* option, int logical_index) const override;
  QSize sectionSizeFromContents(int logical_index) const override;

 private:
  // Whether the model asks for section `logical_index`'s heading to wrap.
  bool Wraps(int logical_index) const;
  // The lines of the heading `logical_index` as drawn in its section.
  QStringList LinesOf(int logical_index, const QFontMetrics& metrics) const;
};

// `text` broken at its spaces into lines no wider than `width` where a
// word's own width allows: each line holds as many words as fit.
QStringList WrappedLines(const QString& text, const QFontMetrics& metrics, int width);

// The least width at which `text` stands on no more than two lines: its
// own where it has no space.
int TwoLineWidth(const QString& text, const QFontMetrics& metrics);

}  // namespace veltrane::ui
