// Veltrane's start: the command line, or the user's locale, read once from the
// environment, and the window.
#include <optional>

#include <QApplication>

#include "calc/locale.h"
#include "window/application.h"
#include "app/command_line.h"
#include "window/error_reporter.h"
#include "window/main_window.h"
#include "app/platform_guard.h"

int main(int argc, char* argv[]) {
  if (const auto status = veltrane::ui::RunWithoutWindow(argc, argv)) return *status;

  std::optional<veltrane::ui::PlatformGuard> guard(std::in_place);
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
