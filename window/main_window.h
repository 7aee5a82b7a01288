// Form1, the loan window: three entries, the Compute button, the result and
// four captions. It joins the entries to the calculation and shows the
// result; the calculation itself is the core's. The payment schedule opens
// from it in a window of its own.
#pragma once

#include <QWidget>

#include "calc/error.h"
#include "calc/locale.h"

class QEvent;
class QLineEdit;

namespace veltrane::ui {

class AffordOpener;
class CaptionLabel;
class ErrorReporter;
class FittedButton;
class ScreenReaderAnnouncer;
class StalePaymentMark;
class PaymentLabel;
class RateEntry;
class OffersOpener;
class ScheduleOpener;
class TermsTooltip;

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
  // An answer of "What Can I Afford": the entries given these texts, the
  // payment computed, and the window raised.
  void TakeAnswer(const QString& amount, const QString& rate, const QString& years);

  Locale locale_;
  ErrorReporter& reporter_;

  // The controls, under the names screen readers and tests find them by, in
  // the order the layout lists them.
  FittedButton* cmdComputePayment_;  // "Compute Monthly Payment"
  QLineEdit* txtYears_;              // the term in years
  RateEntry* txtRate_;               // the annual interest rate, and how it was read
  QLineEdit* txtAmount_;             // the loan amount
  CaptionLabel* Label4_;             // "Monthly Payment", the result's caption
  PaymentLabel* lblPayment_;         // the result: the monthly payment as money
  CaptionLabel* Label3_;             // "Number of Years", the years' caption
  CaptionLabel* Label2_;             // "Annual Rate", the rate's caption
  CaptionLabel* Label1_;             // "Loan Amount", the amount's caption

  ScheduleOpener* schedule_opener_;
  OffersOpener* offers_opener_;
  AffordOpener* afford_opener_;
  TermsTooltip* terms_tooltip_;
  ScreenReaderAnnouncer* announcer_;
  StalePaymentMark* stale_mark_;
};

}  // namespace veltrane::ui
