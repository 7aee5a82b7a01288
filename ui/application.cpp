/*
 * Gives the running application its name, version, desktop entry and icon; the QApplication must
 * already exist, since icons need it.
 */
#include "ui/application.h"

#include <QApplication>

#include "ui/app_icon.h"
#include "ui/app_version.h"

namespace veltrane::ui {

void DescribeApplication() {
  QApplication::setApplicationName(QString::fromUtf8(kApplicationName));
  QApplication::setApplicationDisplayName(QString::fromUtf8(kApplicationName));
  QApplication::setApplicationVersion(QString::fromUtf8(kVersionText));
  // The installed desktop entry is org.veltrane.Veltrane.desktop.
  QApplication::setDesktopFileName(QStringLiteral("org.veltrane.Veltrane"));
  // Windows that set no icon of their own, such as message boxes, show this one.
  QApplication::setWindowIcon(ApplicationIcon());
}

}  // namespace veltrane::ui
