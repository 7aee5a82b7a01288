// One offer's column in the comparison of offers: its name, its five
// entries, the message of an entry that does not read, its figures, and its
// mark as the cheapest. The entries are read as the main window reads its
// own (calc/offer.h's ReadOfferTerms, the same messages) at each edit, and the
// offer computed again at once. A bad entry is marked where it is, with no
// message box: a red frame, its message under the columns and as the entry's
// tooltip and accessible description; the figures last computed stay,
// faded and struck through, and read as computed for the previous entries.
// Each figure is a Tab stop that screen readers read by its offer and value,
// labelled by its row's caption and described by its offer ("Offer B,
// $658,477.49", "Total paid", "Offer B"; "Offer B, $658,477.49, computed for
// its previous entries" while they are at fault); its object name is
// "Offer B total paid", and
// the message's "Offer B message". Its caption and text come from
// calc/offer_presentation.h.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include <QObject>
#include <QString>

#include "calc/error.h"
#include "calc/locale.h"
#include "calc/offer.h"
#include "calc/offer_comparison.h"
#include "calc/offer_presentation.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace veltrane::ui {

// The entries of a column, in their order.
enum class OfferEntry { kAmount, kRate, kYears, kUpfrontFee, kMonthlyFee };
inline constexpr std::size_t kOfferEntryCount = 5;
using OfferEntryTexts = std::array<QString, kOfferEntryCount>;

// A red frame around an entry of the comparison with `message` as its
// tooltip and accessible description, or none where it is empty.
void MarkFault(QLineEdit& entry, const QString& message);

// Makes `caption` a row's caption for screen readers, the label of each
// offer's figure in the row (OfferColumn::LabelFigures). Before it is shown.
void MarkFigureCaption(QLabel& caption);

class OfferColumn final : public QObject {
  Q_OBJECT

 public:
  // The column's widgets are made as children of `parent` and placed by
  // PlaceIn; the column itself, named by its offer ("Offer B"), is a child of
  // `parent` too but belongs to whoever made it, which deletes it first.
  OfferColumn(const Locale& locale, std::size_t place, QWidget& parent);
  ~OfferColumn() override;  // its widgets go with it

  // The entries' captions, as the rows of the comparison name them: "Upfront fee".
  static QString EntryCaption(OfferEntry entry);

  // Sets every entry's text, then computes once.
  void SetEntries(const OfferEntryTexts& texts);
  OfferEntryTexts entries() const;

  // Its place among the columns, 0 for offer A: its name, the accessible
  // names of its entries ("Offer B upfront fee") and the descriptions and
  // object names of its figures follow it.
  void SetPlace(std::size_t place);
  // Its widgets in `grid`'s column `column`, from row 0: the name, the
  // entries, the figures (kOfferFigures' order) and the mark; its message
  // across every column in row `message_row`, from kRows on.
  void PlaceIn(QGridLayout& grid, int column, int message_row);
  static constexpr int kFirstEntryRow = 1;
  // How often the offer is paid: a chooser under the entries.
  static constexpr int kFrequencyRow = kFirstEntryRow + static_cast<int>(kOfferEntryCount);
  static constexpr int kFirstFigureRow = kFrequencyRow + 1;
  static constexpr int kRows = kFirstFigureRow + static_cast<int>(kOfferFigures.size()) + 1;

  // The offer last computed, null before the first; it is that of the
  // entries as they are where current() is true.
  const Offer* offer() const { return offer_.get(); }
  bool current() const { return current_; }

  // The captions of the figures' rows, which label them for screen readers.
  void LabelFigures(const std::array<QLabel*, kOfferFigures.size()>& captions);
  QLabel* figure(std::size_t index) const { return figures_[index]; }

  // The loan kept `months` (0: the whole term): the cost over that time is
  // shown in place of the 5 and 10 years' (OfferFigureShown), and named by it.
  void ShowMonthsKept(std::int32_t months);

  void MarkCheapest(bool cheapest);
  // The remove button is shown where the column is not the only one.
  void ShowRemoveButton(bool shown);

  QLineEdit* entry(OfferEntry entry) const { return entries_[static_cast<std::size_t>(entry)]; }
  QPushButton* remove_button() const { return remove_; }
  // How often the offer is paid (monthly at first).
  QComboBox* frequency_chooser() const { return frequency_; }
  // The first and last of its widgets in the tab order.
  QWidget* first_in_tab_order() const;
  QWidget* last_in_tab_order() const;

 signals:
  // The entries were read and the offer computed, or an entry found bad.
  void Computed();
  // `entry` is marked with `message`, or unmarked where it is empty; each
  // entry is told at each reading.
  void EntryMarked(QWidget* entry, const QString& message);
  void RemoveAsked();

 private:
  void Compute();
  void ShowFigures();
  void ShowRateReading(const std::string& text);
  void MarkEntry(Entry at_fault, const QString& message);
  void MarkFiguresCurrent(bool current);
  // The figures' object names, by the offer's name and their captions.
  void NameFigures();
  // What screen readers read of each figure: its offer, its value and
  // whether it is current.
  void NameFigureValues();
  QString Name() const;

  Locale locale_;
  std::size_t place_;
  std::int32_t months_kept_ = 0;
  std::unique_ptr<const Offer> offer_;
  bool current_ = false;
  bool figures_marked_ = false;  // drawn as not current

  QLabel* name_;
  QPushButton* remove_;
  QWidget* heading_;  // the name and the remove button
  std::array<QLineEdit*, kOfferEntryCount> entries_{};
  QComboBox* frequency_;
  QLabel* message_;
  std::array<QLabel*, kOfferFigures.size()> figures_{};
  QLabel* cheapest_;
};

}  // namespace veltrane::ui
