/*
 * Works out from Qt's options and the environment, without starting Qt, whether a window could
 * open, and words the error when it can't. PlatformsToTry gives the candidates in order, and
 * WhyNot gives each one's obstacle, an empty string meaning that it may start. CanOpenWindow looks
 * for a candidate without an obstacle, NoDisplayMessage lists the obstacles, and
 * DisplayUnreachableMessage names the candidates that had none. Variables and sockets are reached
 * only through DisplayEnvironment, and nothing is kept between calls.
 */
#include "app/display_check.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "calc/messages.h"

namespace veltrane::app {
namespace {

constexpr char kWithoutWindow[] = "; to compute without a window, see veltrane --help\n";

// For variables where empty counts as unset; DISPLAY and WAYLAND_DISPLAY are also tested for null
// alone, so that a message can tell "not set" from "empty".
bool IsSetAndNotEmpty(const char* value) { return value != nullptr && *value != '\0'; }

// "wayland:x;;xcb" gives {"wayland", "xcb"}; a list of separators alone, such as ";", gives none.
std::vector<std::string> SplitPlatformList(std::string_view list) {
  std::vector<std::string> platforms;
  while (!list.empty()) {
    const auto semicolon = list.find(';');
    std::string_view entry = list.substr(0, semicolon);
    // The last entry has no semicolon, and npos + 1 would wrap to 0 and repeat it forever, so the
    // list is emptied instead.
    list = semicolon == list.npos ? std::string_view() : list.substr(semicolon + 1);
    entry = entry.substr(0, entry.find(':'));
    if (!entry.empty()) platforms.emplace_back(entry);
  }
  return platforms;
}

// The platforms Qt would try, in order, each as named with its ":options"
// removed, and what named them.
struct PlatformChoice {
  std::vector<std::string> platforms;  // {"wayland", "xcb"}
  std::string named_by;                // "-platform", "QT_QPA_PLATFORM"; empty for Qt's own choice
  std::string as_named;                // the option's or the variable's value
};

PlatformChoice PlatformsToTry(const std::vector<QtOption>& qt, const DisplayEnvironment& environment) {
  // An empty -platform falls through to the variable. A value such as ";" does not: it is the
  // choice, with no platforms in it.
  if (const std::string* platform = QtOptionValue(qt, "platform"))
    if (!platform->empty()) return {SplitPlatformList(*platform), "-platform", *platform};
  if (const char* platform = environment.variable("QT_QPA_PLATFORM"); IsSetAndNotEmpty(platform))
    return {SplitPlatformList(platform), "QT_QPA_PLATFORM", platform};
  const char* session_type = environment.variable("XDG_SESSION_TYPE");
  // WAYLAND_DISPLAY counts here even when empty; WhyNoWayland then reports it, and xcb still gets
  // its turn.
  if (environment.variable("WAYLAND_DISPLAY") != nullptr ||
      (session_type != nullptr && std::string_view(session_type) == "wayland"))
    return {{"wayland", "xcb"}, {}, {}};
  return {{"xcb"}, {}, {}};
}

// Why X11 cannot be reached; empty where it may be.
std::string WhyNoX11(const std::vector<QtOption>& qt, const DisplayEnvironment& environment) {
  // The option takes the place of DISPLAY, which then no longer matters.
  if (QtOptionValue(qt, "display") != nullptr) return {};
  const char* display = environment.variable("DISPLAY");
  if (display == nullptr) return "DISPLAY is not set";
  if (*display == '\0') return "DISPLAY is empty";
  return {};
}

// Why Wayland cannot be reached, as its client library looks for the
// compositor; empty where it may be.
std::string WhyNoWayland(const DisplayEnvironment& environment) {
  // Comes first because an inherited connection needs neither a socket name nor a runtime
  // directory.
  if (IsSetAndNotEmpty(environment.variable("WAYLAND_SOCKET"))) return {};
  const char* display = environment.variable("WAYLAND_DISPLAY");
  const char* runtime_dir = environment.variable("XDG_RUNTIME_DIR");
  if (display == nullptr) {
    if (!IsSetAndNotEmpty(runtime_dir)) return "neither WAYLAND_DISPLAY nor XDG_RUNTIME_DIR is set";
    // wayland-0 is the client library's default name when WAYLAND_DISPLAY is unset.
    if (environment.is_socket(std::string(runtime_dir) + "/wayland-0")) return {};
    return "no Wayland socket " + Quoted("wayland-0") + " is in XDG_RUNTIME_DIR (WAYLAND_DISPLAY is not set)";
  }
  if (*display == '\0') return "WAYLAND_DISPLAY is empty";
  const std::string named = "WAYLAND_DISPLAY names " + Quoted(display);
  // An absolute path is used as it stands, so this precedes the check of XDG_RUNTIME_DIR, which
  // only a relative name needs.
  if (*display == '/')
    return environment.is_socket(display) ? std::string() : named + ", which is not a Wayland socket";
  if (!IsSetAndNotEmpty(runtime_dir))
    return named + ", but XDG_RUNTIME_DIR, where its socket would be, is not set";
  if (environment.is_socket(std::string(runtime_dir) + "/" + display)) return {};
  return named + ", which is not a Wayland socket in XDG_RUNTIME_DIR";
}

// Why `platform` cannot start; empty where it may. Platforms other than X11
// and Wayland (offscreen, vnc, eglfs, ...) are trusted.
std::string WhyNot(const std::string& platform, const std::vector<QtOption>& qt,
                   const DisplayEnvironment& environment) {
  if (platform == "xcb") return WhyNoX11(qt, environment);
  // The prefix also takes in variants such as wayland-egl.
  if (platform.starts_with("wayland")) return WhyNoWayland(environment);
  return {};
}

// What Qt was to open `platform` on, for a platform that may start:
// "the X display “:1” that DISPLAY names".
std::string WhatIsNamed(const std::string& platform, const PlatformChoice& choice,
                        const std::vector<QtOption>& qt, const DisplayEnvironment& environment) {
  if (platform == "xcb") {
    if (const std::string* display = QtOptionValue(qt, "display"))
      return "the X display " + Quoted(*display) + " that -display names";
    // DISPLAY can't be null here as long as WhyNot was empty for this platform, which callers must
    // check first.
    return "the X display " + Quoted(environment.variable("DISPLAY")) + " that DISPLAY names";
  }
  if (platform.starts_with("wayland")) {
    if (IsSetAndNotEmpty(environment.variable("WAYLAND_SOCKET")))
      return "the Wayland connection that WAYLAND_SOCKET hands over";
    if (const char* display = environment.variable("WAYLAND_DISPLAY"))
      return "the Wayland socket " + Quoted(display) + " that WAYLAND_DISPLAY names";
    return "the Wayland socket " + Quoted("wayland-0") + " in XDG_RUNTIME_DIR";
  }
  // Only a platform named by the option or the variable gets here, since Qt's own choice holds
  // just wayland and xcb; named_by is therefore filled.
  return "the platform " + Quoted(choice.as_named) + " that " + choice.named_by + " names";
}

// Keeps the order of first mention. Skipping empty parts lets WhyNot's result be passed in
// unchecked, and "wayland;wayland-egl" gives its shared reason once.
void AddOnce(std::vector<std::string>& parts, std::string part) {
  if (!part.empty() && std::find(parts.begin(), parts.end(), part) == parts.end())
    parts.push_back(std::move(part));
}

}  // namespace

// One candidate is enough: without a Wayland socket but with DISPLAY=:0, {"wayland", "xcb"} gives
// true. No connection is tried.
bool CanOpenWindow(const std::vector<QtOption>& qt, const DisplayEnvironment& environment) {
  for (const std::string& platform : PlatformsToTry(qt, environment).platforms)
    if (WhyNot(platform, qt, environment).empty()) return true;
  return false;
}

DisplayEnvironment ProcessEnvironment() {
  return {[](const char* name) { return std::getenv(name); },
          [](const std::string& path) {
            // With the error code, a path that can't be examined gives false instead of throwing.
            std::error_code error;
            return std::filesystem::is_socket(path, error);
          }};
}

// Expects CanOpenWindow to be false, since a platform that may start adds no reason.
std::string NoDisplayMessage(const std::vector<QtOption>& qt, const DisplayEnvironment& environment) {
  const PlatformChoice choice = PlatformsToTry(qt, environment);
  std::vector<std::string> reasons;
  if (!choice.named_by.empty())
    reasons.push_back(choice.named_by + " asks for " + Quoted(choice.as_named) +
                      (choice.platforms.empty() ? ", which names no platform" : ""));
  for (const std::string& platform : choice.platforms) AddOnce(reasons, WhyNot(platform, qt, environment));
  // A named platform would have added a reason of its own, so this matches only Qt's own choice of
  // xcb alone, where one sentence can cover both variables.
  if (reasons == std::vector<std::string>{"DISPLAY is not set"} &&
      environment.variable("WAYLAND_DISPLAY") == nullptr)
    return std::string(
               "veltrane: the window needs a display, and neither DISPLAY nor "
               "WAYLAND_DISPLAY names one") +
           kWithoutWindow;
  return "veltrane: the window needs a display: " + Listed(reasons) + kWithoutWindow;
}

std::string DisplayUnreachableMessage(const std::vector<QtOption>& qt,
                                      const DisplayEnvironment& environment) {
  const PlatformChoice choice = PlatformsToTry(qt, environment);
  std::vector<std::string> named;
  // With DISPLAY=:1 and no Wayland socket, only the X display is named, as Wayland was already
  // ruled out.
  for (const std::string& platform : choice.platforms)
    if (WhyNot(platform, qt, environment).empty())
      AddOnce(named, WhatIsNamed(platform, choice, qt, environment));
  if (named.empty()) return NoDisplayMessage(qt, environment);
  return "veltrane: the window could not open on " + Listed(named, "or") + kWithoutWindow;
}

}  // namespace veltrane::app
