// A field of a schedule-room window that does not read: a warning mark at
// its end, the core's message as its accessible description and as its
// tooltip (its own hint back once mended); nothing pops up while typing.
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace veltrane::ui {

// The field's own tooltip, which a fault's message stands in for while it lasts.
void SetFieldHint(QWidget& field, const QString& hint);

// Marks `field` with `message`, or takes its mark away where it is empty.
void MarkFieldFault(QLineEdit& field, const QString& message);

// Whether `field` carries a fault's mark.
bool HasFaultMark(const QLineEdit& field);

}  // namespace veltrane::ui
