// Veltrane's start: the user's locale, read once, and the window.
#include <QApplication>
#include <QMessageBox>

#include "calc/error.h"
#include "calc/locale.h"
#include "ui/app_version.h"
#include "ui/application.h"
#include "ui/error_reporter.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  veltrane::ui::DescribeApplication();

  veltrane::ui::MessageBoxReporter reporter;
  try {
    veltrane::ui::Form1 window(veltrane::UserLocale(), reporter);
    window.show();
    return QApplication::exec();
  } catch (const veltrane::CalculationError& error) {
    // Only the locale can fail here: without its conventions nothing can be computed.
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(veltrane::ui::kApplicationName),
                    QString::fromUtf8(error.what()), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return 1;
  }
}
