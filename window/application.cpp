#include "window/application.h"

#include <QApplication>

#include "window/app_icon.h"
#include "app/app_version.h"

namespace veltrane::ui {

void DescribeApplication() {
  QApplication::setApplicationName(QString::fromUtf8(kApplicationName));
  QApplication::setApplicationDisplayName(QString::fromUtf8(kApplicationName));
  QApplication::setApplicationVersion(QString::fromUtf8(kVersionText));
  QApplication::setDesktopFileName(QString::fromUtf8(kDesktopFileName));
  QApplication::setWindowIcon(ApplicationIcon());
}

}  // namespace veltrane::ui
