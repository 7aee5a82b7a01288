// How the program's start tells Qt's options from its own, and whether the
// window has a display to go to, for the environments a person may start it in.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QtTest>

#include "app/display_check.h"
#include "app/launch_arguments.h"

using veltrane::ui::CanOpenWindow;
using veltrane::ui::DisplayEnvironment;
using veltrane::ui::LaunchArguments;
using veltrane::ui::QtOption;
using veltrane::ui::SplitLaunchArguments;

namespace {

std::vector<std::string> Words(const QString& text) {
  std::vector<std::string> words;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    words.push_back(word.toStdString());
  return words;
}

LaunchArguments Split(const QString& command_line) {
  std::vector<std::string> words = Words(command_line);
  words.insert(words.begin(), "veltrane");
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  return SplitLaunchArguments(static_cast<int>(argv.size()), argv.data());
}

// "platform=offscreen reverse": each Qt option, with its value after "=".
QString Describe(const std::vector<QtOption>& options) {
  QStringList parts;
  for (const QtOption& option : options)
    parts << QString::fromStdString(option.name + (option.value ? "=" + *option.value : ""));
  return parts.join(QLatin1Char(' '));
}

QString Join(const std::vector<std::string>& words) {
  QStringList parts;
  for (const std::string& word : words) parts << QString::fromStdString(word);
  return parts.join(QLatin1Char(' '));
}

}  // namespace

class LaunchTest final : public QObject {
  Q_OBJECT

 private slots:
  void splitsQtOptionsFromOurs_data() {
    QTest::addColumn<QString>("command_line");
    QTest::addColumn<QString>("qt");
    QTest::addColumn<QString>("own");
    QTest::newRow("nothing") << "" << "" << "";
    QTest::newRow("platform") << "-platform offscreen" << "platform=offscreen" << "";
    QTest::newRow("platform, two dashes") << "--platform offscreen" << "platform=offscreen" << "";
    QTest::newRow("platform without its value") << "-platform" << "" << "-platform";
    QTest::newRow("platform after =, which Qt does not read")
        << "-platform=offscreen" << "" << "-platform=offscreen";
    QTest::newRow("style after =") << "-style=fusion --help" << "style=fusion" << "--help";
    QTest::newRow("flags") << "-reverse --nograb" << "reverse nograb" << "";
    QTest::newRow("a value that looks like an option")
        << "-title -platform" << "title=-platform" << "";
    QTest::newRow("the loan") << "--amount 100000 --rate 6 --years 30" << ""
                              << "--amount 100000 --rate 6 --years 30";
    QTest::newRow("Qt's and ours mixed") << "-platform xcb --version -display :1"
                                         << "platform=xcb display=:1" << "--version";
    QTest::newRow("an argument that is no option") << "100000" << "" << "100000";
  }
  void splitsQtOptionsFromOurs() {
    QFETCH(QString, command_line);
    QFETCH(QString, qt);
    QFETCH(QString, own);
    const LaunchArguments arguments = Split(command_line);
    QCOMPARE(Describe(arguments.qt), qt);
    QCOMPARE(Join(arguments.own), own);
  }

  void tellsWhetherTheWindowCanOpen_data() {
    QTest::addColumn<QString>("command_line");
    QTest::addColumn<QString>("environment");  // NAME=VALUE, separated by blanks
    QTest::addColumn<QString>("sockets");      // the paths that are sockets
    QTest::addColumn<bool>("can_open");
    const QString runtime = QStringLiteral("XDG_RUNTIME_DIR=/run/user/1000 ");
    QTest::newRow("nothing set") << "" << "" << "" << false;
    QTest::newRow("X11") << "" << "DISPLAY=:0" << "" << true;
    QTest::newRow("DISPLAY empty") << "" << "DISPLAY=" << "" << false;
    QTest::newRow("-display") << "-display :1" << "" << "" << true;
    QTest::newRow("Wayland") << "" << runtime + "WAYLAND_DISPLAY=wayland-1"
                             << "/run/user/1000/wayland-1" << true;
    QTest::newRow("Wayland named, no compositor")
        << "" << runtime + "WAYLAND_DISPLAY=wayland-1" << "/run/user/1000/wayland-0" << false;
    QTest::newRow("Wayland named, no runtime directory")
        << "" << "WAYLAND_DISPLAY=wayland-1" << "/run/user/1000/wayland-1" << false;
    QTest::newRow("Wayland empty") << "" << runtime + "WAYLAND_DISPLAY="
                                   << "/run/user/1000/wayland-0" << false;
    QTest::newRow("Wayland socket as a path")
        << "" << "WAYLAND_DISPLAY=/tmp/compositor" << "/tmp/compositor" << true;
    QTest::newRow("Wayland session, default socket")
        << "" << runtime + "XDG_SESSION_TYPE=wayland" << "/run/user/1000/wayland-0" << true;
    QTest::newRow("Wayland session, no socket")
        << "" << runtime + "XDG_SESSION_TYPE=wayland" << "" << false;
    QTest::newRow("Wayland without its socket falls back to X11")
        << "" << runtime + "WAYLAND_DISPLAY=wayland-1 DISPLAY=:0" << "" << true;
    QTest::newRow("inherited socket, Wayland asked for")
        << "" << "QT_QPA_PLATFORM=wayland WAYLAND_SOCKET=3" << "" << true;
    QTest::newRow("inherited socket alone: Qt tries X11")
        << "" << "WAYLAND_SOCKET=3" << "" << false;
    QTest::newRow("offscreen") << "" << "QT_QPA_PLATFORM=offscreen" << "" << true;
    QTest::newRow("offscreen with options")
        << "" << "QT_QPA_PLATFORM=offscreen:fontengine=freetype" << "" << true;
    QTest::newRow("X11 asked for, no DISPLAY") << "" << "QT_QPA_PLATFORM=xcb" << "" << false;
    QTest::newRow("X11 asked for, Wayland there")
        << "" << runtime + "QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-0"
        << "/run/user/1000/wayland-0" << false;
    QTest::newRow("a list, the second there")
        << "" << "QT_QPA_PLATFORM=wayland;xcb DISPLAY=:0" << "" << true;
    QTest::newRow("wayland-egl") << "" << runtime + "QT_QPA_PLATFORM=wayland-egl"
                                 << "/run/user/1000/wayland-0" << true;
    QTest::newRow("-platform offscreen") << "-platform offscreen" << "" << "" << true;
    QTest::newRow("-platform over QT_QPA_PLATFORM")
        << "-platform xcb" << "QT_QPA_PLATFORM=offscreen" << "" << false;
    QTest::newRow("-platform empty: QT_QPA_PLATFORM counts")
        << "-platform =" << "QT_QPA_PLATFORM=offscreen" << "" << true;
  }
  void tellsWhetherTheWindowCanOpen() {
    QFETCH(QString, command_line);
    QFETCH(QString, environment);
    QFETCH(QString, sockets);
    QFETCH(bool, can_open);

    std::map<std::string, std::string> variables;
    for (const std::string& pair : Words(environment)) {
      const auto equals = pair.find('=');
      variables[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
    const std::vector<std::string> socket_list = Words(sockets);
    const std::set<std::string> socket_paths(socket_list.begin(), socket_list.end());
    const DisplayEnvironment lookup{
        [&](const char* name) -> const char* {
          const auto found = variables.find(name);
          return found == variables.end() ? nullptr : found->second.c_str();
        },
        [&](const std::string& path) { return socket_paths.count(path) > 0; }};

    // "-platform =" stands for an empty value, which Words() cannot carry.
    LaunchArguments arguments = Split(command_line);
    for (QtOption& option : arguments.qt)
      if (option.value == "=") option.value = "";
    QCOMPARE(CanOpenWindow(arguments.qt, lookup), can_open);
  }
};

QTEST_APPLESS_MAIN(LaunchTest)
#include "launch_test.moc"
