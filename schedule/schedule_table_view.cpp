#include "schedule/schedule_table_view.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVector>

#include "schedule/schedule_cell_delegate.h"
#include "schedule/schedule_table_model.h"
#include "schedule/schedule_years_model.h"
#include "schedule/wrapping_header_view.h"

namespace veltrane::ui {

ScheduleTableView::ScheduleTableView(QWidget* parent) : QTableView(parent) {
  // As QTableView's own header, its headings wrapped where the model asks.
  auto* header = new WrappingHeaderView(Qt::Horizontal, this);
  header->setSectionsClickable(true);
  header->setHighlightSections(true);
  setHorizontalHeader(header);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setAlternatingRowColors(true);
  setItemDelegate(new ScheduleCellDelegate(this));
  setWordWrap(false);
  setTabKeyNavigation(false);  // Tab leaves the table for the buttons
  verticalHeader()->hide();
  // Every row is one line high: the view never asks the model for heights.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setStretchLastSection(false);
}

namespace {

// The first digit (0) of `digit`'s set of ten: ASCII, Arabic-Indic, Devanagari, ...
QChar ZeroOf(QChar digit) { return QChar(static_cast<char16_t>(digit.unicode() - digit.digitValue())); }

// The widest digit of each set met, in one font, each set measured once:
// by the digits' advances unrounded, as a text's are summed before its width
// is rounded, so that two digits a fraction of a pixel apart are not taken
// for one as wide as the other.
class WidestDigits {
 public:
  explicit WidestDigits(const QFontMetricsF& metrics) : metrics_(metrics) {}

  QChar Of(QChar digit) {
    const QChar zero = ZeroOf(digit);
    for (const auto& [known, widest] : widest_)
      if (known == zero) return widest;
    QChar widest = zero;
    qreal widest_width = -1;
    for (char16_t value = 0; value < 10; ++value) {
      const QChar candidate(static_cast<char16_t>(zero.unicode() + value));
      const qreal width = metrics_.horizontalAdvance(candidate);
      if (width > widest_width) {
        widest = candidate;
        widest_width = width;
      }
    }
    widest_.emplace_back(zero, widest);
    return widest;
  }

 private:
  const QFontMetricsF& metrics_;
  std::vector<std::pair<QChar, QChar>> widest_;  // by each set's zero
};

// A date's text as its runs of digits between its other characters: in
// en_US at a font whose widest digit is 0, "12/1/2027" is the skeleton
// "0/0/0", each run's place held by its set's widest digit, and the runs 2, 1, 4.
struct DateShape {
  QString skeleton;
  std::vector<qsizetype> runs;
};

DateShape ShapeOf(const QString& date, WidestDigits& widest) {
  DateShape shape;
  QChar run_zero;  // the set of the run being read; null between runs
  for (const QChar c : date) {
    if (!c.isDigit()) {
      shape.skeleton += c;
      run_zero = QChar();
      continue;
    }
    if (ZeroOf(c) != run_zero) {
      run_zero = ZeroOf(c);
      shape.skeleton += widest.Of(c);
      shape.runs.push_back(0);
    }
    ++shape.runs.back();
  }
  return shape;
}

// The shape's text: each run as long as it is, in its set's widest digit.
QString WidestText(const DateShape& shape) {
  QString text;
  std::size_t run = 0;
  for (const QChar c : shape.skeleton) text += c.isDigit() ? QString(shape.runs[run++], c) : QString(c);
  return text;
}

// The rows whose dates stand for all of the table's: the first and the last
// year's payments, twelve of each monthly (every row of a table of fewer than
// two years'). A row between them has the month of one of the last year's
// rows, its day with as many digits (29 February for 28), and an earlier
// year, of no more digits.
std::vector<int> DateRowsToMeasure(int count, int per_year) {
  const int year = std::max(per_year, kMonthsAYear);
  std::vector<int> rows;
  for (int row = 0; row < count; ++row) {
    if (row == year && count - year > row) row = count - year;
    rows.push_back(row);
  }
  return rows;
}

// A width that no date of the table's column `column` exceeds in `metrics`,
// whatever its digits, made from a few dates' shapes rather than from every
// date: each shape of the dates measured (their separators, month names,
// era) with each run of digits as long as that shape's longest and written
// in the font's widest digit, and each date measured as it is too, against
// a font's kerning. No wider than the widest date by more than a
// digit where some shape's longest runs never meet in one date (a calendar
// whose days drift against the Gregorian months), else by nothing.
int WidestDateWidth(const ScheduleTableModel& model, int column, const QFontMetrics& metrics,
                    const QFontMetricsF& exact_metrics) {
  WidestDigits widest_digits(exact_metrics);
  std::vector<DateShape> shapes;
  int width = 0;
  for (const int row : DateRowsToMeasure(model.rowCount(), model.PaymentsInAYear())) {
    const QString date = model.CellText(row, column);
    width = std::max(width, metrics.horizontalAdvance(date));
    DateShape shape = ShapeOf(date, widest_digits);
    const auto same = std::find_if(shapes.begin(), shapes.end(), [&shape](const DateShape& known) {
      return known.skeleton == shape.skeleton;
    });
    if (same == shapes.end()) {
      shapes.push_back(std::move(shape));
      continue;
    }
    for (std::size_t run = 0; run < shape.runs.size(); ++run)
      same->runs[run] = std::max(same->runs[run], shape.runs[run]);
  }
  for (const DateShape& shape : shapes) width = std::max(width, metrics.horizontalAdvance(WidestText(shape)));
  return width;
}

}  // namespace

int ScheduleTableView::ColumnWidth(const QString& heading, bool wraps, int text_width) const {
  // The cell's own margin either side of the text (as the delegate draws
  // it) and a pixel more each side, no more: room for the eight columns of a
  // plan's schedule on a screen at a large font. A header's text has the
  // header's margins.
  const int padding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
  const int header_padding =
      2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 4;
  const QFontMetrics header_metrics = horizontalHeader()->fontMetrics();
  const int heading_width =
      wraps ? TwoLineWidth(heading, header_metrics) : header_metrics.horizontalAdvance(heading);
  return std::max(heading_width + header_padding, text_width < 0 ? 0 : text_width + padding);
}

void ScheduleTableView::FitColumns(const ScheduleTableModel& model) {
  const QFontMetrics metrics = fontMetrics();
  for (int column = 0; column < model.columnCount(); ++column) {
    // A figure's widest text is its widest row's; a date's width in a font
    // follows its digits and month more than its count of characters.
    int text_width = -1;
    if (const int widest = model.WidestRow(column); widest >= 0) {
      text_width = model.ColumnAt(column) == ScheduleColumn::kDate
                       ? WidestDateWidth(model, column, metrics, QFontMetricsF(font(), this))
                       : metrics.horizontalAdvance(model.CellText(widest, column));
    }
    const bool wraps =
        (model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
         Qt::TextWordWrap) != 0;
    horizontalHeader()->resizeSection(
        column, ColumnWidth(model.headerData(column, Qt::Horizontal).toString(), wraps, text_width));
  }
}

void ScheduleTableView::FitColumns(const ScheduleYearsModel& model) {
  const QFontMetrics metrics = fontMetrics();
  for (int column = 0; column < model.columnCount(); ++column) {
    const int widest = model.WidestRow(column);
    horizontalHeader()->resizeSection(
        column, ColumnWidth(model.headerData(column, Qt::Horizontal).toString(), false,
                            widest < 0 ? -1 : metrics.horizontalAdvance(model.CellText(widest, column))));
  }
}

void ScheduleTableView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  // The widths and the rows' height follow the font, and the margins the style.
  if (event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange) return;
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  if (const auto* shown = qobject_cast<const ScheduleTableModel*>(model())) FitColumns(*shown);
  if (const auto* shown = qobject_cast<const ScheduleYearsModel*>(model())) FitColumns(*shown);
}

QString CellsAsTabSeparated(const QAbstractItemModel& model, const QModelIndexList& cells) {
  if (cells.isEmpty()) return {};
  int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
  for (const QModelIndex& cell : cells) {
    top = std::min(top, cell.row());
    bottom = std::max(bottom, cell.row());
    left = std::min(left, cell.column());
    right = std::max(right, cell.column());
  }
  const int width = right - left + 1;
  QVector<QVector<QString>> grid(bottom - top + 1, QVector<QString>(width));
  for (const QModelIndex& cell : cells)
    grid[cell.row() - top][cell.column() - left] = model.data(cell, Qt::DisplayRole).toString();
  QString text;
  for (const QVector<QString>& row : grid) {
    for (int column = 0; column < width; ++column) {
      if (column != 0) text += QLatin1Char('\t');
      text += row[column];
    }
    text += QLatin1Char('\n');
  }
  return text;
}

QString ScheduleTableView::SelectedCellsText() const {
  if (model() == nullptr || selectionModel() == nullptr) return {};
  return CellsAsTabSeparated(*model(), selectionModel()->selectedIndexes());
}

void ScheduleTableView::ShowCurrentCell() {
  if (model() == nullptr || selectionModel() == nullptr || currentIndex().isValid() ||
      model()->rowCount() == 0)
    return;
  // The focus mark alone: what is selected stays as it is.
  selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
}

void ScheduleTableView::focusInEvent(QFocusEvent* event) {
  // QTableView gives the focus a current cell only the first time, and not
  // when the click that brings the focus lands beside the cells.
  ShowCurrentCell();
  QTableView::focusInEvent(event);
}

void ScheduleTableView::reset() {
  QTableView::reset();
  // Once the selection model, told of the reset after the view, has cleared
  // its current cell too; and only if the view still has the focus then: a
  // current cell tells screen readers that the focus is on it.
  if (hasFocus())
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (hasFocus()) ShowCurrentCell();
        },
        Qt::QueuedConnection);
}

void ScheduleTableView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    const QString text = SelectedCellsText();
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

}  // namespace veltrane::ui
