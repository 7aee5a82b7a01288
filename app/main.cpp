// Veltrane's start: the command line, or the user's locale, read once from the
// environment, and the window.
#include <optional>

#include <QApplication>

#include "app/command_line.h"
#include "app/display_check.h"
#include "app/launch_arguments.h"
#include "app/platform_guard.h"
#include "app/process_start.h"
#include "calc/locale.h"
#include "window/application.h"
#include "window/error_reporter.h"
#include "window/main_window.h"

int main(int argc, char* argv[]) {
  if (!veltrane::ui::PrepareProcess()) return veltrane::ui::kFailed;
  const veltrane::ui::LaunchArguments launch = veltrane::ui::SplitLaunchArguments(argc, argv);
  if (const auto status = veltrane::ui::RunWithoutWindow(launch, argc, argv)) return *status;

  std::optional<veltrane::ui::PlatformGuard> guard(
      std::in_place,
      veltrane::ui::DisplayUnreachableMessage(launch.qt, veltrane::ui::ProcessEnvironment()));
  QApplication application(argc, argv);
  guard.reset();
  veltrane::ui::DescribeApplication();

  // The locale's conventions are read from ICU at the first computation;
  // should that fail, the reporter says so then, like any other failure.
  veltrane::ui::MessageBoxReporter reporter;
  veltrane::ui::Form1 window(veltrane::UserLocale(), reporter);
  window.show();
  return QApplication::exec();
}
