// Where a radio group's one Tab stop is: at its checked button, or with none
// checked at its first, so that Tab reaches the group either way.
#include <QButtonGroup>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "accessibility/radio_group_keys.h"

class RadioGroupKeysTest final : public QObject {
  Q_OBJECT

 private slots:
  void oneTabStop_data();
  void oneTabStop();
};

void RadioGroupKeysTest::oneTabStop_data() {
  QTest::addColumn<int>("checked");       // before the group is made one Tab stop; -1: none
  QTest::addColumn<int>("checkedLater");  // after it; -1: unchecked again, -2: left
  QTest::addColumn<int>("stop");
  QTest::newRow("none checked: the first") << -1 << -2 << 0;
  QTest::newRow("the checked one") << 1 << -2 << 1;
  QTest::newRow("follows the check") << 0 << 2 << 2;
  QTest::newRow("checked, then none: the first") << 2 << -1 << 0;
}

void RadioGroupKeysTest::oneTabStop() {
  QFETCH(int, checked);
  QFETCH(int, checkedLater);
  QFETCH(int, stop);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  QButtonGroup group;
  QList<QRadioButton*> buttons;
  for (const char* name : {"one", "two", "three"}) {
    buttons.append(new QRadioButton(QString::fromLatin1(name), &window));
    layout->addWidget(buttons.back());
    group.addButton(buttons.back());
  }
  if (checked >= 0) buttons[checked]->setChecked(true);
  veltrane::ui::MakeRadioGroupOneTabStop(group);
  if (checkedLater >= 0) buttons[checkedLater]->setChecked(true);
  if (checkedLater == -1) {
    group.setExclusive(false);
    group.checkedButton()->setChecked(false);
  }
  for (int i = 0; i < buttons.size(); ++i)
    QCOMPARE(buttons[i]->focusPolicy(), i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

QTEST_MAIN(RadioGroupKeysTest)
#include "radio_group_keys_test.moc"
