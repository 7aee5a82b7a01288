// What each row of the schedule's table is, chosen above it: "Show: Each
// payment / Each calendar year / Each loan year", a caption (Alt+W) and a
// combo box named "Show" for screen readers.
#pragma once

#include <optional>

#include <QString>
#include <QWidget>

#include "calc/schedule.h"

class QComboBox;

namespace veltrane::ui {

class RowsChooser final : public QWidget {
  Q_OBJECT

 public:
  explicit RowsChooser(QWidget* parent = nullptr);

  // The years the rows are, or none for a row a payment.
  std::optional<YearGrouping> grouping() const;
  // The grouping of yearly figures elsewhere (the chart's bars): the loan
  // year while the rows are the payments.
  YearGrouping years() const { return grouping().value_or(YearGrouping::kLoanYear); }
  // The table's name as a screen reader reads it: "Payment schedule, a row a calendar year".
  QString TableName() const;
  // Where Tab reaches the chooser.
  QWidget* field() const;

 signals:
  void Chosen();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // Gives the combo box room for its longest choice in its font and style.
  void FitChoices();

  QComboBox* choice_;
};

}  // namespace veltrane::ui
