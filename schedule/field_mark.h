// A field's fault as the schedule window's parts show it: a warning mark at
// the field's end, the core's message as its accessible description and its
// tooltip; none of them while it reads. The field's own tooltip, its hint,
// comes back when the fault goes.
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace veltrane::ui {

// The hint a field shows as its tooltip while it has no fault.
void SetFieldHint(QWidget& field, const QString& hint);

// Marks `field` with `message`, or unmarks it where `message` is empty.
void MarkFieldFault(QLineEdit& field, const QString& message);

}  // namespace veltrane::ui
