#include "window/main_window.h"

#include <initializer_list>
#include <string>
#include <utility>

#include <QAction>
#include <QEvent>
#include <QLineEdit>

#include "accessibility/accessible_roles.h"
#include "accessibility/focus_before_caret.h"
#include "accessibility/screen_reader_announcer.h"
#include "calc/payment.h"
#include "calc/solution_text.h"
#include "packaging/app_version.h"
#include "schedule/rate_entry.h"
#include "window/afford_opener.h"
#include "window/application.h"
#include "window/caption_label.h"
#include "window/error_reporter.h"
#include "window/fitted_button.h"
#include "window/layout_scale.h"
#include "window/offers_opener.h"
#include "window/payment_label.h"
#include "window/schedule_library.h"
#include "window/schedule_opener.h"
#include "window/stale_payment_mark.h"
#include "window/terms_tooltip.h"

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

// The button may grow to show its caption, between the years entry and the
// window's right edge.
constexpr TwipsRect kButtonRoom{kYearsEntry.left + kYearsEntry.width + kGap, kComputeButton.top,
                                kClientWidth - kGap - (kYearsEntry.left + kYearsEntry.width + kGap),
                                kClientHeight - kComputeButton.top - kGap};
// The result wraps in its box and may grow, so that no payment is cut: down
// to the button's top, and about its centre between the entries and the
// window's right edge.
constexpr TwipsRect kPaymentRoom{kButtonRoom.left, kPaymentResult.top, kButtonRoom.width,
                                 kComputeButton.top - kPaymentResult.top};

template <typename LineEdit = QLineEdit>
LineEdit* MakeEntry(const char* name, const QString& caption, QWidget* parent) {
  auto* entry = new LineEdit(parent);
  entry->setObjectName(QString::fromLatin1(name));
  entry->setAccessibleName(caption);
  return entry;
}

CaptionLabel* MakeCaption(const char* name, const QString& caption, AnchoredEdge edge, QWidget* parent) {
  auto* label = new CaptionLabel(caption, edge, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

std::string Utf8(const QLineEdit& entry) { return entry.text().toStdString(); }

}  // namespace

Form1::Form1(Locale locale, ErrorReporter& reporter, QWidget* parent)
    : QWidget(parent), locale_(std::move(locale)), reporter_(reporter) {
  setObjectName(QStringLiteral("Form1"));
  // A screen reader takes the window for a frame, as it does other programs' windows.
  InstallAccessibleRoles();
  SetAccessibleRole(*this, AccessibleRole::kWindow);
  // Every entry of the program's windows named the first time Tab reaches it.
  InstallFocusBeforeCaret();
  setWindowTitle(QString::fromUtf8(kApplicationName));
  setWindowIcon(ApplicationIcon());

  const QString amount_caption = tr("Loan Amount");
  const QString rate_caption = tr("Annual Rate");
  const QString years_caption = tr("Number of Years");
  const QString result_caption = tr("Monthly Payment");

  // The controls are made in the order the layout lists them, and placed
  // by LayOut(); the tab order is set below.
  cmdComputePayment_ = new FittedButton(tr("Compute Monthly Payment"), this);
  cmdComputePayment_->setObjectName(QStringLiteral("cmdComputePayment"));
  // No default button: Enter and Esc in the entries do nothing. The button
  // itself answers Return and Enter while it has the focus.
  cmdComputePayment_->setAutoDefault(false);
  cmdComputePayment_->setDefault(false);

  txtYears_ = MakeEntry("txtYears", years_caption, this);
  txtRate_ = MakeEntry<RateEntry>("txtRate", rate_caption, this);
  txtAmount_ = MakeEntry("txtAmount", amount_caption, this);

  Label4_ = MakeCaption("Label4", result_caption, AnchoredEdge::kLeft, this);

  lblPayment_ = new PaymentLabel(this);
  lblPayment_->setObjectName(QStringLiteral("lblPayment"));

  Label3_ = MakeCaption("Label3", years_caption, AnchoredEdge::kRight, this);
  Label2_ = MakeCaption("Label2", rate_caption, AnchoredEdge::kRight, this);
  Label1_ = MakeCaption("Label1", amount_caption, AnchoredEdge::kRight, this);
  LayOut();
  // Screen readers also find each entry's caption through its label.
  Label1_->setBuddy(txtAmount_);
  Label2_->setBuddy(txtRate_);
  Label3_->setBuddy(txtYears_);
  // The result is labelled the same way, so a screen reader reads "Monthly
  // Payment" with the payment.
  Label4_->setBuddy(lblPayment_);

  // The result's voice for screen readers lives in it, taking no room there.
  announcer_ = new ScreenReaderAnnouncer(lblPayment_, QStringLiteral("payment"));
  stale_mark_ = new StalePaymentMark(*lblPayment_, *announcer_, {txtAmount_, txtRate_, txtYears_}, this);

  setTabOrder(txtAmount_, txtRate_);
  setTabOrder(txtRate_, txtYears_);
  setTabOrder(txtYears_, cmdComputePayment_);
  txtAmount_->setFocus(Qt::OtherFocusReason);

  connect(cmdComputePayment_, &QPushButton::clicked, this, &Form1::ComputePayment);
  auto* schedule_library = new ScheduleLibrary(this);
  schedule_opener_ = new ScheduleOpener(locale_, reporter_, *schedule_library, *this, *lblPayment_);
  offers_opener_ = new OffersOpener(locale_, reporter_, *schedule_library, *this, *lblPayment_);
  afford_opener_ = new AffordOpener(locale_, reporter_, *schedule_library, *this, *lblPayment_,
                                    [this](const QString& amount, const QString& rate, const QString& years) {
                                      TakeAnswer(amount, rate, years);
                                    });
  connect(stale_mark_, &StalePaymentMark::MarkedNotCurrent, schedule_opener_,
          &ScheduleOpener::PaymentMarkedNotCurrent);
  // Read after the button's name, where a keyboard user's screen reader meets it.
  cmdComputePayment_->setAccessibleDescription(schedule_opener_->ShortcutDescription() + QLatin1Char(' ') +
                                               offers_opener_->ShortcutDescription() + QLatin1Char(' ') +
                                               afford_opener_->ShortcutDescription());
  terms_tooltip_ = new TermsTooltip(
      locale_, {schedule_opener_->command(), offers_opener_->command(), afford_opener_->command()},
      *lblPayment_);
  // The first keystroke in an entry has the locale read its conventions from
  // ICU, so that the first click does not wait for them. A failure is left
  // for that click to report.
  for (QLineEdit* entry : std::initializer_list<QLineEdit*>{txtAmount_, txtRate_, txtYears_}) {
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

void Form1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The desktop's font changed while the window is open.
  if (event->type() == QEvent::FontChange) LayOut();
}

void Form1::LayOut() {
  const LayoutScale scale = LayoutScale::ForFont(font(), logicalDpiY());
  // A translation's captions may be longer than the design's English: the
  // layout moves right until the widest entry caption fits on its line, and
  // the window widens until the button's caption fits its room. The English
  // captions fit the design, which then stays as drawn.
  int captions_width = 0;
  for (const CaptionLabel* caption : {Label1_, Label2_, Label3_})
    captions_width = std::max(captions_width, caption->OneLineWidth());
  const int shift = std::max(0, captions_width - scale.ToPixels(kEntryCaptionsRight - kGap));
  const auto moved = [shift](QRect place) { return place.translated(shift, 0); };
  QRect button_room = moved(scale.ToPixels(kButtonRoom));
  const int widening = std::max(0, cmdComputePayment_->sizeHint().width() - button_room.width());
  button_room.setWidth(button_room.width() + widening);
  QRect payment_room = moved(scale.ToPixels(kPaymentRoom));
  payment_room.setWidth(payment_room.width() + widening);
  setFixedSize(scale.ToPixels(kClientWidth) + shift + widening, scale.ToPixels(kClientHeight));
  const QFont entry_font = scale.Grown(EntryFont());

  cmdComputePayment_->Place(moved(scale.ToPixels(kComputeButton)), button_room);
  for (auto [entry, place] : {std::pair<QLineEdit*, TwipsRect>{txtYears_, kYearsEntry},
                              {txtRate_, kRateEntry},
                              {txtAmount_, kAmountEntry}}) {
    entry->setFont(entry_font);
    entry->setGeometry(InLayoutDirection(*entry, moved(scale.ToPixels(place))));
  }
  Label4_->Place(scale.ToPixels(kResultCaptionLeft) + shift,
                 scale.ToPixels(kClientWidth - kGap) + shift + widening, scale.ToPixels(kResultCaptionTop));
  // A payment marked as not current stays struck through.
  QFont payment_font = entry_font;
  payment_font.setStrikeOut(lblPayment_->font().strikeOut());
  lblPayment_->setFont(payment_font);
  lblPayment_->Place(moved(scale.ToPixels(kPaymentResult)), payment_room);
  for (auto [caption, entry] :
       {std::pair{Label3_, kYearsEntry}, std::pair{Label2_, kRateEntry}, std::pair{Label1_, kAmountEntry}})
    caption->Place(scale.ToPixels(kEntryCaptionsRight) + shift, scale.ToPixels(kGap),
                   scale.ToPixels(entry.top));
}

void Form1::ComputePayment() {
  // Read in this order, so that of several bad entries the first is reported.
  const std::string amount = Utf8(*txtAmount_);
  const std::string rate = Utf8(*txtRate_);
  const std::string years = Utf8(*txtYears_);
  try {
    // ComputeMonthlyPayment's steps, keeping the terms for the schedule.
    const LoanTerms terms = ReadLoanTerms(amount, rate, years, locale_);
    const Currency payment = MonthlyPayment(terms);
    lblPayment_->ShowPayment(QString::fromStdString(CurrencyText(payment, locale_)));
    stale_mark_->PaymentShown();
    txtRate_->ShowReading(AnnualRateAsFraction(terms), locale_);
    announcer_->Announce(Label4_->text() + QLatin1Char(' ') + lblPayment_->payment());
    terms_tooltip_->PaymentShown(terms);
    schedule_opener_->PaymentShown(terms);
    offers_opener_->PaymentShown(txtAmount_->text(), txtRate_->text(), txtYears_->text());
    afford_opener_->PaymentShown(
        QString::fromStdString(AmountEntryText(payment, locale_.currency_digits(), locale_)),
        txtRate_->text(), txtYears_->text());
  } catch (const CalculationError& error) {
    stale_mark_->ComputationFailed();
    reporter_.Report(*this, QString::fromStdString(error.Message(locale_.catalogue())));
    FocusEntryAtFault(error.entry());
  }
}

void Form1::TakeAnswer(const QString& amount, const QString& rate, const QString& years) {
  txtAmount_->setText(amount);
  txtRate_->setText(rate);
  txtYears_->setText(years);
  ComputePayment();
  activateWindow();
  raise();
}

void Form1::FocusEntryAtFault(Entry entry) {
  QLineEdit* at_fault = nullptr;
  switch (entry) {
    case Entry::kLoanAmount: at_fault = txtAmount_; break;
    case Entry::kAnnualRate: at_fault = txtRate_; break;
    case Entry::kNumberOfYears: at_fault = txtYears_; break;
    case Entry::kMonthlyPayment:
    case Entry::kUpfrontFee:  // the fees are not entries of this window
    case Entry::kMonthlyFee:
    // Nor are the plan's fields, which are the schedule window's.
    case Entry::kFirstPaymentDate:
    case Entry::kMonthlyExtra:
    case Entry::kMonthlyExtraStart:
    case Entry::kYearlyExtra:
    case Entry::kYearlyExtraStart:
    case Entry::kOneOffExtra:
    case Entry::kOneOffExtraPayment:
    case Entry::kGivenPayment:  // the payment solved for is another window's
    case Entry::kHomeValue:     // the schedule window's home costs
    case Entry::kPropertyTax:
    case Entry::kHomeInsurance:
    case Entry::kServiceCharge:
    case Entry::kMortgageInsurance:
    case Entry::kMortgageInsuranceEnd:
    case Entry::kYearsKept:     // the comparison of offers' own
    case Entry::kNone: return;  // no entry to blame: the focus stays where it was
  }
  at_fault->setFocus(Qt::OtherFocusReason);
  at_fault->selectAll();
}

}  // namespace veltrane::ui
