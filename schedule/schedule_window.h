// The payment schedule's window, "Payment Schedule – Veltrane": the plan (the
// first payment's date and extra payments), the home costs beside it (made
// the first time they are asked for), the terms the schedule was made
// from and its totals, with a plan beside those of the loan without it, the
// table, a row a payment, a calendar year or a loan year, a chart of the
// balance and of each year's interest and principal, and the commands that save the schedule as CSV, PDF or a
// spreadsheet. Every change to the plan computes the schedule again at once;
// a field that does not read is marked, and the schedule of the last plan
// that read stays, marked as not current. It is not modal; Esc closes it,
// and a closed window is deleted with its schedule.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QMainWindow>
#include <QSize>
#include <QString>

#include "calc/date.h"
#include "calc/home_cost_presentation.h"
#include "calc/locale.h"
#include "calc/payment.h"
#include "calc/plan_presentation.h"
#include "calc/schedule.h"
#include "schedule/save_result.h"
#include "schedule/schedule_room.h"

class QBoxLayout;
class QHBoxLayout;
class QColor;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;

namespace veltrane::ui {

class HomeCostsEditor;
class PlanEditor;
class RowsChooser;
class ScheduleChart;
class ScheduleChartView;
class ScheduleSummary;
class ScheduleTableModel;
class ScheduleTableView;
class ScheduleYearsModel;
class FieldFaultSpeech;
class ScreenReaderAnnouncer;

class ScheduleWindow final : public QMainWindow {
  Q_OBJECT

 public:
  // Reports failed saves through `report`. The first payment is at first the
  // first day of the month after `today`.
  ScheduleWindow(Locale locale, ReportFailure report, Date today, QWidget* parent = nullptr);
  ~ScheduleWindow() override;

  // Computes and shows the schedule of `terms` with the plan as it is.
  // Throws CalculationError where the core cannot make the schedule of the
  // terms; the window then shows what it showed before.
  void ShowScheduleOf(const LoanTerms& terms);
  // Says, above the schedule still shown, that the terms last computed have
  // none, and why; the next schedule shown removes the notice.
  void ShowNoScheduleFor(const QString& reason);
  // Marks the schedule shown as made for entries other than the main
  // window's, as the main window marks its payment: the heading drawn in
  // `colour` and struck through, and `description` told to screen readers with
  // the window, its heading and its table. The next schedule shown is
  // current again.
  void MarkNotCurrent(const QColor& colour, const QString& description);

  // The least sizes of the window's contents, the smallest chart beside the
  // table and below it, the plan and the summary scrolled, as worked out when
  // the window was last placed to open: where a side of the main window has
  // room for one, the window opens there.
  const std::vector<QSize>& least_sizes() const { return least_sizes_; }

  // Write the schedule; on a failure report which file and why, leave an
  // existing file as it was and return false; on success tell a screen
  // reader the file's name and folder. While a plan field is at fault, report
  // which and why instead and write nothing: the schedule shown is not the
  // plan's. The save dialog opens next in the folder last saved to.
  bool SaveCsvTo(const QString& path);
  bool SavePdfTo(const QString& path);
  bool SaveSpreadsheetTo(const QString& path);
  // Shows the home costs beside the plan, made the first time, its first field focused.
  void ShowHomeCosts();
  // The home costs beside the schedule shown, where some are set; else null.
  const HomeCosts* home_costs_shown() const {
    return home_costs_ != nullptr && home_costs_->any() ? &home_costs_->costs().costs : nullptr;
  }

  // Where the last save went, shared with whoever else holds `folder` (the
  // schedule's library, which outlives each window): a window opened later
  // suggests it too.
  void ShareLastSaveFolder(std::shared_ptr<QString> folder) { last_folder_ = std::move(folder); }

 signals:
  // A schedule was shown, its home costs (home_costs_shown) read again.
  void homeCostsShown();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The window's parts, each made with its fields set and returned to be laid
  // out: the heading (on its line with the rows' chooser), the notice of a
  // loan without a schedule, the plan and the summary (scrolled together),
  // the table and the chart, the buttons.
  QBoxLayout* MakeHeadingLine();
  QWidget* MakeHeading();
  QWidget* MakeNotice();
  QWidget* MakePlanAndSummary(Date first_payment);
  QBoxLayout* MakeTableAndChart();
  QBoxLayout* MakeButtons();
  // The announcers, which take no room, and the pause they wait for.
  void MakeAnnouncers();
  void PlaceInTabOrder();
  // The buttons, Esc, the plan's edits, the rows' chooser and the announcing after typing.
  void ConnectParts();

  // Reads the plan and shows its schedule, or marks the fields at fault.
  void Replan();
  void Show(std::shared_ptr<const PlanPresentation> presentation);
  // Reads the home costs' fields for the schedule shown, marking those at
  // fault; the costs shown are the last that read.
  void ReadHomeCostFields();
  // Marks the schedule shown as the plan's where `why_not_saved` is empty,
  // else as not, with why it cannot be saved.
  void MarkPlanCurrent(const QString& why_not_saved);
  // Whether the schedule shown is the plan's.
  bool plan_current() const { return not_saved_because_.isEmpty(); }
  // Once the typing pauses: the faults changed and the new savings.
  void AnnounceAfterTyping();
  void ShowChart();
  // The heading and the table of the rows chosen, the table as wide as its columns.
  void ShowHeadingAndTable();
  // A row a payment or a year, as chosen; the chart's bars follow.
  void ShowRows();
  void ChooseCsvFile();
  void ChoosePdfFile();
  void ChooseSpreadsheetFile();
  QString ChooseFile(const QString& caption, const QString& suffix, const QString& filter);
  void ReportSaveFailure(const QString& path, const QString& reason);
  // Reports the failure for `path` if `result` is one, else takes its
  // folder as the next save's and announces it; true where `result` is ok.
  bool Saved(const QString& path, const SaveResult& result);
  // True where there is a schedule and it is the plan's; else reports why
  // it cannot be saved (where there is a schedule).
  bool CanSave();
  void ShowAsCurrent();
  // Lays the chart beside the table where the screen is wide enough for
  // both, else below it; a window not yet shown is sized to fit the screen
  // and placed beside the main window (schedule/beside_place.h).
  void FitToScreen();

  Locale locale_;
  ReportFailure report_;
  std::optional<LoanTerms> terms_;                          // of the schedule shown
  std::shared_ptr<const PaymentSchedule> without_extras_;   // of the terms, from the plan's first payment
  std::shared_ptr<const PlanPresentation> presentation_;    // the schedule shown, as it reads
  QString not_saved_because_;                               // empty while the schedule shown is the plan's
  std::shared_ptr<const HomeCostPresentation> home_costs_;  // beside the schedule shown; none unless set
  HomeCosts last_home_costs_;                               // the last that read
  QString home_costs_fault_;                                // why the home costs keep the schedule unsaved
  // Where the last save went; empty before the first.
  std::shared_ptr<QString> last_folder_ = std::make_shared<QString>();
  QString last_announced_;
  bool painted_ = false;
  bool chart_pending_ = false;
  std::vector<QSize> least_sizes_;

  QLabel* heading_;
  QLabel* notice_;
  PlanEditor* plan_;
  QPushButton* show_home_costs_;
  HomeCostsEditor* home_costs_editor_ = nullptr;  // made when first shown
  QHBoxLayout* top_;
  ScheduleSummary* summary_;
  QScrollArea* top_area_;  // the plan and the summary
  QBoxLayout* middle_;
  RowsChooser* rows_;
  ScheduleTableModel* model_;
  ScheduleYearsModel* years_model_ = nullptr;  // made when years are first chosen
  ScheduleTableView* table_;
  ScheduleChartView* chart_view_;
  std::unique_ptr<ScheduleChart> chart_;  // its chart the view's
  QPushButton* save_csv_;
  QPushButton* save_pdf_;
  QPushButton* save_spreadsheet_;
  QPushButton* close_;
  ScreenReaderAnnouncer* announcer_;       // the savings, the plan's faults and the rows chosen
  ScreenReaderAnnouncer* save_announcer_;  // each save done
  FieldFaultSpeech* fault_speech_;
  QTimer* announce_after_typing_;
};

}  // namespace veltrane::ui
