#include "app/display_check.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string_view>

namespace veltrane::ui {
namespace {

bool IsSetAndNotEmpty(const char* value) { return value != nullptr && *value != '\0'; }

std::vector<std::string> SplitPlatformList(std::string_view list) {
  std::vector<std::string> platforms;
  while (!list.empty()) {
    const auto semicolon = list.find(';');
    std::string_view entry = list.substr(0, semicolon);
    list = semicolon == list.npos ? std::string_view() : list.substr(semicolon + 1);
    entry = entry.substr(0, entry.find(':'));
    if (!entry.empty()) platforms.emplace_back(entry);
  }
  return platforms;
}

bool CanReachX11(const std::vector<QtOption>& qt, const DisplayEnvironment& environment) {
  return IsSetAndNotEmpty(environment.variable("DISPLAY")) || QtOptionValue(qt, "display");
}

// As the Wayland client library finds its compositor.
bool CanReachWayland(const DisplayEnvironment& environment) {
  if (IsSetAndNotEmpty(environment.variable("WAYLAND_SOCKET"))) return true;
  const char* display = environment.variable("WAYLAND_DISPLAY");
  const std::string name = display != nullptr ? display : "wayland-0";
  if (name.empty()) return false;
  if (name.front() == '/') return environment.is_socket(name);
  const char* runtime_dir = environment.variable("XDG_RUNTIME_DIR");
  if (!IsSetAndNotEmpty(runtime_dir)) return false;
  return environment.is_socket(std::string(runtime_dir) + "/" + name);
}

// The platforms Qt would try, in order: {"wayland", "xcb"}; each as named,
// with its ":options" removed.
std::vector<std::string> PlatformsToTry(const std::vector<QtOption>& qt,
                                        const DisplayEnvironment& environment) {
  if (const std::string* platform = QtOptionValue(qt, "platform"))
    if (!platform->empty()) return SplitPlatformList(*platform);
  if (const char* platform = environment.variable("QT_QPA_PLATFORM"); IsSetAndNotEmpty(platform))
    return SplitPlatformList(platform);
  // Qt's own choice where nothing names a platform.
  const char* session_type = environment.variable("XDG_SESSION_TYPE");
  if (environment.variable("WAYLAND_DISPLAY") != nullptr ||
      (session_type != nullptr && std::string_view(session_type) == "wayland"))
    return {"wayland", "xcb"};
  return {"xcb"};
}

}  // namespace

bool CanOpenWindow(const std::vector<QtOption>& qt, const DisplayEnvironment& environment) {
  for (const std::string& platform : PlatformsToTry(qt, environment)) {
    if (platform == "xcb") {
      if (CanReachX11(qt, environment)) return true;
    } else if (platform.starts_with("wayland")) {
      if (CanReachWayland(environment)) return true;
    } else {
      return true;
    }
  }
  return false;
}

DisplayEnvironment ProcessEnvironment() {
  return {[](const char* name) { return std::getenv(name); },
          [](const std::string& path) {
            struct stat status {};
            return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
          }};
}

std::string NoDisplayMessage() {
  return "veltrane: the window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY "
         "names one; to compute without a window, see veltrane --help\n";
}

}  // namespace veltrane::ui
