// What came of writing a schedule's file: done, or why not, as the end of
// the sentence that reports it ("No space left on device").
//   SaveResult::Done().ok()                           true
//   SaveResult::Failed("File too large").reason()     "File too large"
#pragma once

#include <utility>

#include <QString>

namespace veltrane::ui {

class [[nodiscard]] SaveResult {
 public:
  static SaveResult Done() { return SaveResult(QString()); }
  // A failure always has a reason; one given empty reads as not known.
  static SaveResult Failed(QString reason) {
    return SaveResult(reason.isEmpty() ? QStringLiteral("the reason is not known.") : std::move(reason));
  }

  bool ok() const { return reason_.isEmpty(); }
  // Empty where ok().
  const QString& reason() const { return reason_; }

 private:
  explicit SaveResult(QString reason) : reason_(std::move(reason)) {}

  QString reason_;
};

}  // namespace veltrane::ui
