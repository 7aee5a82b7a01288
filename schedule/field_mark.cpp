/*
 * Puts a fault's message on a line edit as description, tooltip and warning icon, and restores the
 * field's hint when the message is empty.
 */
#include "schedule/field_mark.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStyle>
#include <QVariant>

namespace veltrane::ui {
namespace {

constexpr char kFaultMark[] = "faultMark";
// A field's own tooltip, which a fault's message stands in for while it lasts.
constexpr char kHint[] = "veltranePlanHint";

}  // namespace

void SetFieldHint(QWidget& field, const QString& hint) {
  // Kept apart from the tooltip, which a fault overwrites, so that MarkFieldFault can read it
  // back.
  field.setProperty(kHint, hint);
  field.setToolTip(hint);
}

void MarkFieldFault(QLineEdit& field, const QString& message) {
  auto* mark = field.findChild<QAction*>(QLatin1String(kFaultMark), Qt::FindDirectChildrenOnly);
  if (field.accessibleDescription() != message) field.setAccessibleDescription(message);
  field.setToolTip(message.isEmpty() ? field.property(kHint).toString() : message);
  if (message.isEmpty()) {
    delete mark;
    return;
  }
  // Made once and found by name afterwards: a changed message replaces the tooltip and adds no
  // second icon.
  if (mark == nullptr) {
    mark = new QAction(field.style()->standardIcon(QStyle::SP_MessageBoxWarning),
                       QCoreApplication::translate("PlanEditor", "Not read"), &field);
    mark->setObjectName(QLatin1String(kFaultMark));
    field.addAction(mark, QLineEdit::TrailingPosition);
  }
  mark->setToolTip(message);
}

}  // namespace veltrane::ui
