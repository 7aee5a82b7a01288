// Qt 6.4 tells screen readers of an entry's caret before the entry's focus:
// QLineEdit moves its caret as it takes the focus, and only after that does
// QWidget::setFocus send the focus event. Orca 43 then takes the caret's
// entry for the one it is already on, and says nothing when the first Tab
// reaches an empty entry; of an entry whose text Tab selects, it speaks the
// selection without its last character ("0. selected" for 0.9). A plain Qt
// form does the same.
//
// So the focus event of an entry is sent once more, before the entry gets
// its focus-in: screen readers hear of the focus first, then of the caret
// and the selection, and take Qt's own focus event after them for the
// object they are already on.
//
// Before removing this, check with the newer Qt that the focus event of a
// line edit reaches the bridge before its caret event (the accessibility
// test's --show-events prints the order, "focus-first" checks it) and that
// Orca speaks the first Tab into an empty entry and a selected 0.9 whole.
#pragma once

namespace veltrane::ui {

// Has every line edit of the application announce its focus before its
// caret. It is installed on the application once; more calls do nothing more.
void InstallFocusBeforeCaret();

}  // namespace veltrane::ui
