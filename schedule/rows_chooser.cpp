#include "schedule/rows_chooser.h"

#include <algorithm>

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace veltrane::ui {
namespace {

// The choices' order in the combo box.
enum Choice { kEachPayment, kEachCalendarYear, kEachLoanYear };

}  // namespace

RowsChooser::RowsChooser(QWidget* parent) : QWidget(parent) {
  choice_ = new QComboBox(this);
  choice_->setObjectName(QStringLiteral("rowsShown"));
  choice_->addItem(tr("Each payment"));
  choice_->addItem(tr("Each calendar year"));
  choice_->addItem(tr("Each loan year"));
  choice_->setAccessibleName(tr("Show"));
  choice_->setAccessibleDescription(tr("What each row of the schedule's table is"));
  auto* caption = new QLabel(tr("Sho&w:"), this);
  caption->setBuddy(choice_);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(caption);
  layout->addWidget(choice_);
  connect(choice_, &QComboBox::currentIndexChanged, this, &RowsChooser::Chosen);
  FitChoices();
}

void RowsChooser::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitChoices();
  QWidget::changeEvent(event);
}

void RowsChooser::FitChoices() {
  // The style's own width for the choices can leave the longest a pixel or
  // two short of its text field at a large font ("Each calendar yea" at 192
  // DPI): the width is the text's, the field's frame and arrow, and the
  // pixel a side the label is drawn in from the field.
  int widest = 0;
  for (int i = 0; i < choice_->count(); ++i)
    widest = std::max(widest, choice_->fontMetrics().horizontalAdvance(choice_->itemText(i)));
  QStyleOptionComboBox option;
  option.initFrom(choice_);
  option.editable = false;
  option.rect.setWidth(10 * widest);
  const QRect field =
      choice_->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, choice_);
  choice_->setMinimumWidth(widest + 2 + option.rect.width() - field.width());
}

std::optional<YearGrouping> RowsChooser::grouping() const {
  switch (choice_->currentIndex()) {
    case kEachCalendarYear: return YearGrouping::kCalendarYear;
    case kEachLoanYear: return YearGrouping::kLoanYear;
    default: return std::nullopt;
  }
}

QString RowsChooser::TableName() const {
  switch (choice_->currentIndex()) {
    case kEachCalendarYear: return tr("Payment schedule, a row a calendar year");
    case kEachLoanYear: return tr("Payment schedule, a row a loan year");
    default: return tr("Payment schedule, a row a month");
  }
}

QWidget* RowsChooser::field() const { return choice_; }

}  // namespace veltrane::ui
