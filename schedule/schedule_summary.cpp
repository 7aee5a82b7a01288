#include "schedule/schedule_summary.h"

#include <algorithm>

#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariant>

#include "accessibility/accessible_roles.h"
#include "accessibility/arrow_key_lines.h"
#include "schedule/focusable_text_label.h"

namespace veltrane::ui {
namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The heading of the column a value stands in, for its description.
constexpr char kColumnProperty[] = "veltraneSummaryColumn";

}  // namespace

ScheduleSummary::ScheduleSummary(QWidget* parent)
    : QWidget(parent), grid_(new QGridLayout), lines_(new ArrowKeyLines(*this)) {
  setObjectName(QStringLiteral("summary"));
  InstallAccessibleRoles();
  SetAccessibleRole(*this, AccessibleRole::kGrouping);
  setAccessibleName(tr("Summary"));
  // The caption read, in the highlight's colours; no frame, which would move the lines.
  setStyleSheet(
      QStringLiteral("QLabel:focus { background: palette(highlight); color: palette(highlighted-text); }"));
  // The lines at the top of the room kept for them, however few they are.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(grid_);
  layout->addStretch(1);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(18);
  grid_->setColumnStretch(3, 1);
}

QSize ScheduleSummary::sizeHint() const {
  // The terms' four lines and the two of a payment lowered, the headings,
  // the four compared and the three saved.
  constexpr int kMostLines = 4 + 2 + 1 + 4 + 3;
  const int line = fontMetrics().lineSpacing() + std::max(0, grid_->verticalSpacing());
  return QWidget::sizeHint().expandedTo(QSize(0, kMostLines * line));
}

void ScheduleSummary::PlaceInTabOrder(QWidget& before, QWidget& after) {
  lines_->PlaceInTabOrder(before, after);
}

QString ScheduleSummary::NotCurrentText() { return tr("Computed for the last plan that could be read."); }

QLabel* ScheduleSummary::AddLabel(const QString& text, int row, int column, Qt::Alignment alignment,
                                  int columns, bool read) {
  QLabel* label = nullptr;
  if (read) {
    auto* line = new FocusableTextLabel(this, text);
    // The summary's style sheet fills a focused line with the highlight.
    line->SetHighlightedWhenFocused(true);
    label = line;
  } else {
    label = new QLabel(text, this);
  }
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment | Qt::AlignVCenter);
  grid_->addWidget(label, row, column, 1, columns);
  return label;
}

void ScheduleSummary::AddLine(const Line& line) {
  const int row = grid_->rowCount();
  QLabel* caption_label = AddLabel(line.caption, row, 0, Qt::AlignLeft);
  // Every value at the same edge, whichever way its text runs: a money text
  // of a right-to-left locale would otherwise take the other edge.
  const Qt::Alignment edge = QStyle::visualAlignment(layoutDirection(), Qt::AlignRight) | Qt::AlignAbsolute;
  std::vector<QLabel*>& labels = value_labels_.emplace_back();
  const std::size_t count = line.values.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A value of its own ends where the value with extras does. The last
    // is the line's, which takes the focus.
    QLabel* value =
        AddLabel(line.values[i], row, static_cast<int>(i) + 1, edge, count == 1 ? 2 : 1, i + 1 == count);
    value->setObjectName(QStringLiteral("summaryValue"));
    labels.push_back(value);
    // Screen readers read a value as its text, labelled by the caption
    // ("Total interest, $57,386.79"); of two, the one with extras is the
    // caption's, and each says which it is.
    if (count == 1 || i == 1) caption_label->setBuddy(value);
    if (count == 2) {
      value->setProperty(kColumnProperty, Text(i == 0 ? kWithoutExtrasHeading : kWithExtrasHeading));
      value->setAccessibleDescription(value->property(kColumnProperty).toString());
    }
    if (line.planned && (count == 1 || i == 1)) planned_values_.push_back(value);
  }
}

std::vector<ScheduleSummary::Line> ScheduleSummary::LinesOf(const PlanPresentation& presentation,
                                                            const HomeCostPresentation* home_costs) {
  const Locale& locale = presentation.locale();
  const auto text = [&locale](const SummaryFigure& figure) {
    return QString::fromStdString(FigureText(figure, locale));
  };
  std::vector<Line> lines;
  const SchedulePresentation& schedule = presentation.with_extras();
  for (const SummaryFigureLine& line : schedule.TermsFigures())
    lines.push_back({QString::fromStdString(line.label), {text(line.figure)}, false});
  const auto add_home_costs = [&] {
    if (home_costs == nullptr) return;
    for (const auto& figures : {home_costs->MonthlyFigures(), home_costs->TotalFigures()})
      for (const SummaryFigureLine& line : figures)
        lines.push_back({QString::fromStdString(line.label), {text(line.figure)}, true});
  };
  if (!presentation.has_extras()) {
    for (const SummaryFigureLine& line : schedule.OutcomeFigures())
      lines.push_back({QString::fromStdString(line.label), {text(line.figure)}, true});
    for (const SummaryFigureLine& line : presentation.AgainstMonthly())
      lines.push_back({QString::fromStdString(line.label), {text(line.figure)}, true});
    add_home_costs();
    return lines;
  }
  for (const SummaryFigureLine& line : presentation.PaymentChanges())
    lines.push_back({QString::fromStdString(line.label), {text(line.figure)}, true});
  for (const ComparisonLine& line : presentation.Comparison())
    lines.push_back({QString::fromStdString(line.label), {text(line.without), text(line.with)}, true});
  for (const SummaryFigureLine& line : presentation.Savings())
    lines.push_back({QString::fromStdString(line.label), {text(line.figure)}, true});
  for (const SummaryFigureLine& line : presentation.AgainstMonthly())
    lines.push_back({QString::fromStdString(line.label), {text(line.figure)}, true});
  add_home_costs();
  return lines;
}

void ScheduleSummary::Show(const PlanPresentation& presentation, const HomeCostPresentation* home_costs) {
  const std::vector<Line> lines = LinesOf(presentation, home_costs);
  const bool compared = presentation.has_extras();
  // The same lines with other figures, as each edit of a plan gives: the
  // labels keep their places and take the new texts.
  bool same = compared == compared_ && lines.size() == captions_.size();
  for (std::size_t i = 0; same && i < lines.size(); ++i)
    same = lines[i].caption == captions_[i] && lines[i].values.size() == value_labels_[i].size();
  if (same) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      for (std::size_t k = 0; k < lines[i].values.size(); ++k)
        if (value_labels_[i][k]->text() != lines[i].values[k])
          value_labels_[i][k]->setText(lines[i].values[k]);
    NameReadValues();
    return;
  }

  while (QLayoutItem* item = grid_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  planned_values_.clear();
  value_labels_.clear();
  captions_.clear();
  compared_ = compared;
  const std::size_t terms =
      presentation.with_extras().TermsFigures().size() + presentation.PaymentChanges().size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (compared && i == terms) {
      // Over the two columns compared, their headings.
      const int heading_row = grid_->rowCount();
      for (auto [column, heading] : {std::pair{1, kWithoutExtrasHeading}, std::pair{2, kWithExtrasHeading}}) {
        QLabel* label =
            AddLabel(Text(heading), heading_row, column,
                     QStyle::visualAlignment(layoutDirection(), Qt::AlignRight) | Qt::AlignAbsolute);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
      }
    }
    AddLine(lines[i]);
    captions_.push_back(lines[i].caption);
  }
  // Each line read at its value (of two, the one with extras), which its caption labels.
  std::vector<QWidget*> read;
  for (const std::vector<QLabel*>& values : value_labels_) read.push_back(values.back());
  lines_->SetLines(read);
  const bool current = current_;
  current_ = true;
  NameReadValues();
  MarkCurrent(current);
}

void ScheduleSummary::NameReadValues() {
  for (const std::vector<QLabel*>& values : value_labels_) {
    QLabel* read = values.back();
    // Of one value, its text, which Qt reads where the name is empty.
    QString name;
    if (values.size() == 2)
      name = tr("%1 %2, %3 %4")
                 .arg(Text(kWithoutExtrasHeading), values[0]->text(), Text(kWithExtrasHeading).toLower(),
                      values[1]->text());
    // Orca speaks a line's caption and name, never its description: a
    // figure out of date says so in its name, while it is.
    const bool planned =
        std::find(planned_values_.begin(), planned_values_.end(), read) != planned_values_.end();
    if (!current_ && planned) name = tr("%1. %2").arg(name.isEmpty() ? read->text() : name, NotCurrentText());
    if (read->accessibleName() != name) read->setAccessibleName(name);
  }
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
    if (!current)
      description = description.isEmpty() ? NotCurrentText() : description + ". " + NotCurrentText();
    value->setAccessibleDescription(description);
  }
  NameReadValues();
}

}  // namespace veltrane::ui
