#include "window/error_reporter.h"

#include <QMessageBox>

#include "packaging/app_version.h"

namespace veltrane::ui {

void MessageBoxReporter::Report(QWidget& window, const QString& message) {
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kApplicationName), message, QMessageBox::Ok,
                  &window);
  // The message quotes what was typed: show it as typed, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace veltrane::ui
