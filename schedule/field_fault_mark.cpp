/*
 * Shows a field's fault and takes it away again, keeping all state on the field itself: the mark
 * is a child found by its name, the hint a dynamic property.
 */
#include "schedule/field_fault_mark.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStyle>
#include <QVariant>

namespace veltrane::ui {
namespace {

constexpr char kFaultMark[] = "faultMark";
constexpr char kHint[] = "veltranePlanHint";

QAction* FaultMark(const QLineEdit& field) {
  return field.findChild<QAction*>(QLatin1String(kFaultMark), Qt::FindDirectChildrenOnly);
}

}  // namespace

void SetFieldHint(QWidget& field, const QString& hint) {
  field.setProperty(kHint, hint);
  field.setToolTip(hint);
}

void MarkFieldFault(QLineEdit& field, const QString& message) {
  QAction* mark = FaultMark(field);
  if (field.accessibleDescription() != message) field.setAccessibleDescription(message);
  // The hint comes back only if SetFieldHint stored it; a tooltip set directly is lost at the
  // first call here.
  field.setToolTip(message.isEmpty() ? field.property(kHint).toString() : message);
  if (message.isEmpty()) {
    // Deleting the action also takes it off the field; with no mark the pointer is null and
    // nothing happens.
    delete mark;
    return;
  }
  if (mark == nullptr) {
    mark = new QAction(field.style()->standardIcon(QStyle::SP_MessageBoxWarning),
                       QCoreApplication::translate("veltrane::ui::PlanEditor", "Not read"), &field);
    mark->setObjectName(QLatin1String(kFaultMark));
    field.addAction(mark, QLineEdit::TrailingPosition);
  }
  mark->setToolTip(message);
}

bool HasFaultMark(const QLineEdit& field) { return FaultMark(field) != nullptr; }

}  // namespace veltrane::ui
