// What the window tests share: Form1 shown and active, its controls found by
// name, and a reporter that keeps each report instead of showing it.
#pragma once

#include <vector>

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include "window/error_reporter.h"
#include "window/payment_label.h"

namespace veltrane::ui::testing {

// Keeps each report, and where the focus was when it was made.
class RecordingReporter final : public ErrorReporter {
 public:
  void Report(QWidget& window, const QString& message) override {
    messages.push_back(message);
    focus_at_report.push_back(window.focusWidget());
  }
  std::vector<QString> messages;
  std::vector<QWidget*> focus_at_report;
};

// A control of `window` by its object name. Where there is none the run ends
// here: every test after it would crash on the missing control.
template <typename T>
T* FindControl(QWidget& window, const char* name) {
  T* child = window.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) qFatal("Form1 has no %s of the expected kind", name);
  return child;
}

// Shows the window and makes it the active one, as a person's click would.
inline void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) qFatal("the window did not become active");
}

// The controls a test types into, presses and reads; FindIn fills them.
struct FormControls {
  void FindIn(QWidget& form) {
    amount = FindControl<QLineEdit>(form, "txtAmount");
    rate = FindControl<QLineEdit>(form, "txtRate");
    years = FindControl<QLineEdit>(form, "txtYears");
    button = FindControl<QPushButton>(form, "cmdComputePayment");
    payment = FindControl<PaymentLabel>(form, "lblPayment");
  }
  void Type(const QString& amount_text, const QString& rate_text, const QString& years_text) {
    amount->setText(amount_text);
    rate->setText(rate_text);
    years->setText(years_text);
  }
  void Click() { QTest::mouseClick(button, Qt::LeftButton); }

  QLineEdit* amount = nullptr;
  QLineEdit* rate = nullptr;
  QLineEdit* years = nullptr;
  QPushButton* button = nullptr;
  PaymentLabel* payment = nullptr;
};

}  // namespace veltrane::ui::testing
