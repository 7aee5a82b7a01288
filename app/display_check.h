// Whether the window has anywhere to go, told before Qt is asked to open it:
// Qt ends the program with an abort when no platform it tries can start, and
// a person without a display deserves a sentence instead of a core dump.
//
// The platforms are the ones Qt would try, in its order: the -platform
// option, else QT_QPA_PLATFORM, else Wayland (where WAYLAND_DISPLAY is set or
// XDG_SESSION_TYPE is "wayland") and then X11. X11 needs DISPLAY or a
// -display option; Wayland needs WAYLAND_SOCKET, or the compositor's socket
// (WAYLAND_DISPLAY, "wayland-0" when unset, under XDG_RUNTIME_DIR unless it is
// a path). Any other platform (offscreen, vnc, eglfs, ...) is trusted.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/launch_arguments.h"

namespace veltrane::app {

// Whether the window's platforms are X11 and Wayland, where this check and
// the platform guard (window/platform_guard.h) apply. Elsewhere (Windows,
// macOS) the system has one platform, and the window is left to Qt.
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
inline constexpr bool kWindowOnX11OrWayland = true;
#else
inline constexpr bool kWindowOnX11OrWayland = false;
#endif

struct DisplayEnvironment {
  // A variable's value, or nullptr where it is not set.
  std::function<const char*(const char*)> variable;
  // Whether `path` names a socket.
  std::function<bool(const std::string& path)> is_socket;
};

// True where at least one of those platforms may start.
bool CanOpenWindow(const std::vector<QtOption>& qt, const DisplayEnvironment& environment);

// The environment of this process.
DisplayEnvironment ProcessEnvironment();

// The one line said when CanOpenWindow() is false: what each platform lacks,
// with what was named quoted as messages quote entries.
//   nothing set                     "veltrane: the window needs a display, and neither DISPLAY
//                                    nor WAYLAND_DISPLAY names one; to compute without a ..."
//   WAYLAND_DISPLAY=/etc/passwd     "veltrane: the window needs a display: WAYLAND_DISPLAY names
//                                    “/etc/passwd”, which is not a Wayland socket, and DISPLAY
//                                    is not set; ..."
//   QT_QPA_PLATFORM=xcb             "...: QT_QPA_PLATFORM asks for “xcb”, and DISPLAY is not set; ..."
std::string NoDisplayMessage(const std::vector<QtOption>& qt, const DisplayEnvironment& environment);

// The one line said when a platform that may start could not, after all
// (see PlatformGuard): what Qt was to open the window on.
//   DISPLAY=:9                      "veltrane: the window could not open on the X display “:9”
//                                    that DISPLAY names; to compute without a window, see ..."
//   QT_QPA_PLATFORM=vnc             "...on the platform “vnc” that QT_QPA_PLATFORM names; ..."
std::string DisplayUnreachableMessage(const std::vector<QtOption>& qt, const DisplayEnvironment& environment);

}  // namespace veltrane::app
