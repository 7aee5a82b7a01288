// The window's start: window-start.so, which the program's start loads when
// the window is wanted (window/window_start.h). Qt comes in with it, and with
// Qt the window's plugin is checked and loaded as the schedule's is
// (packaging/room_loader.h).
#include "window/window_start.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <type_traits>

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QString>

#include "packaging/room_loader.h"
#include "window/platform_guard.h"
#include "window/window_room.h"

extern "C" __attribute__((visibility("default"))) int VELTRANE_OPEN_WINDOW(
    const veltrane::ui::WindowStart& start) {
  using namespace veltrane::ui;
  const QString path = veltrane::LibraryPath(QString::fromStdString(start.program_folder), "window");
  QPluginLoader library(path);
  QString error;
  WindowRoom* room = veltrane::LoadRoom<WindowRoom>(library, error);
  if (room == nullptr) {
    const QString line = QStringLiteral(
                             "veltrane: the window cannot open: its library, %1, could not be loaded "
                             "(%2); to compute without a window, see veltrane --help\n")
                             .arg(QDir::toNativeSeparators(path), error);
    std::fputs(line.toLocal8Bit().constData(), stderr);
    return 1;
  }

  std::optional<PlatformGuard> guard;
  if (!start.unreachable_line.empty()) guard.emplace(start.unreachable_line);
  const std::unique_ptr<QCoreApplication> application = room->MakeApplication(*start.argc, start.argv);
  guard.reset();
  return room->ShowWindow(start.locale);
}

// The function's type is the door's.
static_assert(std::is_same_v<decltype(&VELTRANE_OPEN_WINDOW), veltrane::ui::OpenWindowFunction>);
