// The payment schedule's window, "Payment Schedule – Veltrane": the terms it
// was made from and its totals, the month-by-month table, a chart of the
// balance and of each year's interest and principal, and the commands that
// save the schedule as CSV or PDF. It is not modal; Esc closes it, and a
// closed window is deleted with its schedule.
#pragma once

#include <memory>
#include <utility>

#include <QMainWindow>
#include <QString>

#include "calc/date.h"
#include "calc/locale.h"
#include "calc/payment.h"
#include "calc/schedule.h"
#include "calc/schedule_presentation.h"
#include "schedule/schedule_room.h"

class QBoxLayout;
class QColor;
class QFormLayout;
class QLabel;
class QPushButton;

namespace veltrane::ui {

class ScheduleChartView;
class ScheduleTableModel;
class ScheduleTableView;

class ScheduleWindow final : public QMainWindow {
  Q_OBJECT

 public:
  // Reports failed saves through `report`.
  ScheduleWindow(Locale locale, ReportFailure report, QWidget* parent = nullptr);
  ~ScheduleWindow() override;

  // Computes and shows the schedule of `terms`. Throws CalculationError where
  // the core cannot make one; the window then shows what it showed before.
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

  // True once the chart shows the schedule shown; it is drawn after the
  // window's first frame.
  bool chart_shown() const { return presentation_ != nullptr && !chart_pending_; }

  // The schedule shown; null before the first.
  const PaymentSchedule* schedule() const { return presentation_ == nullptr ? nullptr : &presentation_->schedule(); }

  // Write the schedule; on a failure report which file and why, leave an
  // existing file as it was and return false. The save dialog opens next in
  // the folder last saved to.
  bool SaveCsvTo(const QString& path);
  bool SavePdfTo(const QString& path);
  // Where the last save went, shared with whoever else holds `folder` (the
  // schedule's library, which outlives each window): a window opened later
  // suggests it too.
  void ShareLastSaveFolder(std::shared_ptr<QString> folder) { last_folder_ = std::move(folder); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ShowChart();
  void ChooseCsvFile();
  void ChoosePdfFile();
  QString ChooseFile(const QString& caption, const QString& suffix, const QString& filter);
  void ReportSaveFailure(const QString& path, const QString& reason);
  // Reports `reason` for `path` if there is one, else takes its folder as
  // the next save's; true where `reason` is empty.
  bool Saved(const QString& path, const QString& reason);
  void ShowSummary();
  void ShowAsCurrent();
  // Lays the chart beside the table where the screen is wide enough for
  // both, else below it; a window not yet shown is sized to fit the screen
  // and placed beside the main window (schedule/beside_place.h).
  void FitToScreen();

  Locale locale_;
  ReportFailure report_;
  Date first_payment_;  // of the schedules it shows
  std::shared_ptr<const SchedulePresentation> presentation_;  // the schedule shown, as it reads
  // Where the last save went; empty before the first.
  std::shared_ptr<QString> last_folder_ = std::make_shared<QString>();
  bool painted_ = false;
  bool chart_pending_ = false;

  QLabel* heading_;
  QLabel* notice_;
  QFormLayout* summary_;
  QBoxLayout* middle_;
  ScheduleTableModel* model_;
  ScheduleTableView* table_;
  ScheduleChartView* chart_view_;
  QPushButton* save_csv_;
  QPushButton* save_pdf_;
  QPushButton* close_;
};

}  // namespace veltrane::ui
