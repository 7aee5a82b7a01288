#include "schedule/schedule_summary.h"

#include <algorithm>

#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QVariant>

namespace veltrane::ui {
namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The heading of the column a value stands in, for its description.
constexpr char kColumnProperty[] = "veltraneSummaryColumn";

}  // namespace

ScheduleSummary::ScheduleSummary(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)) {
  setObjectName(QStringLiteral("summary"));
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(18);
  grid_->setColumnStretch(3, 1);
}

QSize ScheduleSummary::sizeHint() const {
  // The terms' four lines, the headings, the four compared and the three saved.
  constexpr int kMostLines = 4 + 1 + 4 + 3;
  const int line = fontMetrics().lineSpacing() + std::max(0, grid_->verticalSpacing());
  return QWidget::sizeHint().expandedTo(QSize(0, kMostLines * line));
}

QString ScheduleSummary::NotCurrentText() {
  return tr("Computed for the last plan that could be read.");
}

QLabel* ScheduleSummary::AddLabel(const QString& text, int row, int column, Qt::Alignment alignment, int columns) {
  auto* label = new QLabel(text, this);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment | Qt::AlignVCenter);
  grid_->addWidget(label, row, column, 1, columns);
  return label;
}

void ScheduleSummary::AddLine(const QString& caption, const std::vector<QString>& values, bool planned) {
  const int row = grid_->rowCount();
  QLabel* caption_label = AddLabel(caption, row, 0, Qt::AlignLeft);
  // Every value at the same edge, whichever way its text runs: a money text
  // of a right-to-left locale would otherwise take the other edge.
  const Qt::Alignment edge = QStyle::visualAlignment(layoutDirection(), Qt::AlignRight) | Qt::AlignAbsolute;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // A value of its own ends where the value with extras does.
    QLabel* value = AddLabel(values[i], row, static_cast<int>(i) + 1, edge, values.size() == 1 ? 2 : 1);
    // Screen readers read a value as its text, labelled by the caption
    // ("Total interest, $57,386.79"); of two, the one with extras is the
    // caption's, and each says which it is.
    if (values.size() == 1 || i == 1) caption_label->setBuddy(value);
    if (values.size() == 2) {
      value->setProperty(kColumnProperty, Text(i == 0 ? kWithoutExtrasHeading : kWithExtrasHeading));
      value->setAccessibleDescription(value->property(kColumnProperty).toString());
    }
    if (planned && (values.size() == 1 || i == 1)) planned_values_.push_back(value);
  }
}

void ScheduleSummary::Show(const PlanPresentation& presentation) {
  while (QLayoutItem* item = grid_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  planned_values_.clear();
  const Locale& locale = presentation.locale();
  const SchedulePresentation& schedule = presentation.with_extras();
  for (const SummaryFigureLine& line : schedule.TermsFigures())
    AddLine(QString::fromStdString(line.label), {QString::fromStdString(FigureText(line.figure, locale))}, false);
  if (!presentation.has_extras()) {
    for (const SummaryFigureLine& line : schedule.OutcomeFigures())
      AddLine(QString::fromStdString(line.label), {QString::fromStdString(FigureText(line.figure, locale))}, true);
  } else {
    const int heading_row = grid_->rowCount();
    for (auto [column, heading] : {std::pair{1, kWithoutExtrasHeading}, std::pair{2, kWithExtrasHeading}}) {
      QLabel* label = AddLabel(Text(heading), heading_row, column,
                               QStyle::visualAlignment(layoutDirection(), Qt::AlignRight) | Qt::AlignAbsolute);
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
    }
    for (const ComparisonLine& line : presentation.Comparison())
      AddLine(QString::fromStdString(line.label),
              {QString::fromStdString(FigureText(line.without, locale)),
               QString::fromStdString(FigureText(line.with, locale))},
              true);
    for (const SummaryFigureLine& line : presentation.Savings())
      AddLine(QString::fromStdString(line.label), {QString::fromStdString(FigureText(line.figure, locale))}, true);
  }
  const bool current = current_;
  current_ = true;
  MarkCurrent(current);
}

void ScheduleSummary::MarkCurrent(bool current) {
  if (current == current_) return;
  current_ = current;
  QPalette palette = this->palette();
  if (!current) {
    const QColor disabled = palette.color(QPalette::Disabled, QPalette::WindowText);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      palette.setColor(group, QPalette::WindowText, disabled);
  }
  for (QLabel* value : planned_values_) {
    value->setPalette(current ? QPalette() : palette);
    // The column a value is in stays told; its being out of date is added.
    QString description = value->property(kColumnProperty).toString();
    if (!current) description = description.isEmpty() ? NotCurrentText() : description + ". " + NotCurrentText();
    value->setAccessibleDescription(description);
  }
}

}  // namespace veltrane::ui
