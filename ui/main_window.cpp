#include "ui/main_window.h"

#include <string>
#include <utility>

#include <QLineEdit>

#include "calc/payment.h"
#include "ui/app_icon.h"
#include "ui/app_version.h"
#include "ui/caption_label.h"
#include "ui/entry_font.h"
#include "ui/error_reporter.h"
#include "ui/fitted_button.h"
#include "ui/payment_label.h"
#include "ui/twips.h"

namespace veltrane::ui {
namespace {

// The layout, in twips from the top-left corner of the client area.
constexpr int kClientWidth = 6585;
constexpr int kClientHeight = 2205;
constexpr TwipsRect kComputeButton{3600, 1440, 2175, 375};
constexpr TwipsRect kYearsEntry{1920, 1440, 1215, 375};
constexpr TwipsRect kRateEntry{1920, 840, 1215, 375};
constexpr TwipsRect kAmountEntry{1920, 240, 1215, 375};
constexpr TwipsRect kPaymentResult{4080, 720, 1215, 495};
// The captions size themselves: the three before the entries end at this
// edge, "Monthly Payment" starts at the result's left edge.
constexpr int kEntryCaptionsRight = 1785;
constexpr int kResultCaptionLeft = 4080;
constexpr int kResultCaptionTop = 360;
// The layout's gap between a caption and its entry; also kept between a
// control that grows and its neighbour or the window's edge.
constexpr int kGap = 135;

QLineEdit* MakeEntry(const char* name, const TwipsRect& place, const QString& caption,
                     QWidget* parent) {
  auto* entry = new QLineEdit(parent);
  entry->setObjectName(QString::fromLatin1(name));
  entry->setGeometry(place.ToPixels());
  entry->setFont(EntryFont());
  entry->setAccessibleName(caption);
  return entry;
}

CaptionLabel* MakeCaption(const char* name, const QString& caption, AnchoredEdge edge,
                          int edge_twips, int limit_twips, int top_twips, QWidget* parent) {
  auto* label = new CaptionLabel(caption, edge, TwipsToPixels(edge_twips),
                                 TwipsToPixels(limit_twips), TwipsToPixels(top_twips), parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

std::string Utf8(const QLineEdit& entry) { return entry.text().toStdString(); }

}  // namespace

Form1::Form1(Locale locale, ErrorReporter& reporter, QWidget* parent)
    : QWidget(parent), locale_(std::move(locale)), reporter_(reporter) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(kApplicationName));
  setWindowIcon(ApplicationIcon());
  setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));

  const QString amount_caption = tr("Loan Amount");
  const QString rate_caption = tr("Annual Rate");
  const QString years_caption = tr("Number of Years");
  const QString result_caption = tr("Monthly Payment");

  // The controls are made in the order the layout lists them; the tab order
  // is set below. The button may grow to show its caption, between the years
  // entry and the window's right edge.
  const TwipsRect button_room{kYearsEntry.left + kYearsEntry.width + kGap, kComputeButton.top,
                              kClientWidth - kGap - (kYearsEntry.left + kYearsEntry.width + kGap),
                              kClientHeight - kComputeButton.top - kGap};
  cmdComputePayment_ = new FittedButton(tr("Compute Monthly Payment"), kComputeButton.ToPixels(),
                                        button_room.ToPixels(), this);
  cmdComputePayment_->setObjectName(QStringLiteral("cmdComputePayment"));
  // Enter and Esc do nothing: no button answers them.
  cmdComputePayment_->setAutoDefault(false);
  cmdComputePayment_->setDefault(false);

  txtYears_ = MakeEntry("txtYears", kYearsEntry, years_caption, this);
  txtRate_ = MakeEntry("txtRate", kRateEntry, rate_caption, this);
  txtAmount_ = MakeEntry("txtAmount", kAmountEntry, amount_caption, this);

  Label4_ = MakeCaption("Label4", result_caption, AnchoredEdge::kLeft, kResultCaptionLeft,
                        kClientWidth - kGap, kResultCaptionTop, this);

  // The result wraps in its box and may grow, so that no payment is cut:
  // down to the button's top, and about its centre between the entries and
  // the window's right edge.
  const TwipsRect payment_room{button_room.left, kPaymentResult.top, button_room.width,
                               kComputeButton.top - kPaymentResult.top};
  lblPayment_ = new PaymentLabel(kPaymentResult.ToPixels(), payment_room.ToPixels(), this);
  lblPayment_->setObjectName(QStringLiteral("lblPayment"));
  lblPayment_->setFont(EntryFont());
  lblPayment_->setAccessibleDescription(result_caption);

  Label3_ = MakeCaption("Label3", years_caption, AnchoredEdge::kRight, kEntryCaptionsRight,
                        kGap, kYearsEntry.top, this);
  Label2_ = MakeCaption("Label2", rate_caption, AnchoredEdge::kRight, kEntryCaptionsRight,
                        kGap, kRateEntry.top, this);
  Label1_ = MakeCaption("Label1", amount_caption, AnchoredEdge::kRight, kEntryCaptionsRight,
                        kGap, kAmountEntry.top, this);
  // Screen readers also find each entry's caption through its label.
  Label1_->setBuddy(txtAmount_);
  Label2_->setBuddy(txtRate_);
  Label3_->setBuddy(txtYears_);

  setTabOrder(txtAmount_, txtRate_);
  setTabOrder(txtRate_, txtYears_);
  setTabOrder(txtYears_, cmdComputePayment_);
  txtAmount_->setFocus(Qt::OtherFocusReason);

  connect(cmdComputePayment_, &QPushButton::clicked, this, &Form1::ComputePayment);
  // The first keystroke in an entry has the locale read its conventions from
  // ICU, so that the first click does not wait for them. A failure is left
  // for that click to report.
  for (QLineEdit* entry : {txtAmount_, txtRate_, txtYears_}) {
    connect(
        entry, &QLineEdit::textEdited, this,
        [this] {
          try {
            locale_.Prepare();
          } catch (const CalculationError&) {
          }
        },
        Qt::SingleShotConnection);
  }
}

void Form1::ComputePayment() {
  // Read in this order, so that of several bad entries the first is reported.
  const std::string amount = Utf8(*txtAmount_);
  const std::string rate = Utf8(*txtRate_);
  const std::string years = Utf8(*txtYears_);
  try {
    lblPayment_->ShowPayment(
        QString::fromStdString(ComputeMonthlyPayment(amount, rate, years, locale_)));
  } catch (const CalculationError& error) {
    reporter_.Report(*this, QString::fromUtf8(error.what()));
    FocusEntryAtFault(error.entry());
  }
}

void Form1::FocusEntryAtFault(Entry entry) {
  QLineEdit* at_fault = nullptr;
  switch (entry) {
    case Entry::kLoanAmount: at_fault = txtAmount_; break;
    case Entry::kAnnualRate: at_fault = txtRate_; break;
    case Entry::kNumberOfYears: at_fault = txtYears_; break;
    case Entry::kMonthlyPayment:
    case Entry::kNone: return;  // no entry to blame: the focus stays where it was
  }
  at_fault->setFocus(Qt::OtherFocusReason);
  at_fault->selectAll();
}

}  // namespace veltrane::ui
