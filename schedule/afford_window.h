// "What Can I Afford – Veltrane": the question turned around. Given a
// monthly payment and two of the loan amount, the annual rate and the number
// of years, it solves for the one left empty (calc/solve.h) at each edit,
// and shows the answer with the sentence that gives it again
// (calc/solution_text.h, as the terminal says it); "Use in Main Window"
// takes the three to the main window's entries. It starts from the loan the
// main window computed last: that payment, rate and years, the amount left
// to find.
//
// An entry that does not read, or the one the core blames, is marked where
// it is, as the plan's fields are (schedule/field_fault_mark.h), with the
// message under the entries; the answer of other entries is not shown.
// Enter in an entry solves and says the answer to screen readers at once;
// while typing, what changed is said once typing pauses, as the comparison's
// verdict is. It is not modal; Esc closes it, and a closed window is deleted.
#pragma once

#include <optional>
#include <string>

#include <QMainWindow>
#include <QString>

#include "calc/home_costs.h"
#include "calc/locale.h"
#include "calc/solve.h"
#include "schedule/schedule_room.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace veltrane::ui {

class FieldFaultSpeech;
class RateEntry;
class ScreenReaderAnnouncer;

class AffordWindow final : public QMainWindow {
  Q_OBJECT

 public:
  // The entries' texts to start with; `take` is called by "Use in Main Window".
  AffordWindow(Locale locale, const QString& payment, const QString& amount, const QString& rate,
               const QString& years, TakeAnswerToWindow take, QWidget* parent = nullptr);
  ~AffordWindow() override;

  // What is paid each month beside the loan's payment for an amount (a
  // home's costs): with it, the payment is the whole monthly cost, and the
  // amount is solved for within it. None by default.
  void SetCostBesidePayment(CostBesidePayment beside);
  // The home costs set in the schedule window, or none. With some set, the
  // window offers to take the payment for the whole monthly cost: the amount
  // is then solved with them (CostsBeside), and its answer gives the home
  // price, the home value as typed, and the down payment it leaves. Without,
  // the window is as before.
  void SetHomeCosts(const std::optional<HomeCosts>& costs);

 private:
  // Reads the entries and solves; marks the entry at fault, if any.
  void SolveEntries();
  // Solves now and says the answer, or what is wrong, at once.
  void SolveAndAnnounce();
  // What changed since last said, once typing pauses.
  void AnnounceNews();
  void ShowFault(Entry entry, const QString& message);
  QLineEdit* EntryOf(Entry entry) const;
  // The answer and its check as one sentence for screen readers.
  QString AnswerSpoken() const;
  void TakeAnswer();
  // Whether the amount found is for the whole monthly cost with the home costs.
  bool HomeCostsIncluded() const;
  // The answer's and the check's texts with the home costs, where included.
  std::string WithHomePrice(const std::string& answer) const;
  std::string WithHomeCosts(const std::string& check) const;

  Locale locale_;
  TakeAnswerToWindow take_;
  CostBesidePayment beside_;
  std::optional<HomeCosts> home_costs_;   // the schedule window's, where some are set
  CostBesidePayment home_beside_;         // of home_costs_
  std::optional<LoanSolution> solution_;  // of the entries as they are, where they have one
  QString announced_;                     // the answer or message last said

  QLineEdit* payment_;
  QLineEdit* amount_;
  RateEntry* rate_;
  QLineEdit* years_;
  QCheckBox* includes_home_costs_;  // shown while home costs are set
  QLabel* message_;
  QLabel* answer_;
  QLabel* check_;
  QPushButton* solve_;
  QPushButton* use_;
  QPushButton* close_;
  ScreenReaderAnnouncer* announcer_;
  FieldFaultSpeech* fault_speech_;
  QTimer* announce_after_typing_;
};

}  // namespace veltrane::ui
