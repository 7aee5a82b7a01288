// Veltrane's start: the command line, or the window, whose library is loaded
// only then, so that the command line runs on Qt Core alone. The user's
// locale is read here, once.
#include <cstdio>
#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QString>

#include "app/command_line.h"
#include "app/display_check.h"
#include "app/launch_arguments.h"
#include "app/platform_guard.h"
#include "app/process_start.h"
#include "app/user_locale.h"
#include "calc/messages.h"
#include "packaging/room_loader.h"
#include "window/window_room.h"

namespace {

// This program's folder, as Qt finds it on each system. Qt tells it only to
// an application object, and the window's is made by its library. The probe
// gets an argv of its own: an application object takes its options out of
// the one it is given, which the window's must still see whole.
QString ProgramFolder(int given_argc, char* given_argv[]) {
  char name[] = "veltrane";
  int argc = 1;
  char* argv[] = {given_argc > 0 ? given_argv[0] : name, nullptr};
  const QCoreApplication probe(argc, argv);
  return QCoreApplication::applicationDirPath();
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace veltrane::app;
  using veltrane::LibraryPath;
  using veltrane::LoadRoom;
  using veltrane::ui::WindowRoom;
  if (!PrepareProcess()) return kFailed;
  const LaunchArguments launch = SplitLaunchArguments(argc, argv);
  if (const auto status = RunWithoutWindow(launch, argc, argv)) return *status;

  const QString path = LibraryPath(ProgramFolder(argc, argv), "window");
  QPluginLoader library(path);
  QString error;
  WindowRoom* room = LoadRoom<WindowRoom>(library, error);
  if (room == nullptr) {
    const QString line = QStringLiteral(
                             "veltrane: the window cannot open: its library, %1, could not be loaded "
                             "(%2); to compute without a window, see veltrane --help\n")
                             .arg(QDir::toNativeSeparators(path), error);
    std::fputs(line.toLocal8Bit().constData(), stderr);
    return kFailed;
  }

  std::optional<PlatformGuard> guard;
  // Written to the terminal as the command line writes: as plain text.
  if (kWindowOnX11OrWayland)
    guard.emplace(veltrane::PlainText(DisplayUnreachableMessage(launch.qt, ProcessEnvironment())));
  const std::unique_ptr<QCoreApplication> application = room->MakeApplication(argc, argv);
  guard.reset();
  return room->ShowWindow(UserLocaleNames());
}
