#include "schedule/schedule_pdf.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "packaging/app_version.h"

namespace veltrane::ui {
namespace {

QString Tr(const char* text) { return QCoreApplication::translate("SchedulePdf", text); }

constexpr int kDotsPerInch = 300;

QString Utf16(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Heading(int column) { return Utf16(SchedulePresentation::ColumnHeading(static_cast<ScheduleColumn>(column))); }

// Where everything goes on a page, in the writer's device units.
class PageMaker {
 public:
  PageMaker(QPainter& painter, const SchedulePresentation& presentation, QRectF body)
      : painter_(painter), presentation_(presentation), body_(body) {
    body_font_ = QFont(painter.font());
    body_font_.setPointSizeF(9);
    header_font_ = body_font_;
    header_font_.setBold(true);
    const QFontMetricsF metrics(body_font_, painter.device());
    row_height_ = metrics.height() * 1.35;
    body_.setBottom(body_.bottom() - row_height_ * 2);  // room for the footer
    // Each column as wide as its widest text, the spare width shared out.
    const QFontMetricsF header_metrics(header_font_, painter.device());
    double total = 0;
    for (int column = 0; column < kScheduleColumnCount; ++column) {
      double width = header_metrics.horizontalAdvance(Heading(column));
      if (presentation.row_count() > 0)
        width = std::max(width, metrics.horizontalAdvance(Cell(
                                    presentation.WidestRow(static_cast<ScheduleColumn>(column)), column)));
      widths_.push_back(width);
      total += width;
    }
    const double spare = std::max(0.0, body_.width() - total) / kScheduleColumnCount;
    for (double& width : widths_) width += spare;
  }

  double row_height() const { return row_height_; }

  // How many rows fit below `top` and the header row, above the footer.
  int RowsBelow(double top) const {
    return std::max(1, static_cast<int>((body_.bottom() - top) / row_height_) - 1);
  }

  // The header row at `top`, then rows [first, last); returns the bottom.
  double Table(double top, int first, int last) {
    painter_.setFont(header_font_);
    Row(top, [](int column) { return Heading(column); });
    top += row_height_;
    painter_.drawLine(QPointF(body_.left(), top - row_height_ * 0.1),
                      QPointF(body_.right(), top - row_height_ * 0.1));
    painter_.setFont(body_font_);
    for (int row = first; row < last; ++row, top += row_height_)
      Row(top, [this, row](int column) { return Cell(static_cast<std::size_t>(row), column); });
    return top;
  }

  void Footer(int page, int pages, const QString& title) {
    painter_.setFont(body_font_);
    const QRectF foot(body_.left(), body_.bottom() + row_height_ * 0.5, body_.width(), row_height_);
    painter_.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter_.drawText(foot, Qt::AlignRight | Qt::AlignVCenter,
                      Tr("Page %1 of %2").arg(page).arg(pages));
  }

 private:
  QString Cell(std::size_t row, int column) const {
    return QString::fromStdString(presentation_.CellText(row, static_cast<ScheduleColumn>(column)));
  }

  template <typename Text>
  void Row(double top, const Text& text) {
    double left = body_.left();
    for (std::size_t column = 0; column < widths_.size(); ++column) {
      painter_.drawText(QRectF(left, top, widths_[column], row_height_),
                        Qt::AlignRight | Qt::AlignVCenter, text(static_cast<int>(column)));
      left += widths_[column];
    }
  }

  QPainter& painter_;
  const SchedulePresentation& presentation_;
  QRectF body_;
  QFont body_font_;
  QFont header_font_;
  double row_height_ = 0;
  std::vector<double> widths_;
};

}  // namespace

QPageSize::PageSizeId PaperForLocale(const Locale& locale) {
  const QLocale::Territory territory =
      QLocale(QString::fromStdString(locale.monetary_id())).territory();
  return territory == QLocale::UnitedStates || territory == QLocale::Canada ? QPageSize::Letter
                                                                            : QPageSize::A4;
}

QString WriteSchedulePdf(const SchedulePresentation& presentation, QIODevice& device) {
  const QString title = Tr("Payment Schedule");
  QPdfWriter writer(&device);
  writer.setResolution(kDotsPerInch);
  writer.setTitle(title);
  writer.setCreator(QString::fromUtf8(kApplicationName));
  writer.setPageLayout(QPageLayout(QPageSize(PaperForLocale(presentation.locale())), QPageLayout::Portrait,
                                   QMarginsF(18, 15, 18, 20), QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&writer)) return Tr("The PDF could not be started.");

  // The page inside its margins, in device units.
  const QRectF body(0, 0, writer.width(), writer.height());
  PageMaker pages(painter, presentation, body);
  const double line = pages.row_height();

  // The first page: the title, the terms, the summary, then the table.
  QFont title_font = painter.font();
  title_font.setPointSizeF(15);
  title_font.setBold(true);
  QFont text_font = painter.font();
  text_font.setPointSizeF(10);
  const std::vector<SummaryLine> summary = presentation.Summary();

  double top = body.top();
  painter.setFont(title_font);
  painter.drawText(QRectF(body.left(), top, body.width(), line * 2), Qt::AlignLeft | Qt::AlignTop,
                   title);
  top += line * 2;
  painter.setFont(text_font);
  painter.drawText(QRectF(body.left(), top, body.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(presentation.Heading()));
  top += line * 1.5;
  const double caption_width = body.width() * 0.3;
  for (const SummaryLine& item : summary) {
    painter.drawText(QRectF(body.left(), top, caption_width, line),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(item.label));
    painter.drawText(QRectF(body.left() + caption_width, top, caption_width, line),
                     Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(item.value));
    top += line;
  }
  top += line;

  // How many pages: the first holds what fits under the summary.
  const int rows = static_cast<int>(presentation.row_count());
  const int first_page_rows = std::min(rows, pages.RowsBelow(top));
  const int rows_per_page = pages.RowsBelow(body.top());
  const int page_count = 1 + (rows - first_page_rows + rows_per_page - 1) / rows_per_page;

  int row = 0;
  for (int page = 1; page <= page_count; ++page) {
    if (page > 1) {
      if (!writer.newPage()) return Tr("Page %1 of the PDF could not be started.").arg(page);
      top = body.top();
    }
    const int last = std::min(rows, row + (page == 1 ? first_page_rows : rows_per_page));
    pages.Table(top, row, last);
    pages.Footer(page, page_count, title);
    row = last;
  }
  if (!painter.end()) return Tr("The PDF could not be finished.");
  return {};
}

}  // namespace veltrane::ui
