#include "window/terms_tooltip.h"

#include <utility>

#include <QAction>
#include <QHelpEvent>
#include <QKeySequence>
#include <QToolTip>
#include <QWidget>

#include "calc/terms_text.h"

namespace veltrane::ui {

TermsTooltip::TermsTooltip(const Locale& locale, QList<const QAction*> commands, QWidget& result)
    : QObject(&result), locale_(locale), commands_(std::move(commands)), result_(result) {
  result.installEventFilter(this);
}

void TermsTooltip::PaymentShown(const LoanTerms& terms) { terms_ = terms; }

bool TermsTooltip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &result_ && event->type() == QEvent::ToolTip && terms_) {
    // Written when it is shown, not at each computation: the click that
    // computes has no need of it.
    QString tip = QString::fromStdString(TermsDescription(*terms_, locale_));
    for (const QAction* command : commands_) {
      // "Payment &Schedule…" is named "Payment Schedule".
      const QString name = QString(command->text()).remove(QLatin1Char('&')).remove(QChar(0x2026));
      const QString key = command->shortcut().toString(QKeySequence::NativeText);
      tip += QLatin1Char('\n') + tr("%1: %2, or the context menu").arg(name, key);
    }
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, &result_);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace veltrane::ui
