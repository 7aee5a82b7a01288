#include "accessibility/focus_before_caret.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>

namespace veltrane::ui {
namespace {

constexpr char kFilterName[] = "veltraneFocusBeforeCaret";

class FocusBeforeCaret final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    // An application's filter sees the focus-in before the entry does, and
    // the entry already has the focus: the focus event is true now.
    if (event->type() == QEvent::FocusIn && QAccessible::isActive())
      if (auto* entry = qobject_cast<QLineEdit*>(watched); entry != nullptr && entry->hasFocus()) {
        QAccessibleEvent focus(entry, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
      }
    return false;
  }
};

}  // namespace

void InstallFocusBeforeCaret() {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr ||
      application->findChild<QObject*>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly) != nullptr)
    return;
  auto* filter = new FocusBeforeCaret(application);
  filter->setObjectName(QLatin1String(kFilterName));
  application->installEventFilter(filter);
}

}  // namespace veltrane::ui
