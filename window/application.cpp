#include "window/application.h"

#include <QApplication>
#include <QPixmap>

#include "packaging/app_version.h"

namespace veltrane::ui {
namespace {

// The XPM images are C source: compiled in, they need neither the resource
// system nor Qt's image-format plugins at start.
#include "packaging/icons/veltrane-16x16-16.xpm"
#include "packaging/icons/veltrane-32x32-16.xpm"
#include "packaging/icons/veltrane-32x32-2.xpm"

}  // namespace

void DescribeApplication() {
  QApplication::setApplicationName(QString::fromUtf8(kApplicationName));
  QApplication::setApplicationDisplayName(QString::fromUtf8(kApplicationName));
  QApplication::setApplicationVersion(QString::fromUtf8(kVersionText));
  QApplication::setDesktopFileName(QString::fromUtf8(kDesktopFileName));
  QApplication::setWindowIcon(ApplicationIcon());
}

QIcon ApplicationIcon() {
  QIcon icon;
  icon.addPixmap(QPixmap(veltrane_32x32_16));
  icon.addPixmap(QPixmap(veltrane_16x16_16));
  // Added last, so that where a 32x32 image is asked for the 16-colour one wins.
  icon.addPixmap(QPixmap(veltrane_32x32_2));
  return icon;
}

}  // namespace veltrane::ui
