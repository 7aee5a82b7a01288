// Form1, the program's only window: three entries, the Compute button, the
// result and four captions. It joins the entries to the calculation and shows
// the result; the calculation itself is the core's.
#pragma once

#include <QWidget>

#include "calc/error.h"
#include "calc/locale.h"

class QLineEdit;

namespace veltrane::ui {

class CaptionLabel;
class ErrorReporter;
class FittedButton;
class PaymentLabel;
class ScheduleOpener;

class Form1 final : public QWidget {
  Q_OBJECT

 public:
  // The window computes with `locale` and reports failures through `reporter`,
  // which must outlive it.
  Form1(Locale locale, ErrorReporter& reporter, QWidget* parent = nullptr);

 private:
  // What a click of the button runs: reads the three entries, computes, and
  // shows the payment; on a failure reports it and leaves every text as it was.
  void ComputePayment();
  void FocusEntryAtFault(Entry entry);

  Locale locale_;
  ErrorReporter& reporter_;

  FittedButton* cmdComputePayment_;
  QLineEdit* txtYears_;
  QLineEdit* txtRate_;
  QLineEdit* txtAmount_;
  CaptionLabel* Label4_;
  PaymentLabel* lblPayment_;
  CaptionLabel* Label3_;
  CaptionLabel* Label2_;
  CaptionLabel* Label1_;
  ScheduleOpener* schedule_;
};

}  // namespace veltrane::ui
