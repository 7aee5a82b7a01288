#include "ui/app_icon.h"

#include <QPixmap>

// The icons live in a static library, whose resource initialiser the linker
// would otherwise drop; the macro has to be used outside any namespace.
static void LoadIconResources() { Q_INIT_RESOURCE(icons); }

namespace veltrane::ui {

QIcon ApplicationIcon() {
  LoadIconResources();
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/veltrane-32x32-16.xpm"), QSize(32, 32));
  icon.addFile(QStringLiteral(":/icons/veltrane-16x16-16.xpm"), QSize(16, 16));
  // Added last, so that where a 32x32 image is asked for the 16-colour one wins.
  icon.addFile(QStringLiteral(":/icons/veltrane-32x32-2.xpm"), QSize(32, 32));
  return icon;
}

}  // namespace veltrane::ui
