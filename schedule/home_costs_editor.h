// The schedule window's "Home costs": the home's value, its property tax a
// year (an amount or a share of the value), home insurance a year, service
// charges a month and mortgage insurance a year (a share of the loan), with
// the loan-to-value it ends at; under them the down payment and the
// loan-to-value, and what the mortgage insurance does. It holds the fields
// and their marks; what they mean is read by the core (calc/home_costs.h).
//
// A field at fault is marked as the plan's are (schedule/field_fault_mark.h), and
// its message is in the line under the part.
#pragma once

#include <vector>

#include <QGroupBox>
#include <QString>

#include "calc/home_cost_presentation.h"
#include "calc/home_costs.h"
#include "calc/locale.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace veltrane::ui {

class HomeCostsEditor final : public QGroupBox {
  Q_OBJECT

 public:
  explicit HomeCostsEditor(QWidget* parent = nullptr);

  HomeCostTexts Texts() const;
  // Marks the fields at fault and unmarks the others; the line under the
  // part lists each message, then `consequence`.
  void ShowFaults(const std::vector<HomeCostFault>& faults, const QString& consequence);
  // The down payment, the loan-to-value and the mortgage insurance's course
  // of the costs shown; nothing where none are.
  void ShowFigures(const HomeCostPresentation* shown);

  QLineEdit* Field(HomeCostField field) const;
  QWidget* first_in_tab_order() const;
  QWidget* last_in_tab_order() const;

  // As wide as its fields and figures want, and as tall as its wrapped
  // notes are at that width: the row it stands in asks its parts for their
  // hints alone, which would leave a note's last lines out.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // Any field changed: the costs are to be read again.
  void Edited();
  // As the plan's: `field` is marked with `message`, or unmarked where it is empty.
  void FieldMarked(QWidget* field, const QString& message);

 private:
  QLineEdit* MakeField(const char* name, const QString& accessible_name, const QString& hint);

  QLineEdit* home_value_;
  QLineEdit* property_tax_;
  QLineEdit* insurance_;
  QLineEdit* service_charge_;
  QLineEdit* mortgage_insurance_;
  QComboBox* ends_at_;
  QLabel* figures_;
  QLabel* note_;
  QLabel* message_;
};

}  // namespace veltrane::ui
