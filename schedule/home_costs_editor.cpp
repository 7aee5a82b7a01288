/*
 * Lays out the home-cost fields, gives out their texts and shows what was found in them. Nothing
 * is interpreted here: a change of a field or of the choice emits Edited, Texts returns what was
 * typed, and ShowFaults and ShowFigures display the results they are given. Those two write to
 * separate labels, so neither disturbs what the other shows.
 */
#include "schedule/home_costs_editor.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "calc/messages.h"
#include "schedule/field_fault_mark.h"

namespace veltrane::ui {
namespace {

std::string Utf8(const QLineEdit& field) { return field.text().toStdString(); }

// What the end's choices read as: blank is 78 %.
constexpr const char* kEnds[] = {"", "80%", "never"};

}  // namespace

HomeCostsEditor::HomeCostsEditor(QWidget* parent) : QGroupBox(tr("Home costs"), parent) {
  setObjectName(QStringLiteral("homeCosts"));
  home_value_ = MakeField("homeValue", tr("Home value"), tr("The home's price, for the loan-to-value"));
  property_tax_ = MakeField("propertyTax", tr("Property tax a year"),
                            tr("An amount a year, or a share of the home value as in 1.2%"));
  insurance_ = MakeField("homeInsurance", tr("Home insurance a year"), tr("An amount a year"));
  service_charge_ = MakeField("serviceCharge", tr("Service charge a month"),
                              tr("HOA, condominium or ground rent, an amount a month"));
  mortgage_insurance_ = MakeField("mortgageInsurance", tr("Mortgage insurance a year"),
                                  tr("A share of the loan amount a year, as in 0.5%"));
  ends_at_ = new QComboBox(this);
  ends_at_->setObjectName(QStringLiteral("mortgageInsuranceEnd"));
  ends_at_->setAccessibleName(tr("Mortgage insurance ends at a loan-to-value of"));
  // In the order of kEnds, which Texts indexes with the chosen place: index 1 shows 80% and gives
  // "80%". A choice added here needs its text there.
  ends_at_->addItems({tr("78%"), tr("80%"), tr("never")});
  // Connected once the items are in: the first one added moves the index from -1 to 0, which would
  // count as an edit.
  connect(ends_at_, &QComboBox::currentIndexChanged, this, &HomeCostsEditor::Edited);

  figures_ = new QLabel(this);
  figures_->setObjectName(QStringLiteral("homeFigures"));
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("mortgageInsuranceNote"));
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("homeCostsMessage"));
  // Plain, so that a message or a figure holding markup characters is shown as written.
  for (QLabel* label : {figures_, note_, message_}) label->setTextFormat(Qt::PlainText);
  // A figure a line, each read whole; the notes are sentences, wrapped to the part's width.
  note_->setWordWrap(true);
  message_->setWordWrap(true);
  message_->hide();

  auto* grid = new QGridLayout(this);
  int row = 0;
  // Adds one row and moves on to the next. The label takes the field's accessible name, so the
  // field must have its name before it comes here; the buddy lets the caption's mnemonic move the
  // focus to the field.
  const auto add = [&](const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    label->setAccessibleName(field->accessibleName());
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row++, 1);
  };
  add(tr("Home &value"), home_value_);
  add(tr("Property ta&x a year"), property_tax_);
  add(tr("Home &insurance a year"), insurance_);
  add(tr("Service c&harge a month"), service_charge_);
  add(tr("Mortgage insura&nce a year"), mortgage_insurance_);
  add(tr("ends at loan-to-value"), ends_at_);
  grid->addWidget(figures_, row++, 0, 1, 2);
  grid->addWidget(note_, row++, 0, 1, 2);
  grid->addWidget(message_, row, 0, 1, 2);
  grid->setColumnStretch(1, 1);

  QWidget* previous = home_value_;
  // Chains the fields from top to bottom. The chain's ends are what first_in_tab_order and
  // last_in_tab_order return, so a field added at either end must be returned there too.
  for (QWidget* next : std::initializer_list<QWidget*>{property_tax_, insurance_, service_charge_,
                                                       mortgage_insurance_, ends_at_}) {
    setTabOrder(previous, next);
    previous = next;
  }
}

QLineEdit* HomeCostsEditor::MakeField(const char* name, const QString& accessible_name, const QString& hint) {
  auto* field = new QLineEdit(this);
  field->setObjectName(QLatin1String(name));
  field->setAccessibleName(accessible_name);
  // Not setToolTip: MarkFieldFault puts back the hint stored here once a fault is gone.
  SetFieldHint(*field, hint);
  // textChanged, not textEdited: a paste or a screen reader's edit counts as typing.
  connect(field, &QLineEdit::textChanged, this, &HomeCostsEditor::Edited);
  return field;
}

// The texts are given in the order of HomeCostTexts' members. With nothing chosen the index is -1,
// which is raised to 0 and so gives the blank text.
HomeCostTexts HomeCostsEditor::Texts() const {
  return {Utf8(*home_value_),     Utf8(*property_tax_),       Utf8(*insurance_),
          Utf8(*service_charge_), Utf8(*mortgage_insurance_), kEnds[std::max(0, ends_at_->currentIndex())]};
}

// Returns null for the end of the mortgage insurance, which is a combo box and has no line edit,
// so a caller must be ready for it.
QLineEdit* HomeCostsEditor::Field(HomeCostField field) const {
  switch (field) {
    case HomeCostField::kHomeValue: return home_value_;
    case HomeCostField::kPropertyTax: return property_tax_;
    case HomeCostField::kInsurance: return insurance_;
    case HomeCostField::kServiceCharge: return service_charge_;
    case HomeCostField::kMortgageInsurance: return mortgage_insurance_;
    case HomeCostField::kMortgageInsuranceEnd: break;  // a choice, never at fault
  }
  return nullptr;
}

QSize HomeCostsEditor::sizeHint() const {
  const int width = QGroupBox::sizeHint().width();
  // Where no wrapped label is showing, heightForWidth can be -1; the larger of the two then leaves
  // the group box's own height.
  return {width, std::max(QGroupBox::sizeHint().height(), heightForWidth(width))};
}

QSize HomeCostsEditor::minimumSizeHint() const {
  // Narrower than its hint, a note would need more lines than the row gives it.
  return sizeHint();
}

QWidget* HomeCostsEditor::first_in_tab_order() const { return home_value_; }

QWidget* HomeCostsEditor::last_in_tab_order() const { return ends_at_; }

void HomeCostsEditor::ShowFaults(const std::vector<HomeCostFault>& faults, const QString& consequence) {
  QStringList lines;
  // Goes through the fields, not the faults, so that a mended field loses its mark and the lines
  // follow the order on the screen. Where two faults name one field, the later message is the one
  // shown.
  for (QLineEdit* field : {home_value_, property_tax_, insurance_, service_charge_, mortgage_insurance_}) {
    QString message;
    for (const HomeCostFault& fault : faults)
      if (Field(fault.field) == field) message = QString::fromStdString(fault.message);
    MarkFieldFault(*field, message);
    // Sent for unmarked fields too, with an empty message, on each call.
    emit FieldMarked(field, message);
    if (!message.isEmpty()) lines.append(message);
  }
  // Without a message the consequence is not shown either.
  if (lines.isEmpty()) {
    message_->hide();
    message_->clear();
    return;
  }
  lines.append(consequence);
  message_->setText(lines.join(QLatin1Char('\n')));
  message_->show();
}

// A null pointer empties and hides both labels, which then take no room in the grid.
void HomeCostsEditor::ShowFigures(const HomeCostPresentation* shown) {
  QStringList figures;
  if (shown != nullptr)
    for (const SummaryFigureLine& line : shown->HomeFigures()) {
      // Compared with the label as HomeFigures gives it, so the two must stay the same to the
      // letter, or the value is listed again under its own field.
      if (line.label == "Home value") continue;  // typed above
      figures.append(QString::fromStdString(line.label + ": " + FigureText(line.figure, shown->locale())));
    }
  figures_->setText(figures.join(QLatin1Char('\n')));
  figures_->setVisible(!figures.isEmpty());
  const QString note = shown == nullptr ? QString() : QString::fromStdString(shown->MortgageInsuranceNote());
  note_->setText(note);
  note_->setVisible(!note.isEmpty());
}

}  // namespace veltrane::ui
