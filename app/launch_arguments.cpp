/*
 * Deals the arguments out in one pass from left to right, looking each name up in the tables
 * below: options with a separate value first, then flags, then those with "=". What no table
 * claims goes to the command line, and both lists keep the order typed. The results hold copies,
 * so they outlast the argument strings; QtOptionValue() then searches the Qt list for a single
 * option.
 */
#include "app/launch_arguments.h"

#include <array>
#include <string_view>

namespace veltrane::app {
namespace {

// The options of Qt's application objects and of its X11 platform that take
// the next argument as their value.
constexpr std::array<std::string_view, 17> kQtOptionsWithValue = {"platform",
                                                                  "platformpluginpath",
                                                                  "platformtheme",
                                                                  "plugin",
                                                                  "qwindowgeometry",
                                                                  "geometry",
                                                                  "qwindowicon",
                                                                  "icon",
                                                                  "qwindowtitle",
                                                                  "title",
                                                                  "session",
                                                                  "style",
                                                                  "stylesheet",
                                                                  "display",
                                                                  "name",
                                                                  "visual",
                                                                  "qmljsdebugger"};
// Those that stand alone.
constexpr std::array<std::string_view, 5> kQtFlags = {"reverse", "testability", "widgetcount", "dograb",
                                                      "nograb"};
// Those that may carry their value after "=" instead.
constexpr std::array<std::string_view, 3> kQtOptionsWithInlineValue = {"style", "stylesheet",
                                                                       "qmljsdebugger"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::string_view known : names)
    if (known == name) return true;
  return false;
}

// "-platform" and "--platform" alike give "platform"; anything else gives "".
std::string_view OptionName(std::string_view argument) {
  // A lone "-" has no name, and "--" is left with an empty one; no table holds an empty name, so
  // neither matches.
  if (argument.size() < 2 || argument[0] != '-') return {};
  argument.remove_prefix(argument[1] == '-' ? 2 : 1);
  return argument;
}

}  // namespace

LaunchArguments SplitLaunchArguments(int argc, const char* const* argv) {
  // With argc 0 the list is empty, and the loop, which starts past the program's name, does not
  // run.
  return SplitLaunchArguments(std::vector<std::string>(argv, argv + argc));
}

LaunchArguments SplitLaunchArguments(const std::vector<std::string>& argv) {
  const std::size_t argc = argv.size();
  LaunchArguments arguments;
  for (std::size_t i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const std::string_view name = OptionName(argument);
    // The next argument is the value whatever it looks like: "-platform --help" gives {platform,
    // --help}. ++i steps over it, so it is not sorted a second time. The bound lets a trailing
    // "-platform" fall through to the last branch.
    if (Contains(kQtOptionsWithValue, name) && i + 1 < argc) {
      arguments.qt.push_back({std::string(name), std::string(argv[++i])});
      continue;
    }
    if (Contains(kQtFlags, name)) {
      arguments.qt.push_back({std::string(name), std::nullopt});
      continue;
    }
    // Split at the first "=": "-stylesheet=a=b" gives the value "a=b", and "-style=" gives an
    // empty value, which is not the same as none.
    if (const auto equals = name.find('=');
        equals != name.npos && Contains(kQtOptionsWithInlineValue, name.substr(0, equals))) {
      arguments.qt.push_back({std::string(name.substr(0, equals)), std::string(name.substr(equals + 1))});
      continue;
    }
    // Any other argument, and one of Qt's options missing its value, is ours:
    // the command line reports what it cannot read.
    arguments.own.emplace_back(argument);
  }
  return arguments;
}

// The pointer leads into `qt`, so it holds only while that list is alive and unchanged. Entries
// without a value are passed over.
const std::string* QtOptionValue(const std::vector<QtOption>& qt, std::string_view name) {
  const std::string* value = nullptr;
  for (const QtOption& option : qt)
    if (option.name == name && option.value) value = &*option.value;
  return value;
}

}  // namespace veltrane::app
