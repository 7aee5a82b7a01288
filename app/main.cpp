// Veltrane's start: the command line, or the window, whose start is loaded
// only then (window/window_start.h), so that the command line runs without
// Qt. The user's locale is read here, once.
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/command_line.h"
#include "app/display_check.h"
#include "app/launch_arguments.h"
#include "app/process_start.h"
#include "app/user_locale.h"
#include "calc/messages.h"
#include "packaging/app_version.h"
#include "window/window_start.h"

namespace {

// This program's folder: its file as the system tells it (on Linux, with
// every link followed), else as it was started.
std::filesystem::path ProgramFolder(const char* started_as) {
  std::error_code error;
  std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) file = std::filesystem::absolute(started_as != nullptr ? started_as : "veltrane", error);
  return file.parent_path();
}

// The file of the program's library `name` ("window-start").
std::filesystem::path LibraryFile(const std::filesystem::path& program_folder, const char* name) {
  return (program_folder / veltrane::kLibraryFolder / (std::string(name) + veltrane::kLibrarySuffix))
      .lexically_normal();
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace veltrane::app;
  using veltrane::ui::OpenWindowFunction;
  using veltrane::ui::WindowStart;
  if (!PrepareProcess()) return kFailed;
  const LaunchArguments launch = SplitLaunchArguments(argc, argv);
  if (const auto status = RunWithoutWindow(launch)) return *status;

  const std::filesystem::path folder = ProgramFolder(argc > 0 ? argv[0] : nullptr);
  const std::filesystem::path path = LibraryFile(folder, veltrane::ui::kWindowStartLibrary);
  // Kept loaded to the end: the window runs in it.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* function = library != nullptr ? dlsym(library, veltrane::ui::kOpenWindow) : nullptr;
  if (function == nullptr) {
    const char* reason = dlerror();
    std::fputs(("veltrane: the window cannot open: its library, " + path.string() +
                ", could not be loaded (" + (reason != nullptr ? reason : "no reason given") +
                "); to compute without a window, see veltrane --help\n")
                   .c_str(),
               stderr);
    return kFailed;
  }
  WindowStart start{&argc, argv, folder.string(), UserLocaleNames(), {}};
  // Written to the terminal as the command line writes: as plain text.
  if (kWindowOnX11OrWayland)
    start.unreachable_line = veltrane::PlainText(DisplayUnreachableMessage(launch.qt, ProcessEnvironment()));
  return reinterpret_cast<OpenWindowFunction>(function)(start);
}
