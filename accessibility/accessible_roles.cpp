#include "accessibility/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace veltrane::ui {
namespace {

constexpr char kRoleProperty[] = "veltraneAccessibleRole";

QAccessible::Role QtRole(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::kWindow: return QAccessible::Window;
    case AccessibleRole::kStatusBar: return QAccessible::StatusBar;
    case AccessibleRole::kNotification: return QAccessible::Notification;
    case AccessibleRole::kGrouping: return QAccessible::Grouping;
  }
  return QAccessible::Client;
}

// Qt asks the factories for each class of an object, the most derived first,
// so a widget of one of this program's classes is answered here before Qt's
// own factory sees its base class.
QAccessibleInterface* RoleFactory(const QString& /*class_name*/, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  const QVariant role = object->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object),
                               QtRole(static_cast<AccessibleRole>(role.toInt())));
}

}  // namespace

void SetAccessibleRole(QWidget& widget, AccessibleRole role) {
  widget.setProperty(kRoleProperty, static_cast<int>(role));
}

void InstallAccessibleRoles() {
  // Qt keeps each factory once, however often it is installed; this is the
  // one RoleFactory in the process, as accessibility is one shared library.
  QAccessible::installFactory(&RoleFactory);
}

}  // namespace veltrane::ui
