// Roles a widget plays for screen readers where Qt's own would be wrong: Qt
// exposes a plain widget as a filler, whatever it is to the person using it.
#pragma once

class QWidget;

namespace veltrane::ui {

enum class AccessibleRole { kWindow, kStatusBar, kNotification, kGrouping };

// Makes `widget` play `role`. Set it before the widget is first shown: a
// screen reader's view of a widget is made once.
void SetAccessibleRole(QWidget& widget, AccessibleRole role);

// Lets Qt ask for the roles set above; more calls do nothing more.
void InstallAccessibleRoles();

}  // namespace veltrane::ui
