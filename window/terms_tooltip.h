// The result's tooltip: how the entries of the payment shown were read, and
// the keys of the window's commands that take it further.
//
//   "$100,000.00 at 6% a year, 360 monthly payments
//    Payment Schedule: Ctrl+D, or the context menu
//    Compare Offers: Ctrl+K, or the context menu"
//
// It is shown on request rather than set as the label's toolTip, which
// screen readers would take for the label's description, which says whether
// the payment is still current.
#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QString>

#include "calc/locale.h"
#include "calc/payment.h"

class QAction;
class QWidget;

namespace veltrane::ui {

class TermsTooltip final : public QObject {
  Q_OBJECT

 public:
  // Shows the tooltip over `result`, naming the shortcut of each of
  // `commands`; they and `result` must outlive it.
  TermsTooltip(const Locale& locale, QList<const QAction*> commands, QWidget& result);

  // The payment of `terms` is now shown.
  void PaymentShown(const LoanTerms& terms);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Locale locale_;
  QList<const QAction*> commands_;
  QWidget& result_;
  std::optional<LoanTerms> terms_;
};

}  // namespace veltrane::ui
