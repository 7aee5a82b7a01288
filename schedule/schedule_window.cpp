#include "schedule/schedule_window.h"

#include <utility>

#include <QBuffer>
#include <QChart>
#include <QColor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPalette>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "calc/error.h"
#include "schedule/beside_place.h"
#include "schedule/save_file.h"
#include "schedule/schedule_chart.h"
#include "schedule/schedule_chart_view.h"
#include "schedule/schedule_pdf.h"
#include "schedule/schedule_table_model.h"
#include "schedule/schedule_table_view.h"

namespace veltrane::ui {

ScheduleWindow::ScheduleWindow(Locale locale, ReportFailure report, QWidget* parent)
    : QMainWindow(parent),
      locale_(std::move(locale)),
      report_(std::move(report)),
      // Until the plan names one: the first day of the month after the day the window opens.
      first_payment_(FirstPaymentAfter(LocalToday())) {
  setObjectName(QStringLiteral("ScheduleWindow"));
  setWindowTitle(tr("Payment Schedule – Veltrane"));
  // The icon is the application's, which the desktop already has.
  setAttribute(Qt::WA_DeleteOnClose);
  // A main window, so that screen readers take it for a frame named by its
  // title, as they take the main window.
  auto* contents = new QWidget(this);
  setCentralWidget(contents);

  // The heading is a stop for Tab, so that a keyboard user's screen reader
  // reads it, framed in the highlight colour while it has the focus. (Not
  // selectable: the text document of a selectable label would take the
  // sentence's direction from a right-to-left money text inside its isolate.)
  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("heading"));
  heading_->setTextFormat(Qt::PlainText);
  heading_->setWordWrap(true);
  heading_->setFocusPolicy(Qt::StrongFocus);
  heading_->setStyleSheet(QStringLiteral("QLabel { border: 2px solid transparent; }"
                                         "QLabel:focus { border-color: palette(highlight); }"));
  QFont heading_font = heading_->font();
  heading_font.setBold(true);
  heading_font.setPointSizeF(heading_font.pointSizeF() * 1.15);
  heading_->setFont(heading_font);

  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("notice"));
  notice_->setTextFormat(Qt::PlainText);
  notice_->setWordWrap(true);
  notice_->hide();

  summary_ = new QFormLayout;
  summary_->setLabelAlignment(Qt::AlignLeft);
  summary_->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);

  model_ = new ScheduleTableModel(this);
  table_ = new ScheduleTableView(this);
  table_->setObjectName(QStringLiteral("table"));
  table_->setModel(model_);
  table_->setAccessibleName(tr("Payment schedule, a row a month"));

  chart_view_ = new ScheduleChartView(this);
  chart_view_->setObjectName(QStringLiteral("chart"));
  chart_view_->setAccessibleName(tr("Chart of the balance and of each year's interest and principal"));

  save_csv_ = new QPushButton(tr("Save as &CSV…"), this);
  save_csv_->setObjectName(QStringLiteral("saveCsv"));
  save_pdf_ = new QPushButton(tr("Save as &PDF…"), this);
  save_pdf_->setObjectName(QStringLiteral("savePdf"));
  close_ = new QPushButton(tr("Close"), this);
  close_->setObjectName(QStringLiteral("close"));

  auto* left = new QVBoxLayout;
  left->addLayout(summary_);
  left->addWidget(table_, 1);
  // The chart beside the table, or below it where the screen is too narrow.
  middle_ = new QBoxLayout(QBoxLayout::LeftToRight);
  middle_->addLayout(left, 0);
  middle_->addWidget(chart_view_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save_csv_);
  buttons->addWidget(save_pdf_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(contents);
  layout->addWidget(heading_);
  layout->addWidget(notice_);
  layout->addLayout(middle_, 1);
  layout->addLayout(buttons);

  setTabOrder(heading_, table_);
  setTabOrder(table_, chart_view_);
  setTabOrder(chart_view_, save_csv_);
  setTabOrder(save_csv_, save_pdf_);
  setTabOrder(save_pdf_, close_);
  table_->setFocus(Qt::OtherFocusReason);

  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  connect(save_csv_, &QPushButton::clicked, this, &ScheduleWindow::ChooseCsvFile);
  connect(save_pdf_, &QPushButton::clicked, this, &ScheduleWindow::ChoosePdfFile);

}

ScheduleWindow::~ScheduleWindow() = default;

void ScheduleWindow::ShowScheduleOf(const LoanTerms& terms) {
  presentation_ = std::make_shared<const SchedulePresentation>(
      std::make_shared<const PaymentSchedule>(ComputeSchedule(terms, locale_, first_payment_)), locale_);
  notice_->hide();
  ShowAsCurrent();
  heading_->setText(QString::fromStdString(presentation_->Heading()));
  ShowSummary();
  model_->SetPresentation(presentation_);
  table_->FitColumns(*model_);
  // Every column, and five rows at the least.
  table_->setMinimumSize(table_->horizontalHeader()->length() + table_->verticalScrollBar()->sizeHint().width() +
                             2 * table_->frameWidth(),
                         table_->horizontalHeader()->sizeHint().height() +
                             5 * table_->verticalHeader()->defaultSectionSize() + 2 * table_->frameWidth());
  chart_view_->setAccessibleDescription(QString::fromStdString(presentation_->ChartDescription()));
  FitToScreen();
  // The chart costs more to build and draw than all the rest: the window
  // shows the summary and the table in its first frame, and the chart in the
  // next. Once shown, a new schedule's chart follows at once.
  chart_pending_ = true;
  if (painted_) QTimer::singleShot(0, this, &ScheduleWindow::ShowChart);
}

void ScheduleWindow::ShowChart() {
  if (!chart_pending_ || presentation_ == nullptr) return;
  chart_pending_ = false;
  QChart* old_chart = chart_view_->chart();
  chart_view_->setChart(MakeScheduleChart(*presentation_, palette()));
  delete old_chart;
}

void ScheduleWindow::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  if (painted_) return;
  painted_ = true;
  // After this frame, which paints every child, is on the screen.
  QTimer::singleShot(0, this, &ScheduleWindow::ShowChart);
}

void ScheduleWindow::ShowNoScheduleFor(const QString& reason) {
  notice_->setText(tr("The loan last computed has no schedule: %1 Shown is the schedule of the "
                      "loan before it.")
                       .arg(reason));
  notice_->show();
}

void ScheduleWindow::MarkNotCurrent(const QColor& colour, const QString& description) {
  QPalette palette = heading_->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::WindowText, colour);
  heading_->setPalette(palette);
  QFont font = heading_->font();
  font.setStrikeOut(true);
  heading_->setFont(font);
  for (QWidget* described : {static_cast<QWidget*>(this), static_cast<QWidget*>(heading_),
                             static_cast<QWidget*>(table_)})
    described->setAccessibleDescription(description);
}

void ScheduleWindow::ShowAsCurrent() {
  heading_->setPalette(QPalette());
  QFont font = heading_->font();
  font.setStrikeOut(false);
  heading_->setFont(font);
  for (QWidget* described : {static_cast<QWidget*>(this), static_cast<QWidget*>(heading_),
                             static_cast<QWidget*>(table_)})
    described->setAccessibleDescription(QString());
}

void ScheduleWindow::FitToScreen() {
  const QScreen* on = screen();
  if (on == nullptr) return;
  const QRect available = on->availableGeometry();
  // The frame the desktop puts about the window: the main window's.
  const QWidget* main = parentWidget();
  const QSize frame = main != nullptr && main->isVisible()
                          ? main->frameGeometry().size() - main->geometry().size()
                          : QSize(0, 0);
  const QSize room = available.size() - frame;
  // The chart is read whole from 26 × 18 lines of text; at the least it is
  // 420 × 320 pixels, where a large font may cut its labels. (The contents'
  // own size hint: the main window's is only brought up to date once shown.)
  const int line = fontMetrics().height();
  const QSize least(420, 320);
  const QSize readable = least.expandedTo(QSize(26, 18) * line);
  const auto lay_out = [&](QSize chart, bool below) {
    chart_view_->setMinimumSize(chart);
    middle_->setDirection(below ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Below the table, the two share the height.
    middle_->setStretch(0, below ? 1 : 0);
    return room.expandedTo(centralWidget()->minimumSizeHint()) == room;
  };
  // Beside the table, else below it, where the screen holds the window; then
  // the same with the smaller chart.
  if (!lay_out(readable, false) && !lay_out(readable, true) && !lay_out(least, false))
    lay_out(least, true);
  if (isVisible()) return;  // a window already open keeps its place and size
  // Room for 74 × 46 lines of text, but never more than most of the screen,
  // beside the main window where there is room for it there.
  const QSize needed = centralWidget()->minimumSizeHint();
  const QSize wanted = (QSize(74, 46) * line).boundedTo(room * 0.9).expandedTo(needed);
  if (main == nullptr) {
    resize(wanted.boundedTo(room));
    return;
  }
  const QRect place = BesidePlace(main->frameGeometry(), needed + frame, wanted + frame, available);
  resize(place.size() - frame);
  move(place.topLeft());
}

void ScheduleWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The desktop's colours changed: the chart is drawn again in them.
  if (event->type() == QEvent::PaletteChange && presentation_ != nullptr && painted_) {
    chart_pending_ = true;
    QTimer::singleShot(0, this, &ScheduleWindow::ShowChart);
  }
}

void ScheduleWindow::ShowSummary() {
  while (summary_->rowCount() > 0) summary_->removeRow(0);
  for (const SummaryLine& line : presentation_->Summary()) {
    const QString label = QString::fromStdString(line.label);
    auto* value = new QLabel(QString::fromStdString(line.value), this);
    value->setTextFormat(Qt::PlainText);
    // Every value at the same edge, whichever way its text runs: a money
    // text of a right-to-left locale would otherwise take the other edge.
    value->setAlignment(QStyle::visualAlignment(layoutDirection(), Qt::AlignRight) |
                        Qt::AlignAbsolute | Qt::AlignVCenter);
    // The caption labels the value for screen readers, which read the value
    // as its text: "Loan amount, $100,000.00".
    auto* caption = new QLabel(label, this);
    caption->setBuddy(value);
    summary_->addRow(caption, value);
  }
}

void ScheduleWindow::ReportSaveFailure(const QString& path, const QString& reason) {
  report_(*this, tr("The schedule could not be saved as “%1”: %2")
                     .arg(QDir::toNativeSeparators(path), reason));
}

bool ScheduleWindow::Saved(const QString& path, const QString& reason) {
  if (!reason.isEmpty()) {
    ReportSaveFailure(path, reason);
    return false;
  }
  *last_folder_ = QFileInfo(path).absolutePath();
  return true;
}

bool ScheduleWindow::SaveCsvTo(const QString& path) {
  if (presentation_ == nullptr) return false;
  const std::string csv = ScheduleCsv(presentation_->schedule());
  const QString reason =
      SaveFileWhole(path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
  return Saved(path, reason);
}

bool ScheduleWindow::SavePdfTo(const QString& path) {
  if (presentation_ == nullptr) return false;
  // The PDF is made in memory first, so that the file gets it whole or not at all.
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  QString reason = WriteSchedulePdf(*presentation_, buffer);
  buffer.close();
  if (reason.isEmpty()) reason = SaveFileWhole(path, pdf);
  return Saved(path, reason);
}

QString ScheduleWindow::ChooseFile(const QString& caption, const QString& suffix,
                                   const QString& filter) {
  const QString folder = FolderToSaveIn(*last_folder_);
  const QString suggested = QDir(folder).filePath(tr("Payment schedule") + suffix);
  QFileDialog dialog(this, caption, folder, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(suffix.mid(1));
  dialog.selectFile(suggested);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

void ScheduleWindow::ChooseCsvFile() {
  const QString path = ChooseFile(tr("Save the Schedule as CSV"), QStringLiteral(".csv"),
                                  tr("CSV files (*.csv)"));
  if (!path.isEmpty()) SaveCsvTo(path);
}

void ScheduleWindow::ChoosePdfFile() {
  const QString path = ChooseFile(tr("Save the Schedule as PDF"), QStringLiteral(".pdf"),
                                  tr("PDF files (*.pdf)"));
  if (!path.isEmpty()) SavePdfTo(path);
}

}  // namespace veltrane::ui
