#include "schedule/schedule_window.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QChart>
#include <QColor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "accessibility/field_fault_speech.h"
#include "accessibility/screen_reader_announcer.h"
#include "calc/error.h"
#include "calc/home_costs.h"
#include "calc/number_format.h"
#include "calc/plan_fields.h"
#include "schedule/beside_place.h"
#include "schedule/focusable_text_label.h"
#include "schedule/home_costs_editor.h"
#include "schedule/plan_editor.h"
#include "schedule/rows_chooser.h"
#include "schedule/save_file.h"
#include "schedule/schedule_chart.h"
#include "schedule/schedule_chart_view.h"
#include "schedule/schedule_pdf.h"
#include "schedule/schedule_spreadsheet.h"
#include "schedule/schedule_summary.h"
#include "schedule/schedule_table_model.h"
#include "schedule/schedule_table_view.h"
#include "schedule/schedule_years_model.h"

namespace veltrane::ui {
namespace {

// A screen reader is told the savings and the plan's faults once the typing
// stops, not at each keystroke.
constexpr int kAnnounceAfterMs = 700;

// A save's progress is shown once it has taken this long and looks to take longer.
constexpr int kProgressAfterMs = 400;

// A plan field as its caption names it, for the sentence that says why the
// schedule cannot be saved.
QString FieldCaption(PlanField field, std::size_t one_off) {
  const QString row = QString::number(one_off + 1);
  switch (field) {
    case PlanField::kMonthlyAmount: return ScheduleWindow::tr("Extra every month");
    case PlanField::kMonthlyStart: return ScheduleWindow::tr("Extra every month, from payment");
    case PlanField::kYearlyAmount: return ScheduleWindow::tr("Extra every year");
    case PlanField::kYearlyStart: return ScheduleWindow::tr("Extra every year, from payment");
    case PlanField::kOneOffPayment: return ScheduleWindow::tr("One-off extra %1, month or payment").arg(row);
    case PlanField::kOneOffAmount: return ScheduleWindow::tr("One-off extra %1, amount").arg(row);
  }
  return {};
}

QString FieldCaption(HomeCostField field) {
  switch (field) {
    case HomeCostField::kHomeValue: return ScheduleWindow::tr("Home value");
    case HomeCostField::kPropertyTax: return ScheduleWindow::tr("Property tax a year");
    case HomeCostField::kInsurance: return ScheduleWindow::tr("Home insurance a year");
    case HomeCostField::kServiceCharge: return ScheduleWindow::tr("Service charge a month");
    case HomeCostField::kMortgageInsurance: return ScheduleWindow::tr("Mortgage insurance a year");
    case HomeCostField::kMortgageInsuranceEnd: break;
  }
  return ScheduleWindow::tr("Mortgage insurance ends at");
}

// The core's sentence without its full stop, to go on in another.
QString Clause(const std::string& message) {
  QString clause = QString::fromStdString(message);
  if (clause.endsWith(QLatin1Char('.'))) clause.chop(1);
  return clause;
}

// A scroll area that asks for all its contents' room (QScrollArea's own
// asks for 36 × 24 lines at most), and takes less only where the window has
// no more.
class ScrolledWhereNeeded final : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

  QSize sizeHint() const override {
    const int frame = 2 * frameWidth();
    return widget() == nullptr ? QScrollArea::sizeHint() : widget()->sizeHint() + QSize(frame, frame);
  }
  // At the least, a few lines of the plan and its scroll bars.
  QSize minimumSizeHint() const override {
    const int line = fontMetrics().height();
    return QSize(12 * line, 6 * line);
  }
};

// The wait cursor over the program's windows while a save is made, taken
// back before its failure, if any, is reported; a short save shows it too
// briefly to be seen. A long PDF also counts its pages (SavePdfTo).
class BusyCursor final {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

ScheduleWindow::ScheduleWindow(Locale locale, ReportFailure report, Date today, QWidget* parent)
    : QMainWindow(parent), locale_(std::move(locale)), report_(std::move(report)) {
  setObjectName(QStringLiteral("ScheduleWindow"));
  setWindowTitle(tr("Payment Schedule – Veltrane"));
  // The icon is the application's, which the desktop already has.
  setAttribute(Qt::WA_DeleteOnClose);
  // A main window, so that screen readers take it for a frame named by its
  // title, as they take the main window.
  auto* contents = new QWidget(this);
  setCentralWidget(contents);

  // Its parts, top to bottom.
  auto* layout = new QVBoxLayout(contents);
  layout->addLayout(MakeHeadingLine());
  layout->addWidget(MakeNotice());
  layout->addWidget(MakePlanAndSummary(FirstPaymentAfter(today)));
  layout->addLayout(MakeTableAndChart(), 1);
  layout->addLayout(MakeButtons());
  MakeAnnouncers();

  PlaceInTabOrder();
  ConnectParts();
}

QWidget* ScheduleWindow::MakeHeading() {
  // The heading is a stop for Tab, so that a keyboard user's screen reader
  // reads it, framed in the highlight colour while it has the focus. Drawn
  // as plain text (focusable_text_label.h), not selectable: the text
  // document of a selectable label would take the sentence's direction from
  // a right-to-left money text inside its isolate.
  heading_ = new FocusableTextLabel(this);
  heading_->setObjectName(QStringLiteral("heading"));
  heading_->setTextFormat(Qt::PlainText);
  heading_->setWordWrap(true);
  heading_->setFocusPolicy(Qt::StrongFocus);
  heading_->setStyleSheet(
      QStringLiteral("QLabel { border: 2px solid transparent; }"
                     "QLabel:focus { border-color: palette(highlight); }"));
  QFont heading_font = heading_->font();
  heading_font.setBold(true);
  heading_font.setPointSizeF(heading_font.pointSizeF() * 1.15);
  heading_->setFont(heading_font);
  return heading_;
}

QBoxLayout* ScheduleWindow::MakeHeadingLine() {
  // What the table's rows are, chosen on the heading's line, which the
  // window has anyway, so that it takes no height from the table and the chart.
  rows_ = new RowsChooser(this);
  rows_->setObjectName(QStringLiteral("rows"));
  auto* line = new QHBoxLayout;
  line->addWidget(MakeHeading(), 1);
  line->addWidget(rows_, 0, Qt::AlignTop);
  return line;
}

QWidget* ScheduleWindow::MakeNotice() {
  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("notice"));
  notice_->setTextFormat(Qt::PlainText);
  notice_->setWordWrap(true);
  notice_->hide();
  return notice_;
}

QWidget* ScheduleWindow::MakePlanAndSummary(Date first_payment) {
  plan_ = new PlanEditor(locale_, first_payment, this);
  // Laid out from the start, so that the window is sized for it and Tab and
  // screen readers reach it at once, but drawn in the frame after the first:
  // drawing its fields, frame and notes is a tenth of the window's opening.
  plan_->setUpdatesEnabled(false);
  summary_ = new ScheduleSummary(this);
  // The home costs' part is made the first time it is asked for: most
  // schedules are looked at without them, and the window opens the sooner.
  show_home_costs_ = new QPushButton(tr("&Home costs…"), this);
  show_home_costs_->setObjectName(QStringLiteral("showHomeCosts"));
  show_home_costs_->setAccessibleDescription(
      tr("Property tax, insurance, service charges and mortgage insurance in the monthly cost"));
  show_home_costs_->setAutoDefault(false);

  // The plan and the summary above the table and the chart, scrolled where a
  // large font leaves the screen too small for them and the table.
  auto* top_contents = new QWidget;
  auto* top = new QHBoxLayout(top_contents);
  top_ = top;
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(plan_, 0, Qt::AlignTop);
  top->addWidget(show_home_costs_, 0, Qt::AlignTop);
  top->addWidget(summary_, 1, Qt::AlignTop);
  top_area_ = new ScrolledWhereNeeded(this);
  top_area_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  top_area_->setObjectName(QStringLiteral("planAndSummary"));
  top_area_->setFrameShape(QFrame::NoFrame);
  top_area_->setWidgetResizable(true);
  top_area_->setWidget(top_contents);
  top_area_->setFocusPolicy(Qt::NoFocus);
  return top_area_;
}

QBoxLayout* ScheduleWindow::MakeTableAndChart() {
  model_ = new ScheduleTableModel(this);
  table_ = new ScheduleTableView(this);
  table_->setObjectName(QStringLiteral("table"));
  table_->setModel(model_);
  table_->setAccessibleName(rows_->TableName());

  chart_view_ = new ScheduleChartView(this);
  chart_view_->setObjectName(QStringLiteral("chart"));
  chart_view_->setAccessibleName(tr("Chart of the balance and of each year's interest and principal"));

  // The chart beside the table, or below it where the screen is too narrow
  // (FitToScreen).
  middle_ = new QBoxLayout(QBoxLayout::LeftToRight);
  middle_->addWidget(table_, 0);
  middle_->addWidget(chart_view_, 1);
  return middle_;
}

QBoxLayout* ScheduleWindow::MakeButtons() {
  save_csv_ = new QPushButton(tr("Save as &CSV…"), this);
  save_csv_->setObjectName(QStringLiteral("saveCsv"));
  save_pdf_ = new QPushButton(tr("Save as &PDF…"), this);
  save_pdf_->setObjectName(QStringLiteral("savePdf"));
  save_spreadsheet_ = new QPushButton(tr("Save as &Spreadsheet…"), this);
  save_spreadsheet_->setObjectName(QStringLiteral("saveSpreadsheet"));
  close_ = new QPushButton(tr("Close"), this);
  close_->setObjectName(QStringLiteral("close"));
  for (QPushButton* button : {save_csv_, save_pdf_, save_spreadsheet_, close_}) button->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save_csv_);
  buttons->addWidget(save_pdf_);
  buttons->addWidget(save_spreadsheet_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  return buttons;
}

void ScheduleWindow::MakeAnnouncers() {
  // The savings and the plan's faults, spoken when they change, and each
  // save done; they take no room.
  announcer_ = new ScreenReaderAnnouncer(this, QStringLiteral("savings"));
  save_announcer_ = new ScreenReaderAnnouncer(this, QStringLiteral("save"));
  fault_speech_ = new FieldFaultSpeech(this);
  announce_after_typing_ = new QTimer(this);
  announce_after_typing_->setSingleShot(true);
  announce_after_typing_->setInterval(kAnnounceAfterMs);
}

void ScheduleWindow::PlaceInTabOrder() {
  // The heading, the plan's fields (the editor orders its own), the
  // summary's lines (one stop, which it places), the rows' chooser, the
  // table, the chart and the buttons.
  setTabOrder(heading_, plan_->first_in_tab_order());
  setTabOrder(plan_->last_in_tab_order(), show_home_costs_);
  setTabOrder(show_home_costs_, rows_->field());
  summary_->PlaceInTabOrder(*show_home_costs_, *rows_->field());
  setTabOrder(rows_->field(), table_);
  setTabOrder(table_, chart_view_);
  setTabOrder(chart_view_, save_csv_);
  setTabOrder(save_csv_, save_pdf_);
  setTabOrder(save_pdf_, save_spreadsheet_);
  setTabOrder(save_spreadsheet_, close_);
  table_->setFocus(Qt::OtherFocusReason);
}

void ScheduleWindow::ConnectParts() {
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  connect(save_csv_, &QPushButton::clicked, this, &ScheduleWindow::ChooseCsvFile);
  connect(save_pdf_, &QPushButton::clicked, this, &ScheduleWindow::ChoosePdfFile);
  connect(save_spreadsheet_, &QPushButton::clicked, this, &ScheduleWindow::ChooseSpreadsheetFile);
  connect(plan_, &PlanEditor::Edited, this, &ScheduleWindow::Replan);
  connect(show_home_costs_, &QPushButton::clicked, this, &ScheduleWindow::ShowHomeCosts);
  connect(rows_, &RowsChooser::Chosen, this, &ScheduleWindow::ShowRows);
  connect(plan_, &PlanEditor::FieldMarked, fault_speech_,
          [this](QWidget* field, const QString& message) { fault_speech_->Mark(*field, message); });
  connect(announce_after_typing_, &QTimer::timeout, this, &ScheduleWindow::AnnounceAfterTyping);
}

ScheduleWindow::~ScheduleWindow() = default;

void ScheduleWindow::ShowHomeCosts() {
  if (home_costs_editor_ == nullptr) {
    home_costs_editor_ = new HomeCostsEditor(this);
    top_->insertWidget(top_->indexOf(show_home_costs_) + 1, home_costs_editor_, 0, Qt::AlignTop);
    // In the tab order where the button was: after the plan, before the summary.
    QWidget* previous = show_home_costs_;
    for (QWidget* field : home_costs_editor_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (field->focusPolicy() == Qt::NoFocus) continue;
      setTabOrder(previous, field);
      previous = field;
    }
    summary_->PlaceInTabOrder(*home_costs_editor_->last_in_tab_order(), *rows_->field());
    connect(home_costs_editor_, &HomeCostsEditor::Edited, this, &ScheduleWindow::Replan);
    connect(home_costs_editor_, &HomeCostsEditor::FieldMarked, fault_speech_,
            [this](QWidget* field, const QString& message) { fault_speech_->Mark(*field, message); });
  }
  show_home_costs_->hide();
  home_costs_editor_->show();
  home_costs_editor_->first_in_tab_order()->setFocus(Qt::TabFocusReason);
  Replan();
}

void ScheduleWindow::ReadHomeCostFields() {
  home_costs_.reset();
  home_costs_fault_.clear();
  if (home_costs_editor_ == nullptr || presentation_ == nullptr) return;
  // Home costs are twelfths of a year's: beside monthly payments alone.
  if (presentation_->planned().with_extras.frequency != Frequency::kMonthly) return;
  const HomeCostsRead read = ReadHomeCosts(home_costs_editor_->Texts(), locale_);
  home_costs_editor_->ShowFaults(read.faults, tr("The home costs shown are the last that could be read."));
  if (read.faults.empty()) {
    last_home_costs_ = read.costs;
  } else {
    const HomeCostFault& first = read.faults.front();
    home_costs_fault_ = tr("The home costs' “%1” cannot be read: %2; correct it to save the schedule.")
                            .arg(FieldCaption(first.field), Clause(first.message));
  }
  try {
    auto shown = std::make_shared<const HomeCostPresentation>(
        std::shared_ptr<const PaymentSchedule>(presentation_, &presentation_->planned().with_extras),
        last_home_costs_, locale_);
    if (shown->any() || last_home_costs_.home_value) home_costs_ = std::move(shown);
  } catch (const CalculationError& error) {
    // A figure beyond the range of money: no one field to blame.
    home_costs_fault_ = tr("The home costs cannot be added: %1; correct them to save the schedule.")
                            .arg(Clause(error.what()));
  }
}

void ScheduleWindow::ShowScheduleOf(const LoanTerms& terms) {
  // The terms' own faults are thrown for the caller; a first payment whose
  // payments run past the year 9999 is the plan's fault, marked on its date.
  std::shared_ptr<const PaymentSchedule> without_extras;
  try {
    without_extras = std::make_shared<const PaymentSchedule>(
        ComputeSchedule(terms, locale_, plan_->FirstPayment(), plan_->PaymentFrequency()));
  } catch (const CalculationError& error) {
    if (error.entry() != Entry::kFirstPaymentDate || presentation_ == nullptr) throw;
  }
  terms_ = terms;
  without_extras_ = std::move(without_extras);
  notice_->hide();
  ShowAsCurrent();
  Replan();
}

void ScheduleWindow::Replan() {
  if (!terms_) return;
  announce_after_typing_->start();
  const QString consequence = tr("The schedule shown is that of the last plan that could be read.");
  // A date typed that does not read leaves the schedule at the last one that
  // did; the other fields are still read against it, so that their marks stay.
  if (const QString date_fault = plan_->FirstPaymentFault(); !date_fault.isEmpty()) {
    std::vector<PlanFieldFault> faults;
    if (without_extras_ != nullptr) faults = ReadPlanFields(plan_->Texts(), *without_extras_, locale_).faults;
    plan_->ShowFaults(faults, date_fault, {}, consequence);
    MarkPlanCurrent(tr("The plan's “%1” cannot be read: %2; correct it to save the schedule.")
                        .arg(tr("First payment"), Clause(date_fault.toStdString())));
    return;
  }
  const Date first_payment = plan_->FirstPayment();
  const Frequency frequency = plan_->PaymentFrequency();
  if (without_extras_ == nullptr || without_extras_->rows.front().date != first_payment ||
      without_extras_->frequency != frequency) {
    try {
      without_extras_ = std::make_shared<const PaymentSchedule>(
          ComputeSchedule(*terms_, locale_, first_payment, frequency));
    } catch (const CalculationError& error) {
      without_extras_.reset();
      plan_->ShowFaults({}, QString::fromUtf8(error.what()), {}, consequence);
      MarkPlanCurrent(tr("The plan's “%1” cannot be read: %2; correct it to save the schedule.")
                          .arg(tr("First payment"), Clause(error.what())));
      return;
    }
  }
  const PlanFieldsRead read = ReadPlanFields(plan_->Texts(), *without_extras_, locale_);
  if (!read.faults.empty()) {
    plan_->ShowFaults(read.faults, {}, {}, consequence);
    const PlanFieldFault& first = read.faults.front();
    MarkPlanCurrent(tr("The plan's “%1” cannot be read: %2; correct it to save the schedule.")
                        .arg(FieldCaption(first.field, first.one_off), Clause(first.message)));
    return;
  }
  LoanPlan plan{first_payment, read.extras, plan_->Effect(), frequency};
  auto planned = std::make_shared<PlannedSchedule>();
  try {
    planned->without_extras = *without_extras_;
    planned->with_extras = ComputeScheduleWithExtras(*without_extras_, plan.extras, plan.effect, locale_);
    planned->savings = CompareSchedules(planned->without_extras, planned->with_extras);
    if (frequency != Frequency::kMonthly) {
      // Against the same loan paid monthly, where monthly payments can have its term.
      try {
        planned->against_monthly =
            CompareWithMonthly(ComputeSchedule(*terms_, locale_, first_payment), planned->with_extras);
      } catch (const CalculationError&) {
        planned->against_monthly.reset();
      }
    }
  } catch (const CalculationError& error) {
    // A figure beyond the range of money: no one field to blame.
    plan_->ShowFaults({}, {}, QString::fromUtf8(error.what()), consequence);
    MarkPlanCurrent(
        tr("The plan cannot be made: %1; correct it to save the schedule.").arg(Clause(error.what())));
    return;
  }
  plan_->ShowFaults({}, {}, {}, {});
  Show(std::make_shared<const PlanPresentation>(std::move(planned), std::move(plan), locale_));
  MarkPlanCurrent(home_costs_fault_);
}

void ScheduleWindow::Show(std::shared_ptr<const PlanPresentation> presentation) {
  presentation_ = std::move(presentation);
  ReadHomeCostFields();
  const SchedulePresentation& shown = presentation_->with_extras();
  summary_->Show(*presentation_, home_costs_.get());
  if (home_costs_editor_ != nullptr) home_costs_editor_->ShowFigures(home_costs_.get());
  model_->SetPresentation(std::shared_ptr<const SchedulePresentation>(presentation_, &shown), home_costs_);
  // The years are summed again only once they have been shown.
  if (years_model_ != nullptr)
    years_model_->SetPresentation(std::shared_ptr<const SchedulePresentation>(presentation_, &shown),
                                  rows_->years(), home_costs_);
  ShowHeadingAndTable();
  chart_view_->setAccessibleDescription(QString::fromStdString(presentation_->ChartDescription()));
  FitToScreen();
  // The chart costs more to build and draw than all the rest: the window
  // shows the summary and the table in its first frame, and the chart (and
  // the plan) in the next. Once shown, a new schedule's chart follows at once.
  chart_pending_ = true;
  if (painted_) ShowChart();
  emit homeCostsShown();
}

void ScheduleWindow::ShowHeadingAndTable() {
  const SchedulePresentation& shown = presentation_->with_extras();
  const std::optional<YearGrouping> grouping = rows_->grouping();
  heading_->setText(QString::fromStdString(grouping ? shown.YearsHeading(*grouping) : shown.Heading()));
  if (grouping) table_->FitColumns(*years_model_);
  else table_->FitColumns(*model_);
  // Every column, and five rows at the least; but no wider than the screen,
  // where a plan's Extra column at a large font would take the window past
  // its edge (and its frame's): the table then scrolls sideways.
  int width = table_->horizontalHeader()->length() + table_->verticalScrollBar()->sizeHint().width() +
              2 * table_->frameWidth();
  if (const QScreen* on = screen()) {
    const QMargins margins = centralWidget()->layout()->contentsMargins();
    width = std::min(
        width, on->availableGeometry().width() - DesktopFrame().width() - margins.left() - margins.right());
  }
  table_->setMinimumSize(width, table_->horizontalHeader()->sizeHint().height() +
                                    5 * table_->verticalHeader()->defaultSectionSize() +
                                    2 * table_->frameWidth());
}

void ScheduleWindow::ShowRows() {
  const std::optional<YearGrouping> grouping = rows_->grouping();
  // The yearly model is made the first time years are chosen.
  if (grouping && years_model_ == nullptr) years_model_ = new ScheduleYearsModel(this);
  if (grouping && presentation_ != nullptr)
    years_model_->SetPresentation(
        std::shared_ptr<const SchedulePresentation>(presentation_, &presentation_->with_extras()), *grouping,
        home_costs_);
  QAbstractItemModel* rows = grouping ? static_cast<QAbstractItemModel*>(years_model_) : model_;
  if (table_->model() != rows) {
    // The view makes a selection model for each model and keeps the old one.
    QItemSelectionModel* old_selection = table_->selectionModel();
    table_->setModel(rows);
    delete old_selection;
  }
  table_->setAccessibleName(rows_->TableName());
  chart_view_->setAccessibleName(
      grouping == YearGrouping::kCalendarYear
          ? tr("Chart of the balance and of each calendar year's interest and principal")
          : tr("Chart of the balance and of each year's interest and principal"));
  if (presentation_ == nullptr) return;
  ShowHeadingAndTable();
  FitToScreen();
  // What the table shows now, with its count of rows.
  const int count = rows->rowCount();
  const QString counted = QString::fromStdString(CountText(count, locale_));
  announcer_->Announce(!grouping ? tr("A row a payment, %1 rows.").arg(counted)
                       : *grouping == YearGrouping::kCalendarYear
                           ? tr("A row a calendar year, %1 rows.").arg(counted)
                           : tr("A row a loan year, %1 rows.").arg(counted));
  chart_pending_ = true;
  if (painted_) ShowChart();
}

void ScheduleWindow::MarkPlanCurrent(const QString& why_not_saved) {
  not_saved_because_ = why_not_saved;
  summary_->MarkCurrent(plan_current());
}

void ScheduleWindow::AnnounceAfterTyping() {
  // The faults first, then the savings of a plan that reads: what a mending
  // brings follows its "corrected". Savings are told once there were extras.
  QStringList news = fault_speech_->TakeNews();
  if (presentation_ != nullptr && plan_current() &&
      (presentation_->has_extras() || !last_announced_.isEmpty())) {
    const QString savings = presentation_->has_extras()
                                ? QString::fromStdString(presentation_->SavingsSentence())
                                : tr("No extra payments.");
    if (savings != last_announced_) {
      last_announced_ = savings;
      news.append(savings);
    }
  }
  if (!news.isEmpty()) announcer_->Announce(news.join(QLatin1Char(' ')));
}

void ScheduleWindow::ShowChart() {
  if (!chart_pending_ || presentation_ == nullptr) return;
  chart_pending_ = false;
  // Made the first time, and again in new colours; otherwise shown again in place.
  if (chart_ == nullptr) {
    QChart* old_chart = chart_view_->chart();
    chart_ = std::make_unique<ScheduleChart>(locale_, palette());
    chart_view_->setChart(chart_->chart());
    delete old_chart;
  }
  chart_->Show(presentation_->with_extras(),
               presentation_->has_extras() ? &presentation_->without_extras() : nullptr, rows_->years(),
               home_costs_.get());
}

void ScheduleWindow::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  if (painted_) return;
  painted_ = true;
  // After this frame, which paints every child but the plan, is on the screen.
  QTimer::singleShot(0, this, [this] {
    plan_->setUpdatesEnabled(true);
    ShowChart();
  });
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
  for (QWidget* described :
       {static_cast<QWidget*>(this), static_cast<QWidget*>(heading_), static_cast<QWidget*>(table_)})
    described->setAccessibleDescription(description);
}

void ScheduleWindow::ShowAsCurrent() {
  heading_->setPalette(QPalette());
  QFont font = heading_->font();
  font.setStrikeOut(false);
  heading_->setFont(font);
  for (QWidget* described :
       {static_cast<QWidget*>(this), static_cast<QWidget*>(heading_), static_cast<QWidget*>(table_)})
    described->setAccessibleDescription(QString());
}

QSize ScheduleWindow::DesktopFrame() const {
  const QWidget* main = parentWidget();
  return main != nullptr && main->isVisible() ? main->frameGeometry().size() - main->geometry().size()
                                              : QSize(0, 0);
}

void ScheduleWindow::FitToScreen() {
  const QScreen* on = screen();
  if (on == nullptr) return;
  const QRect available = on->availableGeometry();
  const QWidget* main = parentWidget();
  const QSize frame = DesktopFrame();
  const QSize room = available.size() - frame;
  // The chart is read whole from 26 × 21 lines of text, 34 wide with extras
  // for its legend's "Balance without extras" (the title along its right
  // axis needs the height under a plan's summary); at 420 × 320 pixels a
  // large font may cut its labels; at the smallest, 300 × 220, it is still a
  // picture of the loan. (The contents' own size hint: the main window's is
  // only brought up to date once shown.)
  const int line = fontMetrics().height();
  const QSize least(420, 320);
  const QSize smallest(300, 220);
  const bool extras = presentation_ != nullptr && presentation_->has_extras();
  // Each home cost's bars add a name to the legend.
  const int costs =
      home_costs_ == nullptr ? 0 : std::max(0, static_cast<int>(home_costs_->Columns().size()) - 1);
  const QSize readable = least.expandedTo(QSize((extras ? 34 : 26) + 3 * costs, 21) * line);
  const int top_whole = top_area_->sizeHint().height();
  struct Arrangement {
    QSize chart;
    bool below;      // the chart below the table, else beside it
    bool whole_top;  // the plan and the summary whole, else scrolled in the height left
  };
  const auto lay_out = [&](const Arrangement& arrangement) {
    chart_view_->setMinimumSize(arrangement.chart);
    top_area_->setMinimumHeight(arrangement.whole_top ? top_whole : 0);
    middle_->setDirection(arrangement.below ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Below the table, the two share the height.
    middle_->setStretch(0, arrangement.below ? 1 : 0);
    // The layouts keep the sizes they last worked out until shown again: the
    // table's and the chart's new least sizes count only once they forget them.
    middle_->invalidate();
    centralWidget()->layout()->invalidate();
    return centralWidget()->minimumSizeHint();
  };
  // Most readable first: the chart read whole beside the table, else below
  // it; then the same with the smaller chart; then the smallest chart. With
  // extras, each first with the plan and the summary whole, so that the
  // savings show without scrolling; without, their few lines need no more.
  std::vector<Arrangement> arrangements;
  for (QSize chart : {readable, least})
    for (bool whole_top : {true, false})
      for (bool below : {false, true})
        if (extras || !whole_top) arrangements.push_back({chart, below, whole_top});
  const Arrangement compact_beside{smallest, false, false}, compact_below{smallest, true, false};
  arrangements.push_back(compact_beside);
  arrangements.push_back(compact_below);
  // Lays out the first arrangement whose least size `holds` takes; where none
  // is, the last, the most compact, stays laid out.
  const auto first_held = [&](const auto& holds) {
    for (const Arrangement& arrangement : arrangements)
      if (holds(lay_out(arrangement))) return true;
    return false;
  };
  const auto on_screen = [&](QSize needed) { return room.expandedTo(needed) == room; };
  if (isVisible()) {
    first_held(on_screen);
    // A window already open keeps its place and size, growing only as its
    // contents need, and as far as it can within the screen.
    const QSize size = this->size().expandedTo(centralWidget()->minimumSizeHint()).boundedTo(room);
    QRect place(frameGeometry().topLeft(), size + frame);
    place.moveRight(std::min(place.right(), available.right()));
    place.moveBottom(std::min(place.bottom(), available.bottom()));
    place.moveLeft(std::max(place.left(), available.left()));
    place.moveTop(std::max(place.top(), available.top()));
    if (size != this->size()) resize(size);
    if (place.topLeft() != frameGeometry().topLeft()) move(place.topLeft());
    return;
  }
  // Opening, beside the main window: the first arrangement that a side of it
  // has room for; where none has, the first the screen holds.
  least_sizes_ = {lay_out(compact_beside), lay_out(compact_below)};
  const bool beside = main != nullptr && first_held([&](QSize needed) {
                        return HasRoomBeside(main->frameGeometry(), needed + frame, available);
                      });
  if (!beside) first_held(on_screen);
  // Room for 74 × 46 lines of text under the plan and the summary, but
  // never more than most of the screen, beside the main window where there
  // is room for it there.
  const QSize needed = centralWidget()->minimumSizeHint();
  const QSize wanted = (QSize(74, 46) * line + QSize(0, top_area_->sizeHint().height()))
                           .boundedTo(room * 0.9)
                           .expandedTo(needed);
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
    chart_.reset();
    chart_pending_ = true;
    QTimer::singleShot(0, this, &ScheduleWindow::ShowChart);
  }
}

void ScheduleWindow::ReportSaveFailure(const QString& path, const QString& reason) {
  report_(*this,
          tr("The schedule could not be saved as “%1”: %2").arg(QDir::toNativeSeparators(path), reason));
}

bool ScheduleWindow::Saved(const QString& path, const SaveResult& result) {
  if (!result.ok()) {
    ReportSaveFailure(path, result.reason());
    return false;
  }
  const QFileInfo saved(path);
  *last_folder_ = saved.absolutePath();
  // A failure has its message box; a save done is told to a screen reader.
  const QString folder = saved.absoluteDir().dirName();
  save_announcer_->Announce(
      tr("Saved as “%1” in %2.")
          .arg(saved.fileName(), folder.isEmpty() ? QDir::toNativeSeparators(saved.absolutePath()) : folder));
  return true;
}

bool ScheduleWindow::CanSave() {
  if (presentation_ == nullptr) return false;
  if (not_saved_because_.isEmpty()) return true;
  report_(*this, not_saved_because_);
  return false;
}

bool ScheduleWindow::SaveCsvTo(const QString& path) {
  if (!CanSave()) return false;
  const SaveResult result = [&] {
    const BusyCursor busy;
    const PaymentSchedule& schedule = presentation_->planned().with_extras;
    const std::string csv =
        home_costs_ != nullptr ? ScheduleCsv(schedule, home_costs_->costs()) : ScheduleCsv(schedule);
    return SaveFileWhole(path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
  }();
  return Saved(path, result);
}

bool ScheduleWindow::SavePdfTo(const QString& path) {
  if (!CanSave()) return false;
  // The schedule being saved, whatever the window shows meanwhile.
  const std::shared_ptr<const PlanPresentation> saved = presentation_;
  const std::shared_ptr<const HomeCostPresentation> saved_costs = home_costs_;
  const SaveResult result = [&] {
    const BusyCursor busy;
    // A long schedule's PDF takes longer than a moment (a third of a second
    // for 12,000 payments here): its pages are counted in a dialog, which
    // screen readers announce, once the save has gone on for a moment and
    // looks to take longer still. Window-modal, so that nothing here changes
    // while it is shown.
    QProgressDialog pages(tr("Saving the schedule as PDF…"), QString(), 0, 1, this);
    pages.setWindowTitle(tr("Saving as PDF – Veltrane"));
    pages.setWindowModality(Qt::WindowModal);
    pages.setMinimumDuration(kProgressAfterMs);
    pages.setAutoClose(false);
    pages.setValue(0);
    // The PDF is made in memory first, so that the file gets it whole or not at all.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly)) return SaveResult::Failed(buffer.errorString());
    const SaveResult made =
        WriteSchedulePdf(*saved, buffer, saved_costs.get(), [&pages](int done, int count) {
          pages.setMaximum(count);
          pages.setValue(done);
        });
    buffer.close();
    pages.setLabelText(tr("Writing the PDF…"));
    const SaveResult written = made.ok() ? SaveFileWhole(path, pdf) : made;
    pages.close();
    return written;
  }();
  return Saved(path, result);
}

bool ScheduleWindow::SaveSpreadsheetTo(const QString& path) {
  if (!CanSave()) return false;
  const SaveResult result = [&] {
    const BusyCursor busy;
    // Made in a folder of its own first, then saved as the other files are.
    QByteArray workbook;
    const SaveResult made = MakeScheduleSpreadsheet(*presentation_, workbook, home_costs_.get());
    return made.ok() ? SaveFileWhole(path, workbook) : made;
  }();
  return Saved(path, result);
}

QString ScheduleWindow::ChooseFile(const QString& caption, const QString& suffix, const QString& filter) {
  // Where the plan cannot be read, there is nothing to ask a file for.
  if (!CanSave()) return {};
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
  const QString path =
      ChooseFile(tr("Save the Schedule as CSV"), QStringLiteral(".csv"), tr("CSV files (*.csv)"));
  if (!path.isEmpty()) SaveCsvTo(path);
}

void ScheduleWindow::ChoosePdfFile() {
  const QString path =
      ChooseFile(tr("Save the Schedule as PDF"), QStringLiteral(".pdf"), tr("PDF files (*.pdf)"));
  if (!path.isEmpty()) SavePdfTo(path);
}

void ScheduleWindow::ChooseSpreadsheetFile() {
  const QString path = ChooseFile(tr("Save the Schedule as a Spreadsheet"), QStringLiteral(".xlsx"),
                                  tr("Spreadsheets (*.xlsx)"));
  if (!path.isEmpty()) SaveSpreadsheetTo(path);
}

}  // namespace veltrane::ui
