// A group of radio buttons as screen readers need it from the keyboard.
//
// Qt focuses a radio button's mnemonic (Alt+T) before it checks the button,
// a click later; Orca 43 speaks the button as it gets the focus, "not
// selected", and ignores the change of its checked state that follows, as
// it does for any radio button changed by a key other than Space. And each
// button of the group is a Tab stop, so Shift+Tab lands on whichever comes
// last, checked or not.
//
// So a mnemonic checks its button first and focuses it after, and the group
// is one Tab stop, at its checked button; the arrow keys move in it as before.
#pragma once

class QButtonGroup;

namespace veltrane::ui {

// Makes `group`'s buttons behave as above; its buttons are all added already.
void MakeRadioGroupOneTabStop(QButtonGroup& group);

}  // namespace veltrane::ui
