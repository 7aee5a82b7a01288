#include "schedule/schedule_pdf.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <QChart>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QImage>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>

#include "packaging/app_version.h"
#include "schedule/schedule_chart.h"

namespace veltrane::ui {
namespace {

QString Tr(const char* text) { return QCoreApplication::translate("SchedulePdf", text); }

constexpr int kDotsPerInch = 300;
// The chart's picture: sharp in print, and drawn at a size whose fonts read.
constexpr double kChartPixelsPerInch = 200;
constexpr double kChartLogicalPixelsPerInch = 96;
// Fewer rows than this under the chart start the table on the next page.
constexpr int kFewestRowsUnderTheChart = 5;

QString Utf16(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Heading(ScheduleColumn column) { return Utf16(SchedulePresentation::ColumnHeading(column)); }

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
    for (ScheduleColumn column : presentation.Columns()) {
      double width = header_metrics.horizontalAdvance(Heading(column));
      if (presentation.row_count() > 0)
        width = std::max(width, metrics.horizontalAdvance(Cell(presentation.WidestRow(column), column)));
      widths_.push_back(width);
      total += width;
    }
    const double spare = std::max(0.0, body_.width() - total) / static_cast<double>(widths_.size());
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
    Row(top, [](ScheduleColumn column) { return Heading(column); });
    top += row_height_;
    painter_.drawLine(QPointF(body_.left(), top - row_height_ * 0.1),
                      QPointF(body_.right(), top - row_height_ * 0.1));
    painter_.setFont(body_font_);
    for (int row = first; row < last; ++row, top += row_height_)
      Row(top, [this, row](ScheduleColumn column) { return Cell(static_cast<std::size_t>(row), column); });
    return top;
  }

  void Footer(int page, int pages, const QString& title) {
    painter_.setFont(body_font_);
    const QRectF foot(body_.left(), body_.bottom() + row_height_ * 0.5, body_.width(), row_height_);
    painter_.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter_.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, Tr("Page %1 of %2").arg(page).arg(pages));
  }

 private:
  QString Cell(std::size_t row, ScheduleColumn column) const {
    return QString::fromStdString(presentation_.CellText(row, column));
  }

  template <typename Text>
  void Row(double top, const Text& text) {
    double left = body_.left();
    for (std::size_t column = 0; column < widths_.size(); ++column) {
      painter_.drawText(QRectF(left, top, widths_[column], row_height_), Qt::AlignRight | Qt::AlignVCenter,
                        text(presentation_.Columns()[column]));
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

// The chart of the plan, `pixels` large, its texts the size they are on a screen.
QImage ChartPicture(const PlanPresentation& plan, QSize pixels) {
  QImage image(pixels, QImage::Format_RGB32);
  image.fill(Qt::white);
  QGraphicsScene scene;
  // Black on white paper, whatever the desktop's colours.
  QPalette paper;
  paper.setColor(QPalette::Base, Qt::white);
  paper.setColor(QPalette::Text, Qt::black);
  QChart* chart =
      MakeScheduleChart(plan.with_extras(), paper, plan.has_extras() ? &plan.without_extras() : nullptr);
  scene.addItem(chart);  // the scene owns it
  const QSizeF logical = QSizeF(pixels) * (kChartLogicalPixelsPerInch / kChartPixelsPerInch);
  chart->resize(logical);
  scene.setSceneRect(QRectF(QPointF(0, 0), logical));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)), scene.sceneRect());
  return image;
}

}  // namespace

QPageSize::PageSizeId PaperForLocale(const Locale& locale) {
  const QLocale::Territory territory = QLocale(QString::fromStdString(locale.monetary_id())).territory();
  return territory == QLocale::UnitedStates || territory == QLocale::Canada ? QPageSize::Letter
                                                                            : QPageSize::A4;
}

SaveResult WriteSchedulePdf(const PlanPresentation& plan, QIODevice& device) {
  const SchedulePresentation& presentation = plan.with_extras();
  const QString title = Tr("Payment Schedule");
  QPdfWriter writer(&device);
  writer.setResolution(kDotsPerInch);
  writer.setTitle(title);
  writer.setCreator(QString::fromUtf8(kApplicationName));
  writer.setPageLayout(QPageLayout(QPageSize(PaperForLocale(presentation.locale())), QPageLayout::Portrait,
                                   QMarginsF(18, 15, 18, 20), QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&writer)) return SaveResult::Failed(Tr("the PDF could not be started."));
  // Latin text without ligatures, so that "Paid off" is copied out of the PDF
  // as typed, not with an "ﬀ"; scripts that need shaping keep it.
  QFont font = painter.font();
  font.setStyleStrategy(QFont::PreferNoShaping);
  painter.setFont(font);

  // The page inside its margins, in device units.
  const QRectF body(0, 0, writer.width(), writer.height());
  PageMaker pages(painter, presentation, body);
  const double line = pages.row_height();

  // The first page: the title, the terms, the summary, the plan, the chart, then the table.
  QFont title_font = painter.font();
  title_font.setPointSizeF(15);
  title_font.setBold(true);
  QFont text_font = painter.font();
  text_font.setPointSizeF(10);
  QFont bold_font = text_font;
  bold_font.setBold(true);

  double top = body.top();
  painter.setFont(title_font);
  painter.drawText(QRectF(body.left(), top, body.width(), line * 2), Qt::AlignLeft | Qt::AlignTop, title);
  top += line * 2;
  painter.setFont(text_font);
  painter.drawText(QRectF(body.left(), top, body.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(presentation.Heading()));
  top += line * 1.5;
  // A caption, then one value or two (without and with the extras), right-aligned.
  const double caption_width = body.width() * 0.3;
  const double value_width = body.width() * 0.22;
  const auto summary_line = [&](const QString& caption, const QStringList& values) {
    painter.drawText(QRectF(body.left(), top, caption_width, line), Qt::AlignLeft | Qt::AlignVCenter,
                     caption);
    // A value of its own ends where the value with extras does, with room for words.
    const double width = values.size() == 1 ? 2 * value_width : value_width;
    for (qsizetype i = 0; i < values.size(); ++i)
      painter.drawText(
          QRectF(body.left() + caption_width + static_cast<double>(i) * value_width, top, width, line),
          Qt::AlignRight | Qt::AlignVCenter, values[i]);
    top += line;
  };
  const Locale& locale = presentation.locale();
  const auto text = [&locale](const SummaryFigure& figure) {
    return QString::fromStdString(FigureText(figure, locale));
  };
  for (const SummaryFigureLine& item : presentation.TermsFigures())
    summary_line(QString::fromStdString(item.label), {text(item.figure)});
  if (!plan.has_extras()) {
    for (const SummaryFigureLine& item : presentation.OutcomeFigures())
      summary_line(QString::fromStdString(item.label), {text(item.figure)});
  } else {
    painter.setFont(bold_font);
    summary_line(QString(), {Utf16(kWithoutExtrasHeading), Utf16(kWithExtrasHeading)});
    painter.setFont(text_font);
    for (const ComparisonLine& item : plan.Comparison())
      summary_line(QString::fromStdString(item.label), {text(item.without), text(item.with)});
    for (const SummaryFigureLine& item : plan.Savings())
      summary_line(QString::fromStdString(item.label), {text(item.figure)});
    top += line * 0.5;
    painter.setFont(bold_font);
    summary_line(Utf16(kPlanHeading), {});
    painter.setFont(text_font);
    for (const SummaryLine& item : plan.PlanLines()) {
      painter.drawText(QRectF(body.left(), top, body.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromStdString(item.label + ": " + item.value));
      top += line;
    }
  }
  top += line * 0.5;
  painter.drawText(QRectF(body.left(), top, body.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                   Utf16(SchedulePresentation::DatesNote()));
  top += line * 1.5;

  // The chart, as a picture: its axis labels are not text to copy out with the table's.
  const QSizeF chart_size(body.width(), body.width() * 0.45);
  painter.drawImage(QRectF(QPointF(body.left(), top), chart_size),
                    ChartPicture(plan, (chart_size / kDotsPerInch * kChartPixelsPerInch).toSize()));
  top += chart_size.height() + line;

  // How many pages: the first holds what fits under the chart, unless that is
  // too little for a table.
  const int rows = static_cast<int>(presentation.row_count());
  const int room = pages.RowsBelow(top);
  const int first_page_rows = room < kFewestRowsUnderTheChart ? 0 : std::min(rows, room);
  const int rows_per_page = pages.RowsBelow(body.top());
  const int page_count = 1 + (rows - first_page_rows + rows_per_page - 1) / rows_per_page;

  int row = 0;
  for (int page = 1; page <= page_count; ++page) {
    if (page > 1) {
      if (!writer.newPage())
        return SaveResult::Failed(Tr("page %1 of the PDF could not be started.").arg(page));
      top = body.top();
    }
    const int last = std::min(rows, row + (page == 1 ? first_page_rows : rows_per_page));
    if (last > row) pages.Table(top, row, last);
    pages.Footer(page, page_count, title);
    row = last;
  }
  if (!painter.end()) return SaveResult::Failed(Tr("the PDF could not be finished."));
  return SaveResult::Done();
}

}  // namespace veltrane::ui
