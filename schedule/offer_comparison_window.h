// The comparison of offers, "Compare Offers – Veltrane": up to three offers
// side by side, one column each (schedule/offer_column.h), starting with the
// loan the main window computed last; which costs the least, in words and by
// a mark in the palette's highlight colours; from which month each offer
// costs less than each other, in a sentence; and a chart of their cumulative
// costs (schedule/offer_cost_chart.h). Each edit computes that one offer
// again at once, then the comparison. Screen readers take the window for a
// frame named by its title; the verdict is announced once typing pauses,
// where its winner or its figures changed, not at each keystroke on the
// way, after any entry's fault come, changed or mended since ("Offer B
// upfront fee: corrected."); an offer added is announced by its first
// entry's name. "Keep the loan for [years]" (empty: the whole
// term) sets the time the cost rows, the verdict, the mark and the chart's reading are for. It is not modal;
// Esc closes it, and a closed window is deleted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <QMainWindow>
#include <QString>

#include "calc/locale.h"
#include "schedule/offer_column.h"

class QChartView;
class QEvent;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace veltrane::ui {

class FieldFaultSpeech;
class OfferCostChart;
class ScreenReaderAnnouncer;

class OfferComparisonWindow final : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr std::size_t kMostOffers = 3;

  // The first offer has the main window's amount, rate and years as they
  // were typed, and no fees; the verdict is spoken by its own announcer.
  OfferComparisonWindow(Locale locale, const QString& amount, const QString& rate, const QString& years,
                        QWidget* parent = nullptr);
  ~OfferComparisonWindow() override;

  // Adds an offer of the first one's entries, up to kMostOffers, and gives
  // its first entry the focus.
  void AddOffer();
  // Removes the offer at `place`, where it is not the only one; those after
  // it move up a letter.
  void RemoveOffer(std::size_t place);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  OfferColumn& MakeColumn();
  // Places the columns in the grid by their place, and sets the tab order.
  void ArrangeColumns();
  // After `changed` computed (null: after one was removed): the marks,
  // sentences and chart, and the announcement where the cheapest changed.
  void Compare(const OfferColumn* changed);
  // The figures' captions for the time kept, those not shown hidden.
  void ShowFigureCaptions();
  // The verdict spoken, where it says other than it last did.
  void AnnounceVerdict();
  // "Keep the loan for" read again: every column's cost over that time, then the comparison.
  void ReadMonthsKept();

  Locale locale_;
  ScreenReaderAnnouncer* announcer_;
  std::vector<std::unique_ptr<OfferColumn>> columns_;
  QString announced_verdict_;    // empty: none spoken, or no two offers to compare since
  bool verdict_spoken_ = false;  // two offers are compared: the verdict is to be spoken
  QTimer* announce_after_typing_;
  FieldFaultSpeech* fault_speech_;  // the entries' faults, spoken before the verdict
  std::int32_t months_kept_ = 0;    // 0: the whole term

  QWidget* offers_;  // the grid's widget, which the columns' widgets are children of
  QGridLayout* grid_;
  QLineEdit* keep_;
  QLabel* keep_message_;
  QLabel* verdict_;
  QLabel* break_even_;
  std::unique_ptr<OfferCostChart> chart_;
  QChartView* chart_view_;
  QPushButton* add_;
  QPushButton* close_;
};

}  // namespace veltrane::ui
