// The schedule window's summary: the loan's terms, then what it comes to,
// and, where the plan has extras, the loan without them beside the loan with
// them (payments, payoff date, total interest, total paid) and what they
// save, every text from the plan's presentation. A caption is the buddy
// label of its value (of two, the one with extras), and each of two values is
// described by its column ("With extras").
//
// To a screen reader the summary is a group named "Summary", one Tab stop
// whose lines Up and Down go through: a line's value takes the focus (of
// two, the one with extras) and is read labelled by its caption ("Total
// paid $215,838.45"); of two, it is named by both ("Total paid Without
// extras $250,000.00, with extras $215,838.45").
//
// When the plan's fields no longer read, the figures the plan decides stay,
// drawn in the palette's disabled text colour, and described and read as
// computed for the last plan that could be read ("Total paid $215,838.45.
// Computed for the last plan that could be read.").
#pragma once

#include <vector>

#include <QString>
#include <QWidget>

#include "calc/home_cost_presentation.h"
#include "calc/plan_presentation.h"

class QGridLayout;
class QLabel;

namespace veltrane::ui {

class ArrowKeyLines;

class ScheduleSummary final : public QWidget {
  Q_OBJECT

 public:
  explicit ScheduleSummary(QWidget* parent = nullptr);

  // With `home_costs`, their monthly cost, when mortgage insurance ends and
  // their totals after the rest.
  void Show(const PlanPresentation& presentation, const HomeCostPresentation* home_costs = nullptr);
  // The summary's lines are read between `before` and `after` in the tab order.
  void PlaceInTabOrder(QWidget& before, QWidget& after);
  // Whether the figures shown are those of the plan as it is typed.
  void MarkCurrent(bool current);

  // What screen readers are told of figures that are not current.
  static QString NotCurrentText();

  // Room for the summary with extras, whatever it shows: the window does not
  // grow or scroll once a plan's first extra is typed.
  QSize sizeHint() const override;

 private:
  // A caption and its one value, or its values without and with extras.
  struct Line {
    QString caption;
    std::vector<QString> values;
    bool planned;  // the plan decides its figure
  };
  static std::vector<Line> LinesOf(const PlanPresentation& presentation,
                                   const HomeCostPresentation* home_costs);
  // A label of the grid; `read`, a line's value, which takes the focus.
  QLabel* AddLabel(const QString& text, int row, int column, Qt::Alignment alignment, int columns = 1,
                   bool read = false);
  void AddLine(const Line& line);
  // A value with extras is named by both values of its line, which it reads;
  // a value the plan decides, while not current, says so in its name.
  void NameReadValues();

  QGridLayout* grid_;
  ArrowKeyLines* lines_;
  std::vector<QString> captions_;                   // of the lines shown
  std::vector<std::vector<QLabel*>> value_labels_;  // by line
  bool compared_ = false;                           // the lines shown compare without and with extras
  std::vector<QLabel*> planned_values_;             // the figures the plan decides
  bool current_ = true;
};

}  // namespace veltrane::ui
