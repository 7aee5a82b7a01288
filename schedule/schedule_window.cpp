#include "schedule/schedule_window.h"

#include <utility>

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "calc/error.h"
#include "window/error_reporter.h"
#include "schedule/save_file.h"
#include "schedule/schedule_chart.h"
#include "schedule/schedule_pdf.h"
#include "schedule/schedule_summary.h"
#include "schedule/schedule_table_model.h"
#include "schedule/schedule_table_view.h"

namespace veltrane::ui {

ScheduleWindow::ScheduleWindow(Locale locale, ErrorReporter& reporter, QWidget* parent)
    : QWidget(parent, Qt::Window), locale_(std::move(locale)), reporter_(reporter) {
  setObjectName(QStringLiteral("ScheduleWindow"));
  setWindowTitle(tr("Payment Schedule – Veltrane"));
  // The icon is the application's, which the desktop already has.
  setAttribute(Qt::WA_DeleteOnClose);

  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("heading"));
  heading_->setTextFormat(Qt::PlainText);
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

  model_ = new ScheduleTableModel(locale_, this);
  table_ = new ScheduleTableView(this);
  table_->setObjectName(QStringLiteral("table"));
  table_->setModel(model_);
  table_->setAccessibleName(tr("Payment schedule, a row a month"));

  chart_view_ = new QChartView(this);
  chart_view_->setObjectName(QStringLiteral("chart"));
  chart_view_->setRenderHint(QPainter::Antialiasing);
  chart_view_->setAccessibleName(tr("Chart of the balance and of each year's interest and principal"));
  chart_view_->setFocusPolicy(Qt::TabFocus);  // so that a screen reader can reach its description
  chart_view_->setMinimumSize(420, 320);

  save_csv_ = new QPushButton(tr("Save as &CSV…"), this);
  save_csv_->setObjectName(QStringLiteral("saveCsv"));
  save_pdf_ = new QPushButton(tr("Save as &PDF…"), this);
  save_pdf_->setObjectName(QStringLiteral("savePdf"));
  close_ = new QPushButton(tr("Close"), this);
  close_->setObjectName(QStringLiteral("close"));

  auto* left = new QVBoxLayout;
  left->addLayout(summary_);
  left->addWidget(table_, 1);
  auto* middle = new QHBoxLayout;
  middle->addLayout(left, 0);
  middle->addWidget(chart_view_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save_csv_);
  buttons->addWidget(save_pdf_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(notice_);
  layout->addLayout(middle, 1);
  layout->addLayout(buttons);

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

  // Room for the table and the chart side by side, but never more than most
  // of the screen it opens on.
  QSize size(1040, 640);
  if (const QScreen* on = screen()) size = size.boundedTo(on->availableGeometry().size() * 0.9);
  resize(size);
}

ScheduleWindow::~ScheduleWindow() = default;

void ScheduleWindow::ShowScheduleOf(const LoanTerms& terms) {
  auto schedule = std::make_shared<const PaymentSchedule>(ComputeSchedule(terms, locale_));
  schedule_ = std::move(schedule);
  notice_->hide();
  heading_->setText(ScheduleHeading(*schedule_, locale_));
  ShowSummary();
  model_->SetSchedule(schedule_);
  table_->FitColumns(*model_);
  table_->setMinimumWidth(table_->horizontalHeader()->length() + table_->verticalScrollBar()->sizeHint().width() +
                          2 * table_->frameWidth());
  chart_view_->setAccessibleDescription(ChartDescription(*schedule_, locale_));
  // The chart costs more to build and draw than all the rest: the window
  // shows the summary and the table in its first frame, and the chart in the
  // next. Once shown, a new schedule's chart follows at once.
  chart_pending_ = true;
  if (painted_) QTimer::singleShot(0, this, &ScheduleWindow::ShowChart);
}

void ScheduleWindow::ShowChart() {
  if (!chart_pending_ || schedule_ == nullptr) return;
  chart_pending_ = false;
  QChart* old_chart = chart_view_->chart();
  chart_view_->setChart(MakeScheduleChart(*schedule_, locale_));
  delete old_chart;
}

void ScheduleWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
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

void ScheduleWindow::ShowSummary() {
  while (summary_->rowCount() > 0) summary_->removeRow(0);
  for (const SummaryLine& line : ScheduleSummary(*schedule_, locale_)) {
    auto* value = new QLabel(line.value, this);
    value->setTextFormat(Qt::PlainText);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* caption = new QLabel(line.caption, this);
    caption->setBuddy(value);
    value->setAccessibleName(line.caption);
    summary_->addRow(caption, value);
  }
}

void ScheduleWindow::ReportSaveFailure(const QString& path, const QString& reason) {
  reporter_.Report(*this, tr("The schedule could not be saved as “%1”: %2")
                              .arg(QDir::toNativeSeparators(path), reason));
}

bool ScheduleWindow::Saved(const QString& path, const QString& reason) {
  if (!reason.isEmpty()) {
    ReportSaveFailure(path, reason);
    return false;
  }
  last_folder_ = QFileInfo(path).absolutePath();
  return true;
}

bool ScheduleWindow::SaveCsvTo(const QString& path) {
  if (schedule_ == nullptr) return false;
  const std::string csv = ScheduleCsv(*schedule_);
  const QString reason =
      SaveFileWhole(path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
  return Saved(path, reason);
}

bool ScheduleWindow::SavePdfTo(const QString& path) {
  if (schedule_ == nullptr) return false;
  // The PDF is made in memory first, so that the file gets it whole or not at all.
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  QString reason = WriteSchedulePdf(*schedule_, locale_, buffer);
  buffer.close();
  if (reason.isEmpty()) reason = SaveFileWhole(path, pdf);
  return Saved(path, reason);
}

QString ScheduleWindow::ChooseFile(const QString& caption, const QString& suffix,
                                   const QString& filter) {
  const QString folder = FolderToSaveIn(last_folder_);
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
