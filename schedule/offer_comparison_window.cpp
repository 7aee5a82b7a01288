#include "schedule/offer_comparison_window.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "accessibility/field_fault_speech.h"
#include "accessibility/screen_reader_announcer.h"
#include "calc/error.h"
#include "calc/offer_comparison.h"
#include "calc/offer_presentation.h"
#include "schedule/offer_cost_chart.h"
#include "schedule/schedule_chart_view.h"

namespace veltrane::ui {
namespace {

// How long typing pauses before the verdict is spoken, as the plan's savings are.
constexpr int kAnnounceAfterMs = 700;

QLabel* MakeCaption(const QString& text, QWidget* parent) {
  auto* caption = new QLabel(text, parent);
  caption->setTextFormat(Qt::PlainText);
  return caption;
}

// A frame in the palette's highlight colour around `widget` while it has the
// focus, kept (transparent) when it has not, so that nothing moves.
void FrameWhenFocused(QWidget& widget) {
  widget.setStyleSheet(QStringLiteral("#%1 { border: 2px solid transparent; } "
                                      "#%1:focus { border-color: palette(highlight); }")
                           .arg(widget.objectName()));
}

// A sentence a keyboard user can reach with Tab, select and copy, so that a
// screen reader reads it where the focus is.
QLabel* MakeSentences(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  label->setFocusPolicy(Qt::TabFocus);
  FrameWhenFocused(*label);
  return label;
}

}  // namespace

OfferComparisonWindow::OfferComparisonWindow(Locale locale, const QString& amount, const QString& rate,
                                             const QString& years, QWidget* parent)
    : QMainWindow(parent), locale_(std::move(locale)) {
  setObjectName(QStringLiteral("OfferComparisonWindow"));
  // A main window, so that screen readers take it for a frame named by its title.
  setWindowTitle(tr("Compare Offers – Veltrane"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* contents = new QWidget(this);
  setCentralWidget(contents);

  offers_ = new QWidget(contents);
  grid_ = new QGridLayout(offers_);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(16);
  // The rows' captions, once for every column.
  for (std::size_t i = 0; i < kOfferEntryCount; ++i)
    grid_->addWidget(MakeCaption(OfferColumn::EntryCaption(static_cast<OfferEntry>(i)), offers_),
                     OfferColumn::kFirstEntryRow + static_cast<int>(i), 0);
  grid_->addWidget(MakeCaption(tr("Paid"), offers_), OfferColumn::kFrequencyRow, 0);
  for (std::size_t i = 0; i < kOfferFigures.size(); ++i) {
    QLabel* caption = MakeCaption(QString(), offers_);
    caption->setObjectName(QStringLiteral("figureCaption%1").arg(i));
    MarkFigureCaption(*caption);
    grid_->addWidget(caption, OfferColumn::kFirstFigureRow + static_cast<int>(i), 0);
  }

  // How long the loan is kept: the entry between its caption and its unit.
  auto* keep_caption = MakeCaption(tr("&Keep the loan for"), contents);
  keep_ = new QLineEdit(contents);
  keep_->setObjectName(QStringLiteral("yearsKept"));
  keep_->setMaximumWidth(80);
  keep_->setAccessibleName(tr("Keep the loan for, years"));
  keep_caption->setBuddy(keep_);
  auto* keep_unit = MakeCaption(tr("years (empty: the whole term)"), contents);
  keep_message_ = new QLabel(contents);
  keep_message_->setTextFormat(Qt::PlainText);
  keep_message_->setWordWrap(true);
  keep_message_->hide();
  auto* keep_row = new QHBoxLayout;
  keep_row->addWidget(keep_caption);
  keep_row->addWidget(keep_);
  keep_row->addWidget(keep_unit);
  keep_row->addStretch(1);
  connect(keep_, &QLineEdit::textChanged, this, &OfferComparisonWindow::ReadMonthsKept);

  verdict_ = MakeSentences("verdict", contents);
  QFont bold = verdict_->font();
  bold.setBold(true);
  verdict_->setFont(bold);
  break_even_ = MakeSentences("breakEven", contents);

  chart_ = std::make_unique<OfferCostChart>(locale_, palette());
  // Framed while focused as the schedule's chart is; Tab reaches it, so that a
  // screen reader reads its description.
  chart_view_ = new ScheduleChartView(chart_->chart(), contents);
  chart_view_->setObjectName(QStringLiteral("chart"));
  chart_view_->setAccessibleName(tr("Chart of each offer's cumulative cost"));
  chart_view_->setMinimumSize(380, 300);

  add_ = new QPushButton(tr("&Add Offer"), contents);
  add_->setObjectName(QStringLiteral("addOffer"));
  close_ = new QPushButton(tr("Close"), contents);
  close_->setObjectName(QStringLiteral("close"));

  // The columns with the sentences under them, beside the chart.
  auto* left = new QVBoxLayout;
  left->addWidget(offers_);
  left->addSpacing(12);
  left->addLayout(keep_row);
  left->addWidget(keep_message_);
  left->addWidget(verdict_);
  left->addWidget(break_even_);
  left->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 0);
  top->addWidget(chart_view_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(contents);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);

  announce_after_typing_ = new QTimer(this);
  announce_after_typing_->setSingleShot(true);
  announce_after_typing_->setInterval(kAnnounceAfterMs);
  connect(announce_after_typing_, &QTimer::timeout, this, &OfferComparisonWindow::AnnounceVerdict);
  fault_speech_ = new FieldFaultSpeech(this);

  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  connect(add_, &QPushButton::clicked, this, &OfferComparisonWindow::AddOffer);

  OfferColumn& first = MakeColumn();
  ArrangeColumns();
  ShowFigureCaptions();
  first.SetEntries({amount, rate, years, QString(), QString()});
  add_->setFocus(Qt::OtherFocusReason);
  // The comparison's own voice for screen readers, the last of its children.
  announcer_ = new ScreenReaderAnnouncer(this, QStringLiteral("offers"));

  // Room for three columns beside the chart, but never more than most of
  // the screen it opens on.
  QSize size(1180, 640);
  if (const QScreen* on = screen()) size = size.boundedTo(on->availableGeometry().size() * 0.9);
  resize(size);
}

OfferComparisonWindow::~OfferComparisonWindow() = default;

OfferColumn& OfferComparisonWindow::MakeColumn() {
  auto column = std::make_unique<OfferColumn>(locale_, columns_.size(), *offers_);
  OfferColumn* made = column.get();
  made->ShowMonthsKept(months_kept_);
  std::array<QLabel*, kOfferFigures.size()> captions{};
  for (std::size_t i = 0; i < captions.size(); ++i)
    captions[i] = offers_->findChild<QLabel*>(QStringLiteral("figureCaption%1").arg(i));
  made->LabelFigures(captions);
  connect(made, &OfferColumn::Computed, this, [this, made] { Compare(made); });
  connect(made, &OfferColumn::EntryMarked, fault_speech_,
          [this](QWidget* entry, const QString& message) { fault_speech_->Mark(*entry, message); });
  // Later, not while the button's own click is being answered: the button
  // goes with the column.
  connect(
      made, &OfferColumn::RemoveAsked, this,
      [this, made] {
        for (std::size_t place = 0; place < columns_.size(); ++place)
          if (columns_[place].get() == made) RemoveOffer(place);
      },
      Qt::QueuedConnection);
  columns_.push_back(std::move(column));
  return *made;
}

void OfferComparisonWindow::AddOffer() {
  if (columns_.size() >= kMostOffers) return;
  OfferColumn& added = MakeColumn();
  ArrangeColumns();
  added.SetEntries(columns_.front()->entries());
  auto* first_entry = added.entry(OfferEntry::kAmount);
  first_entry->setFocus(Qt::OtherFocusReason);
  first_entry->selectAll();
  // The entry is new to screen readers, which speak its selected text
  // rather than its name on the way in: the name said where the focus went.
  announcer_->Announce(first_entry->accessibleName());
}

void OfferComparisonWindow::RemoveOffer(std::size_t place) {
  if (columns_.size() < 2 || place >= columns_.size()) return;
  columns_.erase(columns_.begin() + static_cast<std::ptrdiff_t>(place));
  for (std::size_t i = place; i < columns_.size(); ++i) columns_[i]->SetPlace(i);
  ArrangeColumns();
  Compare(nullptr);
  // The focus to the offer that took its place, or to the one before it.
  columns_[std::min(place, columns_.size() - 1)]->first_in_tab_order()->setFocus(Qt::OtherFocusReason);
}

void OfferComparisonWindow::ArrangeColumns() {
  for (std::size_t place = 0; place < columns_.size(); ++place) {
    columns_[place]->PlaceIn(*grid_, static_cast<int>(place) + 1,
                             OfferColumn::kRows + static_cast<int>(place));
    columns_[place]->ShowRemoveButton(columns_.size() > 1);
  }
  add_->setEnabled(columns_.size() < kMostOffers);
  // Down each column, then across; then the rest of the window.
  QWidget* previous = nullptr;
  const auto next = [&previous](QWidget* widget) {
    if (previous != nullptr) setTabOrder(previous, widget);
    previous = widget;
  };
  for (const auto& column : columns_) {
    for (std::size_t i = 0; i < kOfferEntryCount; ++i) next(column->entry(static_cast<OfferEntry>(i)));
    next(column->frequency_chooser());
    next(column->remove_button());
  }
  // The figures row by row, each offer's in turn: APR of A, B, C, then APRC.
  for (std::size_t i = 0; i < kOfferFigures.size(); ++i)
    for (const auto& column : columns_) next(column->figure(i));
  for (QWidget* widget : {static_cast<QWidget*>(add_), static_cast<QWidget*>(keep_),
                          static_cast<QWidget*>(verdict_), static_cast<QWidget*>(break_even_),
                          static_cast<QWidget*>(chart_view_), static_cast<QWidget*>(close_)})
    next(widget);
}

void OfferComparisonWindow::ShowFigureCaptions() {
  for (std::size_t i = 0; i < kOfferFigures.size(); ++i) {
    auto* caption = offers_->findChild<QLabel*>(QStringLiteral("figureCaption%1").arg(i));
    caption->setText(QString::fromStdString(OfferFigureCaption(kOfferFigures[i], months_kept_, locale_)));
    caption->setVisible(OfferFigureShown(kOfferFigures[i], months_kept_));
  }
}

void OfferComparisonWindow::ReadMonthsKept() {
  try {
    months_kept_ = veltrane::ReadMonthsKept(keep_->text().toStdString(), locale_);
  } catch (const CalculationError& error) {
    // The comparison stays for the last time that could be read, and says so.
    const QString message = QString::fromUtf8(error.what());
    MarkFault(*keep_, message);
    keep_message_->setText(tr("%1 The comparison is for the time last read.").arg(message));
    keep_message_->show();
    // Spoken once typing pauses, as an offer's entry's fault is.
    fault_speech_->Mark(*keep_, message);
    announce_after_typing_->start();
    return;
  }
  MarkFault(*keep_, QString());
  keep_message_->hide();
  fault_speech_->Mark(*keep_, QString());
  ShowFigureCaptions();
  for (const auto& column : columns_) column->ShowMonthsKept(months_kept_);
  chart_->ShowMonthsKept(months_kept_,
                         tr("Kept %1").arg(QString::fromStdString(MonthsKeptText(months_kept_, locale_))));
  Compare(nullptr);
}

void OfferComparisonWindow::Compare(const OfferColumn* changed) {
  std::vector<const Offer*> offers;
  for (const auto& column : columns_) offers.push_back(column->offer());
  const OfferComparison comparison(offers, locale_, months_kept_);
  const std::vector<std::size_t>& cheapest = comparison.cheapest();
  for (std::size_t place = 0; place < columns_.size(); ++place)
    columns_[place]->MarkCheapest(std::find(cheapest.begin(), cheapest.end(), place) != cheapest.end());

  QString verdict;
  if (columns_.size() == 1) verdict = tr("Add an offer to compare it with offer A.");
  else if (cheapest.empty()) verdict = tr("No two offers have figures to compare yet.");
  else verdict = QString::fromStdString(comparison.Verdict());
  for (std::size_t place = 0; place < columns_.size(); ++place)
    if (!columns_[place]->current() && columns_[place]->offer() != nullptr)
      verdict += QLatin1Char(' ') + tr("%1 is compared as last computed: its entries now have an error.")
                                        .arg(QString::fromStdString(OfferName(place)));
  verdict_->setText(verdict);

  QStringList sentences;
  for (const std::string& sentence : comparison.BreakEvenSentences())
    sentences.append(QString::fromStdString(sentence));
  break_even_->setText(sentences.join(QLatin1Char('\n')));
  break_even_->setVisible(!sentences.isEmpty());

  // Only the line that changed is drawn anew; after a removal, each moved.
  for (std::size_t place = 0; place < OfferCostChart::kMostOffers; ++place) {
    const bool moved = changed == nullptr;
    if (!moved && (place >= columns_.size() || columns_[place].get() != changed)) continue;
    chart_->ShowOffer(place, place < offers.size() ? offers[place] : nullptr);
  }
  chart_->ShowCrossings(comparison.Crossings());
  chart_view_->setAccessibleDescription(QString::fromStdString(comparison.ChartDescription()));

  // Each edit starts the wait again; what is spoken is the entries' faults
  // and the verdict as they stand once typing pauses.
  verdict_spoken_ = !cheapest.empty();
  if (!verdict_spoken_) announced_verdict_.clear();
  announce_after_typing_->start();
}

void OfferComparisonWindow::AnnounceVerdict() {
  QStringList news = fault_speech_->TakeNews();
  if (verdict_spoken_ && verdict_->text() != announced_verdict_) {
    announced_verdict_ = verdict_->text();
    news.append(announced_verdict_);
  }
  if (!news.isEmpty()) announcer_->Announce(news.join(QLatin1Char(' ')));
}

void OfferComparisonWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::PaletteChange && chart_ != nullptr) chart_->FollowPalette(palette());
}

}  // namespace veltrane::ui
