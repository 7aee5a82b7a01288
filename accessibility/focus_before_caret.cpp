#include "accessibility/focus_before_caret.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>

namespace veltrane::ui {
namespace {

constexpr char kFilterName[] = "veltraneFocusBeforeCaret";
// Set on an entry from its focus-in until its focus event is told.
constexpr char kFocusUntold[] = "veltraneFocusUntold";

// Qt's bridge is told of every accessibility event through this, instead of
// directly, while it is installed.
void TellBridge(QAccessibleEvent* event) {
  QObject* object = event->object();
  if (object != nullptr && object->property(kFocusUntold).toBool()) {
    // The selection goes on: Orca speaks a selection's text whole from its
    // event ("300000 selected"), and cuts its last character off when it
    // reads the entry (see the header).
    if (event->type() == QAccessible::TextCaretMoved) return;
    if (event->type() == QAccessible::Focus) object->setProperty(kFocusUntold, QVariant());
  }
  // Qt has no public way to the bridge but updateAccessibility() without a handler.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&TellBridge);
}

class FocusBeforeCaret final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    // An application's filter sees the focus-in before the entry does; a
    // focus lost before it was told leaves nothing held back after it.
    if (qobject_cast<QLineEdit*>(watched) == nullptr) return false;
    if (event->type() == QEvent::FocusIn && QAccessible::isActive()) watched->setProperty(kFocusUntold, true);
    else if (event->type() == QEvent::FocusOut) watched->setProperty(kFocusUntold, QVariant());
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
  QAccessible::installUpdateHandler(&TellBridge);
}

}  // namespace veltrane::ui
