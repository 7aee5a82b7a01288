// Form1, the program's only window: three entries, the Compute button, the
// result and four captions. It joins the entries to the calculation and shows
// the result; the calculation itself is the core's.
#pragma once

#include <QWidget>

#include "calc/error.h"
#include "calc/locale.h"

class QEvent;
class QLineEdit;

namespace veltrane::ui {

class CaptionLabel;
class ErrorReporter;
class FittedButton;
class PaymentAnnouncer;
class PaymentCurrency;
class PaymentLabel;
class RateEntry;
class ScheduleOpener;

class Form1 final : public QWidget {
  Q_OBJECT

 public:
  // The window computes with `locale` and reports failures through `reporter`,
  // which must outlive it.
  Form1(Locale locale, ErrorReporter& reporter, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // Places the controls, sized for the window's font: the layout's twips in
  // proportion to it (window/layout_scale.h).
  void LayOut();
  // What a click of the button runs: reads the three entries, computes, and
  // shows and announces the payment; on a failure reports it and leaves every
  // text as it was, the payment marked as not current.
  void ComputePayment();
  void FocusEntryAtFault(Entry entry);

  Locale locale_;
  ErrorReporter& reporter_;

  FittedButton* cmdComputePayment_;
  QLineEdit* txtYears_;
  RateEntry* txtRate_;  // shows how a computed rate was read
  QLineEdit* txtAmount_;
  CaptionLabel* Label4_;
  PaymentLabel* lblPayment_;
  CaptionLabel* Label3_;
  CaptionLabel* Label2_;
  CaptionLabel* Label1_;
  ScheduleOpener* schedule_;
  PaymentAnnouncer* announcer_;
  PaymentCurrency* currency_;
};

}  // namespace veltrane::ui
