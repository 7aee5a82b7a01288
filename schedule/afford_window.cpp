#include "schedule/afford_window.h"

#include <initializer_list>
#include <string>
#include <utility>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "accessibility/field_fault_speech.h"
#include "accessibility/screen_reader_announcer.h"
#include "calc/currency.h"
#include "calc/error.h"
#include "calc/messages.h"
#include "calc/payment.h"
#include "calc/solution_text.h"
#include "schedule/field_fault_mark.h"
#include "schedule/rate_entry.h"

namespace veltrane::ui {
namespace {

// How long typing pauses before what changed is said, as the comparison's verdict is.
constexpr int kAnnounceAfterMs = 700;

std::string Utf8(const QLineEdit& entry) { return entry.text().toStdString(); }

// A sentence a keyboard user can reach with Tab, select and copy, framed
// while it has the focus, so that a screen reader reads it where the focus
// is: by its text, which is its accessible name.
QLabel* MakeSentence(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  label->setFocusPolicy(Qt::TabFocus);
  label->setStyleSheet(QStringLiteral("#%1 { border: 2px solid transparent; } "
                                      "#%1:focus { border-color: palette(highlight); }")
                           .arg(label->objectName()));
  return label;
}

// Shows a sentence as the core writes it, its figures isolated so that its
// layout keeps their direction; screen readers are given it by name as
// plain text, since they would speak the marks and isolates.
void ShowSentence(QLabel& label, const std::string& text) {
  label.setText(QString::fromStdString(text));
  label.setAccessibleName(QString::fromStdString(PlainText(text)));
  label.show();
}

// Whether the core's fault is the entries' as a whole, not one entry's:
// none to find, or too few given.
bool FaultOfNoOneEntry(ErrorCode code) {
  return code == ErrorCode::kNothingToSolve || code == ErrorCode::kTooLittleToSolve;
}

}  // namespace

AffordWindow::AffordWindow(Locale locale, const QString& payment, const QString& amount, const QString& rate,
                           const QString& years, TakeAnswerToWindow take, QWidget* parent)
    : QMainWindow(parent), locale_(std::move(locale)), take_(std::move(take)) {
  setObjectName(QStringLiteral("AffordWindow"));
  // A main window, so that screen readers take it for a frame named by its title.
  setWindowTitle(tr("What Can I Afford – Veltrane"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* contents = new QWidget(this);
  setCentralWidget(contents);

  const QString to_find = tr("empty: found from the others");
  const auto make_entry = [&](QLineEdit* entry, const char* name, const QString& accessible_name) {
    entry->setObjectName(QString::fromLatin1(name));
    entry->setAccessibleName(accessible_name);
    entry->setMinimumWidth(200);
    return entry;
  };
  payment_ = make_entry(new QLineEdit(contents), "payment", tr("Monthly payment"));
  amount_ = make_entry(new QLineEdit(contents), "amount", tr("Loan amount"));
  rate_ = static_cast<RateEntry*>(make_entry(new RateEntry(contents), "rate", tr("Annual rate")));
  years_ = make_entry(new QLineEdit(contents), "years", tr("Number of years"));
  for (QLineEdit* entry : {amount_, static_cast<QLineEdit*>(rate_), years_})
    entry->setPlaceholderText(to_find);
  SetFieldHint(*payment_, tr("What can be paid each month"));
  for (QLineEdit* entry : {amount_, static_cast<QLineEdit*>(rate_), years_})
    SetFieldHint(*entry, tr("Leave it empty to have it found"));

  auto* grid = new QGridLayout;
  const std::pair<QString, QLineEdit*> rows[] = {{tr("Monthly &payment"), payment_},
                                                 {tr("Loan &amount"), amount_},
                                                 {tr("Annual &rate"), rate_},
                                                 {tr("Number of &years"), years_}};
  int row = 0;
  for (const auto& [caption, entry] : rows) {
    auto* label = new QLabel(caption, contents);
    label->setBuddy(entry);
    grid->addWidget(label, row, 0);
    grid->addWidget(entry, row, 1);
    ++row;
  }
  grid->setColumnStretch(1, 1);
  includes_home_costs_ = new QCheckBox(tr("The payment &includes the home costs"), contents);
  includes_home_costs_->setObjectName(QStringLiteral("includesHomeCosts"));
  includes_home_costs_->setAccessibleName(tr("The payment includes the home costs"));
  includes_home_costs_->setAccessibleDescription(
      tr("The amount is found for the whole monthly cost with the schedule window's home costs"));
  includes_home_costs_->hide();
  grid->addWidget(includes_home_costs_, row, 1);

  auto* how = new QLabel(
      tr("Give the monthly payment and two of the other three: the one left empty is found."), contents);
  how->setWordWrap(true);
  message_ = new QLabel(contents);
  message_->setObjectName(QStringLiteral("affordMessage"));
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  message_->hide();
  answer_ = MakeSentence("answer", contents);
  QFont bold = answer_->font();
  bold.setBold(true);
  answer_->setFont(bold);
  check_ = MakeSentence("check", contents);

  solve_ = new QPushButton(tr("&Solve"), contents);
  solve_->setObjectName(QStringLiteral("solve"));
  use_ = new QPushButton(tr("&Use in Main Window"), contents);
  use_->setObjectName(QStringLiteral("useInMainWindow"));
  use_->setEnabled(false);
  close_ = new QPushButton(tr("Close"), contents);
  close_->setObjectName(QStringLiteral("close"));
  // Enter or Return on a focused button presses it, as Space does: a window
  // that is no dialog does not give its buttons that by itself.
  for (QPushButton* button : {solve_, use_, close_}) button->setAutoDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(solve_);
  buttons->addWidget(use_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  // The answer and its check, or what is wrong, in one place: room for four
  // lines there, so that nothing moves as a fault comes and goes.
  auto* outcome = new QWidget(contents);
  auto* outcome_layout = new QVBoxLayout(outcome);
  outcome_layout->setContentsMargins(0, 0, 0, 0);
  outcome_layout->addWidget(answer_);
  outcome_layout->addWidget(check_);
  outcome_layout->addWidget(message_);
  outcome_layout->addStretch(1);
  outcome->setMinimumHeight(4 * fontMetrics().lineSpacing() + 8);
  auto* layout = new QVBoxLayout(contents);
  layout->addWidget(how);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addWidget(outcome, 1);
  layout->addSpacing(8);
  layout->addLayout(buttons);

  QWidget* previous = nullptr;
  for (QWidget* next : std::initializer_list<QWidget*>{payment_, amount_, rate_, years_, includes_home_costs_,
                                                       solve_, answer_, check_, use_, close_}) {
    if (previous != nullptr) setTabOrder(previous, next);
    previous = next;
  }

  fault_speech_ = new FieldFaultSpeech(this);
  announce_after_typing_ = new QTimer(this);
  announce_after_typing_->setSingleShot(true);
  announce_after_typing_->setInterval(kAnnounceAfterMs);
  connect(announce_after_typing_, &QTimer::timeout, this, &AffordWindow::AnnounceNews);

  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  connect(solve_, &QPushButton::clicked, this, &AffordWindow::SolveAndAnnounce);
  connect(use_, &QPushButton::clicked, this, &AffordWindow::TakeAnswer);
  connect(includes_home_costs_, &QCheckBox::toggled, this, &AffordWindow::SolveAndAnnounce);

  payment_->setText(payment);
  amount_->setText(amount);
  rate_->setText(rate);
  years_->setText(years);
  for (QLineEdit* entry : {payment_, amount_, static_cast<QLineEdit*>(rate_), years_}) {
    // textChanged, not textEdited: a paste or a screen reader's edit counts as typing.
    connect(entry, &QLineEdit::textChanged, this, [this] {
      SolveEntries();
      announce_after_typing_->start();
    });
    connect(entry, &QLineEdit::returnPressed, this, &AffordWindow::SolveAndAnnounce);
  }
  SolveEntries();
  // What was first found is what the window shows on opening, not news.
  fault_speech_->TakeNews();
  announced_ = solution_ ? AnswerSpoken() : message_->text();
  // The voice for screen readers, the last of the window's children.
  announcer_ = new ScreenReaderAnnouncer(this, QStringLiteral("afford"));

  payment_->setFocus(Qt::OtherFocusReason);
  payment_->selectAll();
  resize(620, sizeHint().height());
}

AffordWindow::~AffordWindow() = default;

void AffordWindow::SetCostBesidePayment(CostBesidePayment beside) {
  beside_ = std::move(beside);
  SolveEntries();
}

void AffordWindow::SetHomeCosts(const std::optional<HomeCosts>& costs) {
  if (costs && costs->any()) {
    home_costs_ = costs;
    home_beside_ = CostsBeside(*costs, locale_.currency_digits());
  } else {
    home_costs_.reset();
    home_beside_ = {};
  }
  includes_home_costs_->setVisible(home_costs_.has_value());
  SolveEntries();
}

bool AffordWindow::HomeCostsIncluded() const { return home_costs_ && includes_home_costs_->isChecked(); }

std::string AffordWindow::WithHomePrice(const std::string& answer) const {
  if (!HomeCostsIncluded() || !home_costs_->home_value || solution_->unknown != Unknown::kAmount)
    return answer;
  // The price stays the home value typed, which the costs were found for;
  // what the amount found leaves of it is the down payment.
  const Currency price = *home_costs_->home_value;
  const Currency down = price - solution_->terms.amount;
  const auto money = [this](Currency figure) {
    return QString::fromStdString(CurrencyText(figure, locale_));
  };
  const QString said = QString::fromStdString(answer);
  if (down < Currency())
    return tr("%1; home price %2, the loan %3 above it")
        .arg(said, money(price), money(Currency() - down))
        .toStdString();
  return tr("%1; home price %2 with a down payment of %3").arg(said, money(price), money(down)).toStdString();
}

std::string AffordWindow::WithHomeCosts(const std::string& check) const {
  if (!HomeCostsIncluded() || solution_->unknown != Unknown::kAmount) return check;
  // The loan's own payment, which the main window gives again, and the costs beside it.
  const Currency costs = home_beside_(solution_->terms.amount);
  const auto money = [this](Currency figure) {
    return QString::fromStdString(CurrencyText(figure, locale_));
  };
  return tr("%1, with home costs of %2: %3 a month in all")
      .arg(QString::fromStdString(check), money(costs), money(solution_->terms_payment + costs))
      .toStdString();
}

void AffordWindow::SolveEntries() {
  // Read in this order, so that of several bad entries the first is reported.
  const std::string payment = Utf8(*payment_);
  const std::string amount = Utf8(*amount_);
  const std::string rate = Utf8(*rate_);
  const std::string years = Utf8(*years_);
  try {
    const LoanQuestion question =
        ReadLoanQuestion(UnknownOf(amount, rate, years), payment, amount, rate, years, locale_);
    solution_ = Solve(question, locale_, HomeCostsIncluded() ? home_beside_ : beside_);
    // Shown again only after an edit of the rate took it away, so that
    // typing elsewhere does not have screen readers told it each time.
    if (question.unknown != Unknown::kRate && rate_->reading().isEmpty())
      rate_->ShowReading(AnnualRateAsFraction(question.terms), locale_);
  } catch (const CalculationError& error) {
    solution_.reset();
    for (QLabel* sentence : {answer_, check_}) {
      sentence->clear();
      sentence->setAccessibleName(QString());
      sentence->hide();
    }
    use_->setEnabled(false);
    ShowFault(FaultOfNoOneEntry(error.code()) ? Entry::kNone : error.entry(),
              QString::fromUtf8(error.what()));
    return;
  }
  ShowFault(Entry::kNone, QString());
  const SummaryLine line = SolutionLine(*solution_, locale_);
  ShowSentence(*answer_, WithHomePrice(line.label + " " + line.value));
  ShowSentence(*check_, WithHomeCosts(SolutionCheck(*solution_, locale_)));
  use_->setEnabled(true);
}

QLineEdit* AffordWindow::EntryOf(Entry entry) const {
  switch (entry) {
    case Entry::kGivenPayment: return payment_;
    case Entry::kLoanAmount: return amount_;
    case Entry::kAnnualRate: return rate_;
    case Entry::kNumberOfYears: return years_;
    case Entry::kMonthlyPayment:  // the payment the terms give, which is no entry
    case Entry::kUpfrontFee:      // the offers' and the plan's entries, which are not this window's
    case Entry::kMonthlyFee:
    case Entry::kFirstPaymentDate:
    case Entry::kMonthlyExtra:
    case Entry::kMonthlyExtraStart:
    case Entry::kYearlyExtra:
    case Entry::kYearlyExtraStart:
    case Entry::kOneOffExtra:
    case Entry::kOneOffExtraPayment:
    case Entry::kYearsKept:
    case Entry::kHomeValue:  // the schedule window's home costs
    case Entry::kPropertyTax:
    case Entry::kHomeInsurance:
    case Entry::kServiceCharge:
    case Entry::kMortgageInsurance:
    case Entry::kMortgageInsuranceEnd:
    case Entry::kNone: break;  // the message alone says it
  }
  return nullptr;
}

void AffordWindow::ShowFault(Entry entry, const QString& message) {
  QLineEdit* at_fault = EntryOf(entry);
  for (QLineEdit* field : {payment_, amount_, static_cast<QLineEdit*>(rate_), years_}) {
    const QString marked = field == at_fault ? message : QString();
    MarkFieldFault(*field, marked);
    fault_speech_->Mark(*field, marked);
  }
  message_->setText(message);
  message_->setVisible(!message.isEmpty());
}

QString AffordWindow::AnswerSpoken() const {
  return answer_->accessibleName() + QStringLiteral(". ") + check_->accessibleName();
}

void AffordWindow::AnnounceNews() {
  QStringList news = fault_speech_->TakeNews();
  // A fault of no one entry is said by its message; an answer where it changed.
  const QString now = solution_ ? AnswerSpoken() : message_->text();
  const bool said_by_a_field = !solution_ && !news.isEmpty();
  if (now != announced_ && !said_by_a_field) news.append(now);
  announced_ = now;
  if (!news.isEmpty()) announcer_->Announce(news.join(QLatin1Char(' ')));
}

void AffordWindow::SolveAndAnnounce() {
  announce_after_typing_->stop();
  SolveEntries();
  fault_speech_->TakeNews();
  announced_ = solution_ ? AnswerSpoken() : message_->text();
  announcer_->Announce(announced_);
}

void AffordWindow::TakeAnswer() {
  if (!solution_ || !take_) return;
  const SolutionEntries entries = SolutionEntryTexts(*solution_, locale_);
  take_(QString::fromStdString(entries.amount), QString::fromStdString(entries.rate),
        QString::fromStdString(entries.years));
}

}  // namespace veltrane::ui
