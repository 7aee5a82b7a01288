// Qt 6.4 tells screen readers of an entry's caret before the entry's focus:
// QLineEdit moves its caret and its selection as it takes the focus, and
// only after that does QWidget::setFocus send the focus event. Orca 43 then
// takes the caret's entry for the one it is already on and says nothing
// when Tab reaches an empty entry. A plain Qt form does the same.
//
// So an entry's caret events are held back from the screen reader from its
// focus-in until its focus event: the screen reader hears of the focus
// first, and reads the entry's caret from it. (A second focus event sent
// first would not do: Orca drops a focus event followed by another like it
// before it has handled them.)
//
// Orca 43 also speaks an entry's text without its last character when it
// reads the entry ("Loan Amount text. 30000 selected." for 300000): Qt 6.4
// gives a line edit's text attributes as empty runs, one an offset, and
// Orca joins them into a run that ends one character short. Its own
// selection event is spoken whole ("300000 selected"), so the selection's
// events are not held back. Only an accessible interface of the program's
// own for its entries could mend the rest: Qt's answers QLineEdit before any
// factory the program installs. With a newer Qt, check what getAttributeRun
// of an entry's text gives (atspi_client.py) before adding one.
//
// Before removing this, check with the newer Qt that the focus event of a
// line edit reaches the bridge before its caret event (atspi_plan.sh's
// "focus first" checks, and atspi_client.py keys prints, the order) and
// that Orca speaks the first Tab into an empty entry.
#pragma once

namespace veltrane::ui {

// Has every line edit of the application tell its focus before its caret.
// It is installed on the application once; more calls do nothing more.
void InstallFocusBeforeCaret();

}  // namespace veltrane::ui
