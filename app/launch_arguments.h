// The program's arguments, told apart before any application object exists:
// the options Qt reads itself when it opens a window (-platform, -style, ...),
// and everything else, which is the command line's.
//
//   veltrane                                  qt {}                        own {}
//   veltrane -platform offscreen              qt {{platform, offscreen}}   own {}
//   veltrane --platform=offscreen             qt {}                        own {"--platform=offscreen"}
//   veltrane --amount 1 --rate 6 --years 30   qt {}                        own {all six}
//   veltrane -style=fusion --help             qt {{style, fusion}}         own {"--help"}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::app {

struct QtOption {
  std::string name;                  // without its dashes: "platform"
  std::optional<std::string> value;  // none for a flag such as -reverse
};

struct LaunchArguments {
  std::vector<QtOption> qt;      // Qt's own options, in order
  std::vector<std::string> own;  // the rest, in order; none means the window is wanted
};

// Splits argv[1] to argv[argc - 1]. Qt's options are matched as Qt matches
// them, with one or two leading dashes.
LaunchArguments SplitLaunchArguments(int argc, const char* const* argv);
// The same for the arguments as strings, the program's name first.
LaunchArguments SplitLaunchArguments(const std::vector<std::string>& arguments);

// The value of the last of Qt's options `name` ("platform", "display"), as Qt
// takes the last; nullptr where it is not given.
const std::string* QtOptionValue(const std::vector<QtOption>& qt, std::string_view name);

}  // namespace veltrane::app
