#include "accessibility/radio_group_keys.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QShortcutEvent>

namespace veltrane::ui {
namespace {

// The checked button is the group's Tab stop, or with none checked the
// first, so that Tab reaches the group still; the others take the focus
// from the mouse, their mnemonic and the arrow keys.
void PlaceTabStop(QButtonGroup& group) {
  const QList<QAbstractButton*> buttons = group.buttons();
  const QAbstractButton* stop = group.checkedButton();
  if (stop == nullptr && !buttons.isEmpty()) stop = buttons.front();
  for (QAbstractButton* button : buttons)
    button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

class CheckBeforeFocus final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Shortcut) return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // An ambiguous mnemonic only moves the focus, as Qt has it.
    if (button == nullptr || !button->isEnabled() || static_cast<QShortcutEvent*>(event)->isAmbiguous())
      return false;
    if (!button->isChecked()) button->click();
    button->setFocus(Qt::ShortcutFocusReason);
    return true;
  }
};

}  // namespace

void MakeRadioGroupOneTabStop(QButtonGroup& group) {
  auto* filter = new CheckBeforeFocus(&group);
  for (QAbstractButton* button : group.buttons()) button->installEventFilter(filter);
  PlaceTabStop(group);
  QObject::connect(&group, &QButtonGroup::buttonToggled, &group, [&group] { PlaceTabStop(group); });
}

}  // namespace veltrane::ui
