#include "schedule/offer_column.h"

#include <string>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QWidget>

#include "accessibility/stale_mark_colour.h"
#include "calc/number_text.h"
#include "calc/payment.h"
#include "schedule/rate_entry.h"

namespace veltrane::ui {
namespace {

// The entries' width: room for a 30-year loan of millions with its decimals.
constexpr int kEntryWidth = 150;

// A caption inside a sentence: "Total paid" -> "total paid"; "APR" stays.
QString InSentence(const QString& caption) {
  if (caption.size() < 2 || !caption[1].isLower()) return caption;
  return caption.front().toLower() + caption.mid(1);
}

// Where the core blames an entry of the offer, that entry.
bool EntryOf(Entry at_fault, OfferEntry& entry) {
  switch (at_fault) {
    case Entry::kLoanAmount: entry = OfferEntry::kAmount; return true;
    case Entry::kAnnualRate: entry = OfferEntry::kRate; return true;
    case Entry::kNumberOfYears: entry = OfferEntry::kYears; return true;
    case Entry::kUpfrontFee: entry = OfferEntry::kUpfrontFee; return true;
    case Entry::kMonthlyFee: entry = OfferEntry::kMonthlyFee; return true;
    case Entry::kMonthlyPayment:
    case Entry::kFirstPaymentDate:  // a plan's fields, which offers have not
    case Entry::kMonthlyExtra:
    case Entry::kMonthlyExtraStart:
    case Entry::kYearlyExtra:
    case Entry::kYearlyExtraStart:
    case Entry::kOneOffExtra:
    case Entry::kOneOffExtraPayment:
    case Entry::kGivenPayment:
    case Entry::kHomeValue:  // the schedule window's home costs
    case Entry::kPropertyTax:
    case Entry::kHomeInsurance:
    case Entry::kServiceCharge:
    case Entry::kMortgageInsurance:
    case Entry::kMortgageInsuranceEnd:
    case Entry::kYearsKept:  // the comparison's, not a column's
    case Entry::kNone: return false;
  }
  return false;
}

}  // namespace

void MarkFault(QLineEdit& entry, const QString& message) {
  if (entry.accessibleDescription() == message) return;
  entry.setAccessibleDescription(message);
  entry.setToolTip(message);
  if (message.isEmpty()) {
    entry.setStyleSheet(QString());
    return;
  }
  // Lighter on a dark palette, so that it stands out from either.
  const bool dark = entry.palette().color(QPalette::Base).lightness() < 128;
  entry.setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid %1; border-radius: 3px; padding: 1px; }")
                          .arg(dark ? QStringLiteral("#ff7b72") : QStringLiteral("#c62828")));
}

namespace {

// A figure's caption, the label of its row, which screen readers read it by.
constexpr char kCaptionProperty[] = "veltraneFigureCaption";

// A figure of the comparison as a screen reader reads it: named by its offer
// and value ("Offer B, 6.218%"), which the column sets, labelled by its row's
// caption ("APR") and described by its offer ("Offer B"). Orca speaks a
// label's caption and name, never its description, so the offer is in the
// name. Qt's own label would be labelled by a buddy, but a label is the
// caption of one buddy only, and here one caption labels a figure of each
// offer.
class FigureAccessible final : public QAccessibleWidget {
 public:
  explicit FigureAccessible(QLabel* figure) : QAccessibleWidget(figure, QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(kind);
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found = QAccessibleWidget::relations(match);
    auto* caption = qobject_cast<QWidget*>(widget()->property(kCaptionProperty).value<QObject*>());
    if ((match & QAccessible::Label) && caption != nullptr)
      found.append({QAccessible::queryAccessibleInterface(caption), QAccessible::Label});
    return found;
  }
};

// A row's caption, the label of each offer's figure in that row: the figures
// its siblings that name it as their caption.
constexpr char kCaptionOfFiguresProperty[] = "veltraneCaptionOfFigures";

class CaptionAccessible final : public QAccessibleWidget {
 public:
  explicit CaptionAccessible(QLabel* caption) : QAccessibleWidget(caption, QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(kind);
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found = QAccessibleWidget::relations(match);
    if (!(match & QAccessible::Labelled) || widget()->parentWidget() == nullptr) return found;
    for (QLabel* figure : widget()->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (figure->property(kCaptionProperty).value<QObject*>() == widget() && figure->isVisible())
        found.append({QAccessible::queryAccessibleInterface(figure), QAccessible::Labelled});
    return found;
  }
};

// Qt asks for a label's interface once, when a screen reader first wants it:
// the figures and captions are marked as such before anything is asked of them.
QAccessibleInterface* FigureFactory(const QString& /*class_name*/, QObject* object) {
  auto* label = qobject_cast<QLabel*>(object);
  if (label == nullptr) return nullptr;
  if (label->property(kCaptionProperty).isValid()) return new FigureAccessible(label);
  if (label->property(kCaptionOfFiguresProperty).isValid()) return new CaptionAccessible(label);
  return nullptr;
}

// The figures' palette with its text in the not-current colour.
QPalette NotCurrentPalette(QPalette palette) {
  const QColor faded = StaleMarkColour(palette);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::WindowText, faded);
  return palette;
}

}  // namespace

OfferColumn::OfferColumn(const Locale& locale, std::size_t place, QWidget& parent)
    : QObject(&parent), locale_(locale), place_(place) {
  heading_ = new QWidget(&parent);
  name_ = new QLabel(heading_);
  name_->setTextFormat(Qt::PlainText);
  QFont bold = name_->font();
  bold.setBold(true);
  name_->setFont(bold);
  remove_ = new QPushButton(tr("Remove"), heading_);
  remove_->setAutoDefault(false);
  auto* heading_layout = new QHBoxLayout(heading_);
  heading_layout->setContentsMargins(0, 0, 0, 0);
  heading_layout->addWidget(name_);
  heading_layout->addStretch(1);
  heading_layout->addWidget(remove_);
  connect(remove_, &QPushButton::clicked, this, &OfferColumn::RemoveAsked);

  for (std::size_t i = 0; i < kOfferEntryCount; ++i) {
    QLineEdit*& entry = entries_[i];
    // The rate's entry shows how its text was read, as the main window's does.
    entry = static_cast<OfferEntry>(i) == OfferEntry::kRate ? new RateEntry(&parent) : new QLineEdit(&parent);
    entry->setMinimumWidth(kEntryWidth);
    // textChanged, not textEdited: a paste or a screen reader that sets the
    // text edits the offer as much as typing does.
    connect(entry, &QLineEdit::textChanged, this, &OfferColumn::Compute);
  }

  frequency_ = new QComboBox(&parent);
  for (const Frequency frequency : kFrequencies) {
    const std::string_view label = FrequencyLabel(frequency);
    frequency_->addItem(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())));
  }
  frequency_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  frequency_->setMinimumContentsLength(8);
  connect(frequency_, &QComboBox::currentIndexChanged, this, &OfferColumn::Compute);

  message_ = new QLabel(&parent);
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  message_->hide();

  // Qt keeps each factory once, however often it is installed.
  QAccessible::installFactory(&FigureFactory);
  for (QLabel*& figure : figures_) {
    figure = new QLabel(&parent);
    figure->setProperty(kCaptionProperty, QVariant::fromValue<QObject*>(nullptr));
    figure->setTextFormat(Qt::PlainText);
    // A Tab stop, framed while it has the focus, so that the keyboard reads
    // the comparison figure by figure.
    figure->setFocusPolicy(Qt::TabFocus);
    figure->setStyleSheet(
        QStringLiteral("QLabel { border: 2px solid transparent; } "
                       "QLabel:focus { border-color: palette(highlight); }"));
    // Every figure at the same edge, whichever way its text runs: a money
    // text of a right-to-left locale would otherwise take the other edge.
    figure->setAlignment(QStyle::visualAlignment(parent.layoutDirection(), Qt::AlignRight) |
                         Qt::AlignAbsolute | Qt::AlignVCenter);
  }

  // The cheapest offer's mark: a word in the palette's highlight colours.
  cheapest_ = new QLabel(tr("Cheapest"), &parent);
  cheapest_->setAlignment(Qt::AlignCenter);
  cheapest_->setAutoFillBackground(true);
  cheapest_->setForegroundRole(QPalette::HighlightedText);
  cheapest_->setBackgroundRole(QPalette::Highlight);
  cheapest_->setFont(bold);
  cheapest_->hide();

  // Shown now rather than when the layout gets round to it, so that a
  // column added to the open window can take the focus at once.
  heading_->show();
  for (QWidget* entry : entries_) entry->show();
  for (std::size_t i = 0; i < figures_.size(); ++i)
    figures_[i]->setVisible(OfferFigureShown(kOfferFigures[i], months_kept_));
  SetPlace(place);
}

OfferColumn::~OfferColumn() {
  delete heading_;
  for (QWidget* entry : entries_) delete entry;
  delete message_;
  for (QWidget* figure : figures_) delete figure;
  delete cheapest_;
}

QString OfferColumn::EntryCaption(OfferEntry entry) {
  switch (entry) {
    case OfferEntry::kAmount: return tr("Loan amount");
    case OfferEntry::kRate: return tr("Annual rate");
    case OfferEntry::kYears: return tr("Number of years");
    case OfferEntry::kUpfrontFee: return tr("Upfront fee");
    case OfferEntry::kMonthlyFee: return tr("Monthly fee");
  }
  return {};
}

QString OfferColumn::Name() const { return QString::fromStdString(OfferName(place_)); }

void OfferColumn::SetPlace(std::size_t place) {
  place_ = place;
  const QString name = Name();
  setObjectName(name);
  name_->setText(name);
  message_->setObjectName(name + QStringLiteral(" message"));
  remove_->setAccessibleName(tr("Remove %1").arg(InSentence(name)));
  for (std::size_t i = 0; i < kOfferEntryCount; ++i)
    entries_[i]->setAccessibleName(name + QLatin1Char(' ') +
                                   InSentence(EntryCaption(static_cast<OfferEntry>(i))));
  frequency_->setAccessibleName(tr("%1, how often it is paid").arg(name));
  frequency_->setObjectName(name + QStringLiteral(" frequency"));
  NameFigures();
  cheapest_->setAccessibleName(tr("%1 costs the least").arg(name));
}

void OfferColumn::NameFigures() {
  // Screen readers read a figure by its value and caption; the object name
  // says which it is to whoever looks for it: "Offer B total paid".
  const QString name = Name();
  for (std::size_t i = 0; i < figures_.size(); ++i)
    figures_[i]->setObjectName(
        name + QLatin1Char(' ') +
        InSentence(QString::fromStdString(OfferFigureCaption(kOfferFigures[i], months_kept_, locale_))));
  MarkFiguresCurrent(current_);
}

void MarkFigureCaption(QLabel& caption) {
  QAccessible::installFactory(&FigureFactory);
  caption.setProperty(kCaptionOfFiguresProperty, true);
}

void OfferColumn::LabelFigures(const std::array<QLabel*, kOfferFigures.size()>& captions) {
  for (std::size_t i = 0; i < figures_.size(); ++i)
    figures_[i]->setProperty(kCaptionProperty, QVariant::fromValue<QObject*>(captions[i]));
}

void OfferColumn::ShowMonthsKept(std::int32_t months) {
  if (months == months_kept_) return;
  months_kept_ = months;
  for (std::size_t i = 0; i < figures_.size(); ++i)
    figures_[i]->setVisible(OfferFigureShown(kOfferFigures[i], months_kept_));
  NameFigures();
  if (offer_ != nullptr) ShowFigures();
  MarkFiguresCurrent(current_);
}

void OfferColumn::PlaceIn(QGridLayout& grid, int column, int message_row) {
  int row = 0;
  const auto place = [&grid, &row, column](QWidget* widget) {
    grid.removeWidget(widget);  // from where it was, if anywhere
    grid.addWidget(widget, row++, column);
  };
  place(heading_);
  for (QLineEdit* entry : entries_) place(entry);
  place(frequency_);
  for (QLabel* figure : figures_) place(figure);
  place(cheapest_);
  grid.removeWidget(message_);
  grid.addWidget(message_, message_row, 0, 1, -1);
}

void OfferColumn::SetEntries(const OfferEntryTexts& texts) {
  for (std::size_t i = 0; i < kOfferEntryCount; ++i) {
    const QSignalBlocker quiet(entries_[i]);
    entries_[i]->setText(texts[i]);
  }
  Compute();
}

OfferEntryTexts OfferColumn::entries() const {
  OfferEntryTexts texts;
  for (std::size_t i = 0; i < kOfferEntryCount; ++i) texts[i] = entries_[i]->text();
  return texts;
}

QWidget* OfferColumn::first_in_tab_order() const { return entries_.front(); }

QWidget* OfferColumn::last_in_tab_order() const { return remove_; }

void OfferColumn::ShowRemoveButton(bool shown) { remove_->setVisible(shown); }

void OfferColumn::MarkCheapest(bool cheapest) { cheapest_->setVisible(cheapest); }

void OfferColumn::Compute() {
  std::array<std::string, kOfferEntryCount> texts;
  for (std::size_t i = 0; i < kOfferEntryCount; ++i) texts[i] = entries_[i]->text().toStdString();
  try {
    OfferTerms terms = ReadOfferTerms(texts[0], texts[1], texts[2], texts[3], texts[4], locale_);
    const int chosen = frequency_->currentIndex();
    terms.frequency = chosen < 0 ? Frequency::kMonthly : kFrequencies[static_cast<std::size_t>(chosen)];
    offer_ = std::make_unique<const Offer>(ComputeOffer(terms, locale_));
    current_ = true;
    MarkEntry(Entry::kNone, QString());
    ShowFigures();
  } catch (const CalculationError& error) {
    current_ = false;
    MarkEntry(error.entry(), QString::fromUtf8(error.what()));
  }
  ShowRateReading(texts[static_cast<std::size_t>(OfferEntry::kRate)]);
  MarkFiguresCurrent(current_);
  emit Computed();
}

void OfferColumn::ShowRateReading(const std::string& text) {
  auto& rate = static_cast<RateEntry&>(*entry(OfferEntry::kRate));
  // Where the rate itself is at fault, its message is what it tells.
  if (!rate.toolTip().isEmpty()) {
    rate.ForgetReading();
    return;
  }
  // Whatever the other entries hold, the rate tells how it reads.
  try {
    const RateAsRead read = ReadRateAsTyped(text, locale_);
    rate.ShowReading(AnnualRateAsFraction(read.value, read.decimal), locale_);
  } catch (const CalculationError&) {
    rate.ForgetReading();
  }
}

void OfferColumn::ShowFigures() {
  const OfferPresentation presentation(*offer_, locale_);
  for (std::size_t i = 0; i < figures_.size(); ++i)
    figures_[i]->setText(QString::fromStdString(presentation.Text(kOfferFigures[i], months_kept_)));
  NameFigureValues();
}

void OfferColumn::MarkEntry(Entry at_fault, const QString& message) {
  OfferEntry marked{};
  const bool blamed = EntryOf(at_fault, marked);
  for (std::size_t i = 0; i < kOfferEntryCount; ++i) {
    const QString fault = blamed && static_cast<std::size_t>(marked) == i ? message : QString();
    MarkFault(*entries_[i], fault);
    emit EntryMarked(entries_[i], fault);
  }
  if (message.isEmpty()) {
    message_->hide();
    return;
  }
  QString shown = tr("%1: %2").arg(Name(), message);
  if (offer_ != nullptr) shown += QLatin1Char(' ') + tr("Its figures above are for its previous entries.");
  message_->setText(shown);
  message_->show();
}

void OfferColumn::NameFigureValues() {
  // Each figure is read after its caption (FigureAccessible) by its offer and
  // value, "Offer B, 6.218%", and, where the offer's entries are at fault, as
  // computed for the previous ones; it is described by its offer.
  const QString name = Name();
  for (QLabel* figure : figures_) {
    QString spoken = name;
    if (!figure->text().isEmpty()) spoken = tr("%1, %2").arg(name, figure->text());
    if (figures_marked_) spoken = tr("%1, computed for its previous entries").arg(spoken);
    if (figure->accessibleName() != spoken) figure->setAccessibleName(spoken);
    if (figure->accessibleDescription() != name) figure->setAccessibleDescription(name);
  }
}

void OfferColumn::MarkFiguresCurrent(bool current) {
  const bool marked = !current && offer_ != nullptr;
  const bool changed = marked != figures_marked_;
  figures_marked_ = marked;
  NameFigureValues();
  if (!changed) return;
  for (QLabel* figure : figures_) {
    // Struck through, so that colour is not the only sign.
    QFont font = figure->font();
    font.setStrikeOut(marked);
    figure->setFont(font);
    if (!marked) {
      figure->setPalette(QPalette());  // back to the colours the window gives it
      continue;
    }
    figure->setPalette(NotCurrentPalette(figure->palette()));
  }
}

}  // namespace veltrane::ui
