#include "window/terms_tooltip.h"

#include <utility>

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "calc/terms_text.h"

namespace veltrane::ui {

TermsTooltip::TermsTooltip(const Locale& locale, QKeySequence shortcut, QWidget& result)
    : QObject(&result), locale_(locale), shortcut_(std::move(shortcut)), result_(result) {
  result.installEventFilter(this);
}

void TermsTooltip::PaymentShown(const LoanTerms& terms) { terms_ = terms; }

bool TermsTooltip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &result_ && event->type() == QEvent::ToolTip && terms_) {
    // Written when it is shown, not at each computation: the click that
    // computes has no need of it.
    const QString tip = tr("%1\nPayment Schedule: %2, or the context menu")
                            .arg(QString::fromStdString(TermsDescription(*terms_, locale_)),
                                 shortcut_.toString(QKeySequence::NativeText));
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, &result_);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace veltrane::ui
