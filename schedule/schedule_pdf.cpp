#include "schedule/schedule_pdf.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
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

#include "calc/messages.h"
#include "packaging/app_version.h"
#include "schedule/drawn_cell_text.h"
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

// Where everything goes on a page, in the writer's device units.
class PageMaker {
 public:
  PageMaker(QPainter& painter, const SchedulePresentation& presentation,
            const HomeCostPresentation* home_costs, QRectF body)
      : painter_(painter), presentation_(presentation), home_costs_(home_costs), body_(body) {
    if (home_costs_ != nullptr) cost_columns_ = home_costs_->Columns();
    // Each column as wide as its widest text and a gap, at 9 points, or
    // smaller where the widest texts (large amounts) are wider than the page.
    SetFontSize(kTablePoints);
    line_height_ = QFontMetricsF(body_font_, painter.device()).height() * 1.35;
    const double total = ColumnsWidth();
    if (total > body_.width()) {
      SetFontSize(kTablePoints * body_.width() / total * 0.98);
      ColumnsWidth();
    }
    row_height_ = QFontMetricsF(body_font_, painter.device()).height() * 1.35;
    body_.setBottom(body_.bottom() - row_height_ * 2);  // room for the footer
    // The spare width shared out.
    double used = 0;
    for (double width : widths_) used += width;
    const double spare = std::max(0.0, body_.width() - used) / static_cast<double>(widths_.size());
    for (double& width : widths_) width += spare;
  }

  double row_height() const { return row_height_; }
  // The table's type, its header row's.
  const QFont& body_font() const { return body_font_; }
  const QFont& header_font() const { return header_font_; }
  // A line of the texts before the table, whatever the table's size.
  double line_height() const { return line_height_; }
  // Where a page's contents end, above its footer.
  double bottom() const { return body_.bottom(); }

  // How many rows fit below `top` and the header row, above the footer.
  int RowsBelow(double top) const {
    return std::max(1, static_cast<int>((body_.bottom() - top) / row_height_) - 1);
  }

  // The header row at `top`, then rows [first, last); returns the bottom.
  double Table(double top, int first, int last) {
    painter_.setFont(header_font_);
    Row(top, [this](std::size_t column) { return Heading(column); });
    top += row_height_;
    painter_.drawLine(QPointF(body_.left(), top - row_height_ * 0.1),
                      QPointF(body_.right(), top - row_height_ * 0.1));
    painter_.setFont(body_font_);
    for (int row = first; row < last; ++row, top += row_height_)
      Row(top, [this, row](std::size_t column) { return Cell(static_cast<std::size_t>(row), column); });
    return top;
  }

  void Footer(int page, int pages, const QString& title) {
    painter_.setFont(body_font_);
    const QRectF foot(body_.left(), body_.bottom() + row_height_ * 0.5, body_.width(), row_height_);
    painter_.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter_.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, Tr("Page %1 of %2").arg(page).arg(pages));
  }

 private:
  static constexpr double kTablePoints = 9;

  void SetFontSize(double points) {
    body_font_ = QFont(painter_.font());
    body_font_.setPointSizeF(points);
    header_font_ = body_font_;
    header_font_.setBold(true);
  }

  // Sets each column's width to its widest text's and a gap; returns their sum.
  double ColumnsWidth() {
    const QFontMetricsF metrics(body_font_, painter_.device());
    const QFontMetricsF header_metrics(header_font_, painter_.device());
    const double gap = metrics.averageCharWidth();
    widths_.clear();
    double total = 0;
    for (std::size_t column = 0; column < ColumnCount(); ++column) {
      double width = header_metrics.horizontalAdvance(Heading(column));
      if (presentation_.row_count() > 0)
        width = std::max(width, metrics.horizontalAdvance(Cell(WidestRow(column), column)));
      widths_.push_back(width + gap);
      total += width + gap;
    }
    return total;
  }

  // The schedule's columns, then the home costs'.
  std::size_t ColumnCount() const { return presentation_.Columns().size() + cost_columns_.size(); }
  const HomeCostColumn* CostColumn(std::size_t column) const {
    const std::size_t schedule_columns = presentation_.Columns().size();
    return column < schedule_columns ? nullptr : &cost_columns_[column - schedule_columns];
  }
  QString Heading(std::size_t column) const {
    if (const HomeCostColumn* cost = CostColumn(column))
      return Utf16(HomeCostPresentation::ColumnHeading(*cost));
    return Utf16(SchedulePresentation::ColumnHeading(presentation_.Columns()[column],
                                                     presentation_.schedule().frequency));
  }
  std::size_t WidestRow(std::size_t column) const {
    if (const HomeCostColumn* cost = CostColumn(column)) return home_costs_->WidestRow(*cost);
    return presentation_.WidestRow(presentation_.Columns()[column]);
  }
  // Set apart where it could read otherwise (drawn_cell_text.h): a money text of
  // a right-to-left locale reads in its own direction, as in the window.
  QString Cell(std::size_t row, std::size_t column) const {
    const std::string text = CostColumn(column) != nullptr
                                 ? home_costs_->CellText(row, *CostColumn(column))
                                 : presentation_.CellText(row, presentation_.Columns()[column]);
    return DrawnCellText(QString::fromStdString(text), painter_.layoutDirection());
  }

  template <typename Text>
  void Row(double top, const Text& text) {
    double left = body_.left();
    for (std::size_t column = 0; column < widths_.size(); ++column) {
      painter_.drawText(QRectF(left, top, widths_[column], row_height_), Qt::AlignRight | Qt::AlignVCenter,
                        text(column));
      left += widths_[column];
    }
  }

  QPainter& painter_;
  const SchedulePresentation& presentation_;
  const HomeCostPresentation* home_costs_;
  std::vector<HomeCostColumn> cost_columns_;
  QRectF body_;
  QFont body_font_;
  QFont header_font_;
  double row_height_ = 0;
  double line_height_ = 0;
  std::vector<double> widths_;
};

// A part of the pages before the table (a line of the summary, the chart):
// its height, and how it is drawn with its top at a given place. A heading
// stays on the page of the part after it. A row of a table has its table's
// header row drawn above it where it starts a page.
struct Block {
  double height;
  std::function<void(double top)> draw;
  bool heading = false;
  std::function<void(double top)> header = nullptr;
  double header_height = 0;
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

SaveResult WriteSchedulePdf(const PlanPresentation& plan, QIODevice& device,
                            const HomeCostPresentation* home_costs, const PdfProgress& progress) {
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
  PageMaker pages(painter, presentation, home_costs, body);
  const double line = pages.line_height();

  // The title's font, and the summary's and the plan's.
  QFont title_font = painter.font();
  title_font.setPointSizeF(15);
  title_font.setBold(true);
  QFont text_font = painter.font();
  text_font.setPointSizeF(10);
  QFont bold_font = text_font;
  bold_font.setBold(true);

  // The title, the terms, the summary, the plan, the note on the dates and
  // the chart, each a block placed on the first page with room for it; then
  // the table, under the chart where enough of it fits there.
  std::vector<Block> blocks;
  const double width = body.width();
  // A text across the page, wrapped where it is longer than the page is wide.
  const auto paragraph = [&](const QFont& font, const QString& text, double height, double below) {
    const QRectF room =
        QFontMetricsF(font, &writer)
            .boundingRect(QRectF(0, 0, width, 1e9), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    const double used = std::max(height, room.height() + height - QFontMetricsF(font, &writer).height());
    blocks.push_back({used + below, [&painter, font, text, used, left = body.left(), width](double top) {
                        painter.setFont(font);
                        painter.drawText(QRectF(left, top, width, used),
                                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
                      }});
  };
  paragraph(title_font, title, line * 2, 0);
  paragraph(text_font, QString::fromStdString(presentation.Heading()), line, line * 0.5);

  const Locale& locale = presentation.locale();
  const auto text = [&locale](const SummaryFigure& figure) {
    return QString::fromStdString(Isolated(FigureText(figure, locale)));
  };
  // A caption, then one value or two (without and with the extras),
  // right-aligned; a value of its own ends where the value with extras does,
  // with room for words. The values' columns as wide as their widest text.
  struct SummaryRow {
    QString caption;
    QStringList values;
    bool bold = false;
  };
  std::vector<SummaryRow> summary;
  for (const SummaryFigureLine& item : presentation.TermsFigures())
    summary.push_back({QString::fromStdString(item.label), {text(item.figure)}});
  if (!plan.has_extras()) {
    for (const SummaryFigureLine& item : presentation.OutcomeFigures())
      summary.push_back({QString::fromStdString(item.label), {text(item.figure)}});
  } else {
    for (const SummaryFigureLine& item : plan.PaymentChanges())
      summary.push_back({QString::fromStdString(item.label), {text(item.figure)}});
    summary.push_back({QString(), {Utf16(kWithoutExtrasHeading), Utf16(kWithExtrasHeading)}, true});
    for (const ComparisonLine& item : plan.Comparison())
      summary.push_back({QString::fromStdString(item.label), {text(item.without), text(item.with)}});
    for (const SummaryFigureLine& item : plan.Savings())
      summary.push_back({QString::fromStdString(item.label), {text(item.figure)}});
  }
  for (const SummaryFigureLine& item : plan.AgainstMonthly())
    summary.push_back({QString::fromStdString(item.label), {text(item.figure)}});
  if (home_costs != nullptr) {
    bool headed = false;
    for (const auto& part : {home_costs->HomeFigures(), home_costs->CostFigures(),
                             home_costs->MonthlyFigures(), home_costs->TotalFigures()})
      for (const SummaryFigureLine& item : part) {
        if (!headed) summary.push_back({Utf16(kHomeCostsHeading), {}, true});
        headed = true;
        summary.push_back({QString::fromStdString(item.label), {text(item.figure)}});
      }
  }
  const QFontMetricsF text_metrics(text_font, &writer);
  const QFontMetricsF bold_metrics(bold_font, &writer);
  const double gap = text_metrics.averageCharWidth() * 2;
  double value_width = width * 0.22;
  for (const SummaryRow& row : summary)
    for (const QString& value : row.values) {
      const double advance = (row.bold ? bold_metrics : text_metrics).horizontalAdvance(value) + gap;
      value_width = std::max(value_width, row.values.size() == 1 ? advance / 2 : advance);
    }
  value_width = std::min(value_width, width * 0.35);
  const double caption_width = width - 2 * value_width;
  for (const SummaryRow& row : summary) {
    const QFont font = row.bold ? bold_font : text_font;
    const QRectF caption_room =
        QFontMetricsF(font, &writer)
            .boundingRect(QRectF(0, 0, caption_width - gap, 1e9),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, row.caption);
    const double height = std::max(line, caption_room.height() + line - text_metrics.height());
    blocks.push_back(
        {height,
         [&painter, font, row, height, left = body.left(), caption_width, value_width](double top) {
           painter.setFont(font);
           painter.drawText(QRectF(left, top, caption_width, height),
                            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, row.caption);
           const double value_room = row.values.size() == 1 ? 2 * value_width : value_width;
           for (qsizetype i = 0; i < row.values.size(); ++i)
             painter.drawText(
                 QRectF(left + caption_width + static_cast<double>(i) * value_width, top, value_room, height),
                 Qt::AlignRight | Qt::AlignVCenter, row.values[i]);
         },
         row.bold});
  }
  if (plan.has_extras()) {
    blocks.back().height += line * 0.5;
    paragraph(bold_font, Utf16(kPlanHeading), line, 0);
    blocks.back().heading = true;
    for (const SummaryLine& item : plan.PlanLines())
      paragraph(text_font, QString::fromStdString(item.label + ": " + item.value), line, 0);
  }
  blocks.back().height += line * 0.5;
  paragraph(text_font,
            QString::fromStdString(SchedulePresentation::DatesNote(presentation.schedule().frequency)), line,
            line * 0.5);

  // The chart, as a picture: its axis labels are not text to copy out with
  // the table's. Its bars are loan years whatever the window shows, the
  // table under it calendar years: its heading says which.
  paragraph(bold_font, Tr("Balance, and each loan year's interest and principal"), line, 0);
  blocks.back().heading = true;
  const QSizeF chart_size(width, width * 0.45);
  const QImage chart = ChartPicture(plan, (chart_size / kDotsPerInch * kChartPixelsPerInch).toSize());
  blocks.push_back(
      {chart_size.height() + line, [&painter, &chart, chart_size, left = body.left()](double top) {
         painter.drawImage(QRectF(QPointF(left, top), chart_size), chart);
       }});

  // Under the chart, each calendar year's figures, as a lender's yearly
  // statement counts them, in the table's type: a block a row, the heading
  // and the columns' headings kept with the first year.
  paragraph(bold_font, Tr("Each calendar year"), line, 0);
  blocks.back().heading = true;
  // The home costs' columns, each the year's sum, after Balance.
  const std::vector<YearColumn> year_columns = presentation.YearColumns();
  const std::vector<HomeCostColumn> year_cost_columns =
      home_costs != nullptr ? home_costs->Columns() : std::vector<HomeCostColumn>();
  const std::vector<HomeCostRow> year_costs =
      year_cost_columns.empty() ? std::vector<HomeCostRow>() : home_costs->Years(YearGrouping::kCalendarYear);
  std::vector<QStringList> year_rows = {{}};
  for (YearColumn column : year_columns)
    year_rows[0].append(Utf16(SchedulePresentation::YearColumnHeading(column)));
  for (HomeCostColumn column : year_cost_columns)
    year_rows[0].append(Utf16(HomeCostPresentation::ColumnHeading(column)));
  const std::vector<YearRow> years = presentation.Years(YearGrouping::kCalendarYear);
  for (std::size_t y = 0; y < years.size(); ++y) {
    QStringList cells;
    for (YearColumn column : year_columns)
      cells.append(QString::fromStdString(
          Isolated(presentation.YearCellText(years[y], column, YearGrouping::kCalendarYear))));
    for (HomeCostColumn column : year_cost_columns)
      cells.append(QString::fromStdString(Isolated(home_costs->YearCellText(year_costs[y], column))));
    year_rows.push_back(std::move(cells));
  }
  // Each column as wide as its widest text and a gap.
  const QFontMetricsF year_metrics(pages.body_font(), &writer);
  const QFontMetricsF year_header_metrics(pages.header_font(), &writer);
  const std::size_t year_column_count = year_columns.size() + year_cost_columns.size();
  std::vector<double> year_widths(year_column_count, 0);
  for (std::size_t r = 0; r < year_rows.size(); ++r)
    for (std::size_t c = 0; c < year_column_count; ++c)
      year_widths[c] = std::max(
          year_widths[c], (r == 0 ? year_header_metrics : year_metrics).horizontalAdvance(year_rows[r][c]) +
                              year_metrics.averageCharWidth() * 2);
  const double year_row_height = pages.row_height();
  const auto year_row = [&painter, &year_rows, &year_widths, year_row_height, left = body.left(),
                         header_font = pages.header_font(), body_font = pages.body_font()](std::size_t r) {
    return [&painter, &year_rows, &year_widths, year_row_height, left, r,
            font = r == 0 ? header_font : body_font](double top) {
      painter.setFont(font);
      double at = left;
      for (qsizetype c = 0; c < year_rows[r].size(); ++c) {
        const double column_width = year_widths[static_cast<std::size_t>(c)];
        painter.drawText(QRectF(at, top, column_width, year_row_height), Qt::AlignRight | Qt::AlignVCenter,
                         year_rows[r][c]);
        at += column_width;
      }
    };
  };
  blocks.push_back({year_row_height, year_row(0), true});
  for (std::size_t r = 1; r < year_rows.size(); ++r)
    blocks.push_back({year_row_height, year_row(r), false, year_row(0), year_row_height});
  blocks.back().height += line * 0.5;
  // The payments' table's heading, kept with the table's first rows below.
  paragraph(bold_font, Tr("Each payment"), line, 0);

  // Each block on the page where it fits whole, a heading with the block after it.
  struct Placed {
    int page;
    double top;
    bool under_header;  // its table's header row drawn above it
  };
  std::vector<Placed> placed;
  int page = 1;
  double top = body.top();
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    double needed = blocks[i].height;
    if (blocks[i].heading && i + 1 < blocks.size()) needed += blocks[i + 1].height;
    const bool new_page = top + needed > pages.bottom() && top > body.top();
    if (new_page) {
      ++page;
      top = body.top();
    }
    const bool under_header = new_page && blocks[i].header != nullptr;
    if (under_header) top += blocks[i].header_height;
    placed.push_back({page, top, under_header});
    top += blocks[i].height;
  }
  // The payments' heading starts the next page where too few rows fit under it.
  if (pages.RowsBelow(top) < kFewestRowsUnderTheChart && placed.back().top > body.top()) {
    ++page;
    placed.back() = {page, body.top(), false};
    top = body.top() + blocks.back().height;
  }

  // The table: under the chart where enough of it fits there, else from the next page.
  const int rows = static_cast<int>(presentation.row_count());
  const int room = pages.RowsBelow(top);
  const int rows_on_chart_page = room < kFewestRowsUnderTheChart ? 0 : std::min(rows, room);
  const int rows_per_page = pages.RowsBelow(body.top());
  const int chart_page = page;
  const int page_count = chart_page + (rows - rows_on_chart_page + rows_per_page - 1) / rows_per_page;

  int row = 0;
  std::size_t block = 0;
  for (page = 1; page <= page_count; ++page) {
    if (page > 1 && !writer.newPage())
      return SaveResult::Failed(Tr("page %1 of the PDF could not be started.").arg(page));
    for (; block < blocks.size() && placed[block].page == page; ++block) {
      if (placed[block].under_header) blocks[block].header(placed[block].top - blocks[block].header_height);
      blocks[block].draw(placed[block].top);
    }
    if (page >= chart_page) {
      const int last = std::min(rows, row + (page == chart_page ? rows_on_chart_page : rows_per_page));
      if (last > row) pages.Table(page == chart_page ? top : body.top(), row, last);
      row = last;
    }
    pages.Footer(page, page_count, title);
    if (progress) progress(page, page_count);
  }
  if (!painter.end()) return SaveResult::Failed(Tr("the PDF could not be finished."));
  return SaveResult::Done();
}

}  // namespace veltrane::ui
