// How the window tells the person at the keyboard that a computation failed.
// The window reports through this interface only, so that tests can capture
// the report instead of closing a message box.
#pragma once

#include <QString>

class QWidget;

namespace veltrane::ui {

class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  // Shows `message` over `window` and returns once it has been read.
  virtual void Report(QWidget& window, const QString& message) = 0;

 protected:
  ErrorReporter() = default;
  ErrorReporter(const ErrorReporter&) = default;
  ErrorReporter& operator=(const ErrorReporter&) = default;
};

// A modal message box titled with the program's name.
class MessageBoxReporter final : public ErrorReporter {
 public:
  void Report(QWidget& window, const QString& message) override;
};

}  // namespace veltrane::ui
