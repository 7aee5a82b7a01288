#include "schedule/rows_chooser.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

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
