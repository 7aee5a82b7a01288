// The schedule window's "Plan": the first payment's date, an extra every
// month and one every year (each an amount and the payment it starts with),
// one-off extras as a list of rows (a payment or a month, and an amount) that
// rows are added to and removed from, and whether extras shorten the term or
// lower the payment. It holds the fields and their marks; what the fields
// mean is read by the core (calc/plan_fields.h).
//
// A field at fault carries a warning mark at its end, the core's message as
// its accessible description and its tooltip, and the message in the line
// under the plan; nothing pops up while typing.
#pragma once

#include <vector>

#include <QGroupBox>
#include <QString>

#include "calc/date.h"
#include "calc/locale.h"
#include "calc/plan.h"
#include "calc/plan_fields.h"

class QAction;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace veltrane::ui {

class DateEntry;

class PlanEditor final : public QGroupBox {
  Q_OBJECT

 public:
  // The first payment shown at first is `first_payment`; dates are written
  // and read as the numeric locale writes short dates, with the year in full.
  PlanEditor(const Locale& locale, Date first_payment, QWidget* parent = nullptr);

  // The first payment's date last read, and the core's message where the
  // text shown now does not read (else empty).
  Date FirstPayment() const;
  QString FirstPaymentFault() const;
  PlanFieldTexts Texts() const;
  ExtraEffect Effect() const;
  // How often the loan is paid, as chosen beside the plan (monthly at first).
  Frequency PaymentFrequency() const;

  // Marks the fields at fault, and the first payment's date where
  // `first_payment_fault` is not empty; unmarks the others. The line under
  // the plan lists each message, then `plan_fault` (a fault of no one
  // field), then `consequence`; with no fault at all it is hidden.
  void ShowFaults(const std::vector<PlanFieldFault>& faults, const QString& first_payment_fault,
                  const QString& plan_fault, const QString& consequence);

  // The line edit of `field` (of the one-off extra at `one_off`), which its
  // marks are put on.
  QLineEdit* Field(PlanField field, std::size_t one_off = 0) const;
  // The plan's first and last controls in the tab order.
  QWidget* first_in_tab_order() const;
  QWidget* last_in_tab_order() const;

 public slots:
  // A new blank row of a one-off extra, its payment field focused.
  void AddOneOff();

 signals:
  // Any field changed: the plan is to be read again.
  void Edited();
  // `field` is marked with `message`, or unmarked where it is empty; each
  // field is told at each showing of the faults.
  void FieldMarked(QWidget* field, const QString& message);

 private:
  struct OneOffRow {
    QWidget* row;
    QLineEdit* payment;
    QLineEdit* amount;
    QPushButton* remove;
  };

  QLineEdit* MakeField(QWidget* parent, const QString& accessible_name, const QString& placeholder);
  void RemoveOneOff(QWidget* row);
  void NameOneOffs();
  void Mark(QLineEdit& field, const QString& message);
  // The captions, placeholders and note that name the frequency.
  void NameByFrequency();

  Locale locale_;
  DateEntry* first_payment_;
  QComboBox* frequency_;
  QLabel* monthly_caption_;
  QLabel* dates_note_;
  QLineEdit* monthly_amount_;
  QLineEdit* monthly_start_;
  QLineEdit* yearly_amount_;
  QLineEdit* yearly_start_;
  QVBoxLayout* one_off_rows_;
  std::vector<OneOffRow> one_offs_;
  QPushButton* add_one_off_;
  QRadioButton* shorter_term_;
  QRadioButton* lower_payment_;
  QLabel* message_;
};

}  // namespace veltrane::ui
