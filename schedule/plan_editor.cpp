/*
 * Builds the form for a loan's plan and hands its contents out as typed, leaving the reading of
 * the extras to its caller. A change in any entry emits Edited; the owner can then fetch the state
 * through Texts, Effect, PaymentFrequency and FirstPayment, and give back what is wrong through
 * ShowFaults. The one-off extras are rows that come and go, kept in one_offs_, and a row's place
 * there is the index that ties its texts, its names and its faults together. The tab order is set
 * by hand, and adding a row mends it.
 */
#include "schedule/plan_editor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "accessibility/radio_group_keys.h"
#include "calc/number_format.h"
#include "calc/schedule_presentation.h"
#include "schedule/date_entry.h"
#include "schedule/field_fault_mark.h"

namespace veltrane::ui {
namespace {

void SetHint(QWidget& field, const QString& hint) { SetFieldHint(field, hint); }

std::string Utf8(const QLineEdit& field) { return field.text().toStdString(); }

// A screen reader names a field by its caption, so the caption's accessible
// name is the field's, whole where the visible text leaves some to the row
// ("from payment" is "Extra every year, from payment").
QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  // Copied once, so the field needs its accessible name before its caption is made, and a later
  // change of that name has to be copied again, as NameByFrequency does.
  if (!buddy->accessibleName().isEmpty()) label->setAccessibleName(buddy->accessibleName());
  return label;
}

}  // namespace

// Goes from widgets to grid to tab order to signals. The chooser's signal is connected near the
// end because filling it already changes its index, and NameByFrequency uses the caption and the
// note made further down.
PlanEditor::PlanEditor(const Locale& locale, Date first_payment, QWidget* parent)
    : QGroupBox(tr("Plan"), parent), locale_(locale) {
  setObjectName(QStringLiteral("plan"));

  first_payment_ = new DateEntry(locale, first_payment, Entry::kFirstPaymentDate, this);
  first_payment_->setObjectName(QStringLiteral("firstPaymentEntry"));
  first_payment_->text_field()->setObjectName(QStringLiteral("firstPayment"));
  first_payment_->text_field()->setAccessibleName(tr("First payment date"));
  SetHint(
      *first_payment_->text_field(),
      tr("A date as in %1, or 2027-03-15").arg(QString::fromStdString(ShortDateText({2027, 3, 15}, locale))));
  first_payment_->calendar_button()->setObjectName(QStringLiteral("firstPaymentCalendar"));
  first_payment_->calendar_button()->setAccessibleName(tr("Choose the first payment date on a calendar"));

  // How often the loan is paid: the schedule, its extras and its dates follow.
  frequency_ = new QComboBox(this);
  frequency_->setObjectName(QStringLiteral("frequency"));
  frequency_->setAccessibleName(tr("How often the loan is paid"));
  // As wide as the room beside its caption across the start fields' two
  // columns, where the longest choice shows whole; the plan keeps its width.
  frequency_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  frequency_->setMinimumContentsLength(6);
  frequency_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  frequency_->setToolTip(frequency_->currentText());
  // The items stand in the order of kFrequencies, and PaymentFrequency takes the chosen index
  // straight back into that array. Sorting the list or putting an item in between would make it
  // return the wrong frequency.
  for (const Frequency frequency : kFrequencies) {
    const std::string_view label = FrequencyLabel(frequency);
    frequency_->addItem(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())));
  }

  monthly_amount_ = MakeField(this, tr("Extra every month, amount"), QString());
  monthly_amount_->setObjectName(QStringLiteral("monthlyExtra"));
  // The starts left blank are the defaults, shown as the numeric locale writes them.
  const auto payment = [&locale](std::int32_t number) {
    return QString::fromStdString(CountText(number, locale));
  };
  // The default is only a placeholder: a start left blank reaches Texts as an empty string, not as
  // the number shown.
  monthly_start_ = MakeField(this, tr("Extra every month, from payment"),
                             payment(DefaultStart(ExtraKind::kEveryMonth).number));
  monthly_start_->setObjectName(QStringLiteral("monthlyExtraStart"));
  yearly_amount_ = MakeField(this, tr("Extra every year, amount"), QString());
  yearly_amount_->setObjectName(QStringLiteral("yearlyExtra"));
  yearly_start_ = MakeField(this, tr("Extra every year, from payment"),
                            payment(DefaultStart(ExtraKind::kEveryYear).number));
  yearly_start_->setObjectName(QStringLiteral("yearlyExtraStart"));
  for (QLineEdit* start : {monthly_start_, yearly_start_})
    SetHint(*start, tr("A payment's number, or its month as YYYY-MM"));

  // The rows have a widget and layout of their own, so that any number of them takes up a single
  // row of the grid.
  auto* one_offs = new QWidget(this);
  one_off_rows_ = new QVBoxLayout(one_offs);
  one_off_rows_->setContentsMargins(0, 0, 0, 0);
  add_one_off_ = new QPushButton(tr("&Add a one-off extra"), this);
  add_one_off_->setObjectName(QStringLiteral("addOneOff"));
  // In a dialog, Enter typed in a field could otherwise click this button and add a row.
  add_one_off_->setAutoDefault(false);

  shorter_term_ = new QRadioButton(tr("shorten the &term"), this);
  shorter_term_->setObjectName(QStringLiteral("shorterTerm"));
  shorter_term_->setAccessibleName(tr("Extra payments shorten the term"));
  lower_payment_ = new QRadioButton(tr("&lower the payment"), this);
  lower_payment_->setObjectName(QStringLiteral("lowerPayment"));
  lower_payment_->setAccessibleName(tr("Extra payments lower the payment"));
  shorter_term_->setChecked(true);
  auto* effect = new QButtonGroup(this);
  effect->addButton(shorter_term_);
  effect->addButton(lower_payment_);
  MakeRadioGroupOneTabStop(*effect);

  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("planMessage"));
  // Plain, so that a message with a character such as < in it is shown as it stands and not read
  // as markup.
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  message_->hide();

  auto* grid = new QGridLayout(this);
  grid->addWidget(Caption(tr("&First payment"), first_payment_->text_field(), this), 0, 0);
  grid->addWidget(first_payment_, 0, 1);
  // How often, with its short caption, across the start fields' two columns.
  auto* paid = new QHBoxLayout;
  paid->addWidget(Caption(tr("Paid"), frequency_, this));
  paid->addWidget(frequency_, 1);
  grid->addLayout(paid, 0, 2, 1, 2);
  monthly_caption_ = Caption(tr("Extra every &month"), monthly_amount_, this);
  grid->addWidget(monthly_caption_, 1, 0);
  grid->addWidget(monthly_amount_, 1, 1);
  grid->addWidget(Caption(tr("from payment"), monthly_start_, this), 1, 2);
  grid->addWidget(monthly_start_, 1, 3);
  grid->addWidget(Caption(tr("Extra every &year"), yearly_amount_, this), 2, 0);
  grid->addWidget(yearly_amount_, 2, 1);
  grid->addWidget(Caption(tr("from payment"), yearly_start_, this), 2, 2);
  grid->addWidget(yearly_start_, 2, 3);
  grid->addWidget(new QLabel(tr("One-off extras"), this), 3, 0, Qt::AlignTop);
  grid->addWidget(one_offs, 3, 1, 1, 3);
  grid->addWidget(add_one_off_, 4, 1, Qt::AlignLeft);
  auto* effects = new QHBoxLayout;
  effects->addWidget(shorter_term_);
  effects->addWidget(lower_payment_);
  effects->addStretch(1);
  grid->addWidget(new QLabel(tr("Extra payments"), this), 5, 0);
  grid->addLayout(effects, 5, 1, 1, 3);
  // Where the first payment's date is chosen, how the interest counts a month.
  dates_note_ =
      new QLabel(QString::fromUtf8(SchedulePresentation::DatesNote().data(),
                                   static_cast<qsizetype>(SchedulePresentation::DatesNote().size())),
                 this);
  dates_note_->setObjectName(QStringLiteral("datesNote"));
  dates_note_->setWordWrap(true);
  grid->addWidget(dates_note_, 6, 0, 1, 4);
  grid->addWidget(message_, 7, 0, 1, 4);
  // Room for a fault's message and what it leaves shown, there or not, so
  // that the plan neither grows nor scrolls as a fault comes and goes.
  grid->setRowMinimumHeight(7, 3 * fontMetrics().lineSpacing());
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  // The fields in the order they are read, the one-off rows before the button that adds one.
  QWidget* previous = first_payment_->calendar_button();
  for (QWidget* next :
       std::initializer_list<QWidget*>{frequency_, monthly_amount_, monthly_start_, yearly_amount_,
                                       yearly_start_, add_one_off_, shorter_term_, lower_payment_}) {
    // Each call links just one pair, so the list is walked in order. A new field belongs in this
    // list at the place where it is read.
    setTabOrder(previous, next);
    previous = next;
  }

  connect(first_payment_, &DateEntry::Read, this, &PlanEditor::Edited);
  // One of the two is enough: they exclude each other, so every change of choice toggles this one
  // exactly once. Connecting both would emit Edited twice for one click.
  connect(shorter_term_, &QRadioButton::toggled, this, &PlanEditor::Edited);
  connect(frequency_, &QComboBox::currentIndexChanged, this, [this] {
    NameByFrequency();
    emit Edited();
  });
  connect(add_one_off_, &QPushButton::clicked, this, &PlanEditor::AddOneOff);
}

Frequency PlanEditor::PaymentFrequency() const {
  const int at = frequency_->currentIndex();
  // The index is -1 while the chooser has nothing chosen, which counts as monthly.
  return at < 0 ? Frequency::kMonthly : kFrequencies[static_cast<std::size_t>(at)];
}

// Changes captions, names, the note and a placeholder, but no typed text, so it emits nothing
// itself; the handler that calls it emits Edited once afterwards.
void PlanEditor::NameByFrequency() {
  const Frequency frequency = PaymentFrequency();
  // Monthly, as the plan always said; else the extra comes with every payment.
  const bool monthly = frequency == Frequency::kMonthly;
  monthly_caption_->setText(monthly ? tr("Extra every &month") : tr("Extra with every pay&ment"));
  monthly_amount_->setAccessibleName(monthly ? tr("Extra every month, amount")
                                             : tr("Extra with every payment, amount"));
  monthly_start_->setAccessibleName(monthly ? tr("Extra every month, from payment")
                                            : tr("Extra with every payment, from payment"));
  // After the field's own name is set, since it is copied from there.
  monthly_caption_->setAccessibleName(monthly_amount_->accessibleName());
  // This default is a payment's number, so it is asked for again with the frequency.
  yearly_start_->setPlaceholderText(
      QString::fromStdString(CountText(DefaultStart(ExtraKind::kEveryYear, frequency).number, locale_)));
  dates_note_->setText(QString::fromStdString(SchedulePresentation::DatesNote(frequency)));
  // Whole where the chooser, as narrow as the fields under it, cuts it short.
  frequency_->setToolTip(frequency_->currentText());
}

// Fields made here report their edits with no further wiring, those of the one-off rows included.
// Setting a field's text from code emits Edited just as typing does.
QLineEdit* PlanEditor::MakeField(QWidget* parent, const QString& accessible_name,
                                 const QString& placeholder) {
  auto* field = new QLineEdit(parent);
  field->setAccessibleName(accessible_name);
  field->setPlaceholderText(placeholder);
  // textChanged, not textEdited: a paste or a screen reader's edit counts as typing.
  connect(field, &QLineEdit::textChanged, this, &PlanEditor::Edited);
  return field;
}

void PlanEditor::AddOneOff() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  // The fields start without accessible names because these carry the row's number, which
  // NameOneOffs gives once the row is in the list.
  OneOffRow one_off{row, MakeField(row, QString(), tr("month or payment")),
                    MakeField(row, QString(), tr("amount")), new QPushButton(tr("Remove"), row)};
  SetHint(*one_off.payment, tr("The payment's month as YYYY-MM, or its number"));
  one_off.remove->setAutoDefault(false);
  layout->addWidget(one_off.payment, 1);
  layout->addWidget(one_off.amount, 1);
  layout->addWidget(one_off.remove);
  // The row's widget is captured, not its index: removing the first of three rows moves the others
  // down by one, and a stored index would then remove the wrong row.
  connect(one_off.remove, &QPushButton::clicked, this, [this, row] { RemoveOneOff(row); });
  // The new row comes before the button that adds one, in the tab order too.
  QWidget* before = one_offs_.empty() ? static_cast<QWidget*>(yearly_start_) : one_offs_.back().remove;
  one_offs_.push_back(one_off);
  one_off_rows_->addWidget(row);
  row->show();  // now, so that the focus and the tab order reach it at once
  setTabOrder(before, one_off.payment);
  setTabOrder(one_off.payment, one_off.amount);
  setTabOrder(one_off.amount, one_off.remove);
  // Ties the end of the new row to the button again, which until now followed `before`.
  setTabOrder(one_off.remove, add_one_off_);
  NameOneOffs();
  one_off.payment->setFocus(Qt::TabFocusReason);
  // The new row counts at once: Texts now holds one more one-off, with both texts empty.
  emit Edited();
}

void PlanEditor::RemoveOneOff(QWidget* row) {
  std::size_t at = 0;
  while (at < one_offs_.size() && one_offs_[at].row != row) ++at;
  // A row no longer in the list is left alone, and no edit is reported.
  if (at == one_offs_.size()) return;
  // The focus goes on to the next row's payment, else to the button that adds one.
  QWidget* next = at + 1 < one_offs_.size() ? static_cast<QWidget*>(one_offs_[at + 1].payment) : add_one_off_;
  // Moved while the row is still visible; hiding the widget that has the focus would let Qt choose
  // where it goes. `next` is found before the erasure too, as the indices shift with it.
  next->setFocus(Qt::TabFocusReason);
  one_offs_.erase(one_offs_.begin() + static_cast<std::ptrdiff_t>(at));
  // Out of the plan at once (its button is still being clicked), deleted after.
  row->hide();
  row->setParent(nullptr);
  row->deleteLater();
  NameOneOffs();
  emit Edited();
}

// Numbers the rows by their place, from 1, so it has to run after every change to the list. When
// the second of three is removed, the third becomes "One-off extra 2", in its object names as in
// what a screen reader says.
void PlanEditor::NameOneOffs() {
  for (std::size_t i = 0; i < one_offs_.size(); ++i) {
    const OneOffRow& row = one_offs_[i];
    const QString number = QString::number(i + 1);
    row.row->setObjectName(QStringLiteral("oneOff%1").arg(number));
    row.payment->setObjectName(QStringLiteral("oneOffPayment%1").arg(number));
    row.amount->setObjectName(QStringLiteral("oneOffAmount%1").arg(number));
    row.remove->setObjectName(QStringLiteral("removeOneOff%1").arg(number));
    row.payment->setAccessibleName(tr("One-off extra %1, month or payment").arg(number));
    row.amount->setAccessibleName(tr("One-off extra %1, amount").arg(number));
    row.remove->setAccessibleName(tr("Remove one-off extra %1").arg(number));
  }
}

QWidget* PlanEditor::first_in_tab_order() const { return first_payment_->text_field(); }

// This and the one above are the two ends of the tab order set in the constructor, and change with
// it if a field is added at either end.
QWidget* PlanEditor::last_in_tab_order() const { return lower_payment_; }

Date PlanEditor::FirstPayment() const { return first_payment_->date(); }

QString PlanEditor::FirstPaymentFault() const { return first_payment_->fault(); }

PlanFieldTexts PlanEditor::Texts() const {
  PlanFieldTexts texts{
      Utf8(*monthly_amount_), Utf8(*monthly_start_), Utf8(*yearly_amount_), Utf8(*yearly_start_), {}};
  // Blank rows are included, not skipped: entry i here is row i of one_offs_, and a fault that
  // names its one-off by index finds its field again only while that holds.
  for (const OneOffRow& row : one_offs_) texts.one_offs.push_back({Utf8(*row.payment), Utf8(*row.amount)});
  return texts;
}

ExtraEffect PlanEditor::Effect() const {
  return lower_payment_->isChecked() ? ExtraEffect::kLowerPayment : ExtraEffect::kShorterTerm;
}

// `one_off` matters only for the two one-off fields, counts from 0, and gives null past the last
// row, as for a fault found before its row was removed. A one-off's field is deleted with its row,
// so the pointer is not one to keep.
QLineEdit* PlanEditor::Field(PlanField field, std::size_t one_off) const {
  switch (field) {
    case PlanField::kMonthlyAmount: return monthly_amount_;
    case PlanField::kMonthlyStart: return monthly_start_;
    case PlanField::kYearlyAmount: return yearly_amount_;
    case PlanField::kYearlyStart: return yearly_start_;
    case PlanField::kOneOffPayment: return one_off < one_offs_.size() ? one_offs_[one_off].payment : nullptr;
    case PlanField::kOneOffAmount: return one_off < one_offs_.size() ? one_offs_[one_off].amount : nullptr;
  }
  return nullptr;
}

void PlanEditor::Mark(QLineEdit& field, const QString& message) {
  MarkFieldFault(field, message);
  // Emitted at each call, with an empty message where the field has no fault and also where
  // nothing changed, so a listener that wants only changes has to compare.
  emit FieldMarked(&field, message);
}

// Every field begins with an empty message, the faults are filled in, and each field is then
// marked once. A fault that is gone is thereby cleared, and one that stays is not cleared and set
// again on the way. With two one-off rows, that is eight fields and the first payment's: nine
// FieldMarked signals a call.
void PlanEditor::ShowFaults(const std::vector<PlanFieldFault>& faults, const QString& first_payment_fault,
                            const QString& plan_fault, const QString& consequence) {
  std::vector<std::pair<QLineEdit*, QString>> marks;
  for (PlanField field : {PlanField::kMonthlyAmount, PlanField::kMonthlyStart, PlanField::kYearlyAmount,
                          PlanField::kYearlyStart})
    marks.emplace_back(Field(field), QString());
  for (const OneOffRow& row : one_offs_) {
    marks.emplace_back(row.payment, QString());
    marks.emplace_back(row.amount, QString());
  }
  QStringList lines;
  if (!first_payment_fault.isEmpty()) lines.append(first_payment_fault);
  for (const PlanFieldFault& fault : faults) {
    const QString message = QString::fromStdString(fault.message);
    lines.append(message);
    QLineEdit* field = Field(fault.field, fault.one_off);
    // A null field matches none of the marks, so its message is still listed below but marks
    // nothing. Where one field has two faults, both are listed and the later one marks it.
    for (auto& [at, text] : marks)
      if (at == field) text = message;
  }
  // A fault of the plan as a whole belongs to no field, so it appears only in the message.
  if (!plan_fault.isEmpty()) lines.append(plan_fault);
  for (auto& [field, message] : marks) Mark(*field, message);
  Mark(*first_payment_->text_field(), first_payment_fault);

  if (lines.isEmpty()) {
    message_->hide();
    message_->clear();
    return;
  }
  // Added after the check for an empty list: put in sooner, it would keep the message up with no
  // fault to explain. It closes the message, after the first payment's fault, the fields' faults
  // in the order given, and the plan's.
  lines.append(consequence);
  message_->setText(lines.join(QLatin1Char('\n')));
  message_->show();
}

}  // namespace veltrane::ui
