// How the program's start tells Qt's options from its own, and whether the
// window has a display to go to, for the environments a person may start it in.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QtTest>

#include "app/display_check.h"
#include "app/launch_arguments.h"

using veltrane::app::CanOpenWindow;
using veltrane::app::DisplayEnvironment;
using veltrane::app::DisplayUnreachableMessage;
using veltrane::app::LaunchArguments;
using veltrane::app::NoDisplayMessage;
using veltrane::app::QtOption;
using veltrane::app::SplitLaunchArguments;

namespace {

// Splits at blanks alone, so a newline or control character stays inside its word, which the rows
// with such characters rely on. Runs of blanks give no empty words.
std::vector<std::string> Words(const QString& text) {
  std::vector<std::string> words;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    words.push_back(word.toStdString());
  return words;
}

LaunchArguments Split(const QString& command_line) {
  std::vector<std::string> words = Words(command_line);
  // Takes the place of argv[0], the program's name; the "nothing" row expects it in neither list.
  words.insert(words.begin(), "veltrane");
  std::vector<const char*> argv;
  // The pointers are taken once `words` has its final size: a later insertion could move the
  // strings and leave argv pointing at freed memory.
  for (const std::string& word : words) argv.push_back(word.c_str());
  return SplitLaunchArguments(static_cast<int>(argv.size()), argv.data());
}

// "platform=offscreen reverse": each Qt option, with its value after "=".
QString Describe(const std::vector<QtOption>& options) {
  // A flag without a value prints as its bare name, while an empty value would still show its "=",
  // so the two stay distinct in a comparison.
  QStringList parts;
  for (const QtOption& option : options)
    parts << QString::fromStdString(option.name + (option.value ? "=" + *option.value : ""));
  return parts.join(QLatin1Char(' '));
}

// The words Split makes hold no blanks, so the joined text still shows where one argument ends and
// the next begins.
QString Join(const std::vector<std::string>& words) {
  QStringList parts;
  for (const std::string& word : words) parts << QString::fromStdString(word);
  return parts.join(QLatin1Char(' '));
}

// A start as a table row gives it: Qt's options from `command_line`, the
// variables from "NAME=VALUE NAME=VALUE", and the paths that are sockets.
class Start {
 public:
  Start(const QString& command_line, const QString& environment, const QString& sockets)
      : qt_(Split(command_line).qt) {
    // "-platform =" stands for an empty value, which Words() cannot carry.
    for (QtOption& option : qt_)
      if (option.value == "=") option.value = "";
    for (const std::string& pair : Words(environment)) {
      // Cuts at the first "=", so QT_QPA_PLATFORM=offscreen:fontengine=freetype keeps
      // "offscreen:fontengine=freetype" as its value. "DISPLAY=" stores an empty string, which is
      // not the same as leaving DISPLAY out. Each word must hold an "=".
      const auto equals = pair.find('=');
      variables_[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
    for (const std::string& path : Words(sockets)) sockets_.insert(path);
  }
  Start(const Start&) = delete;
  Start& operator=(const Start&) = delete;

  const std::vector<QtOption>& qt() const { return qt_; }
  DisplayEnvironment environment() const {
    // Both functions hold `this`, so a Start must outlive the DisplayEnvironment it hands out. An
    // unset variable gives null and one set to nothing gives an empty string; the returned
    // pointers last because variables_ does not change after construction.
    return {[this](const char* name) -> const char* {
              const auto found = variables_.find(name);
              return found == variables_.end() ? nullptr : found->second.c_str();
            },
            [this](const std::string& path) { return sockets_.count(path) > 0; }};
  }

 private:
  std::vector<QtOption> qt_;
  std::map<std::string, std::string> variables_;
  std::set<std::string> sockets_;
};

// What every message says after its reason.
const QString kWithoutWindow = QStringLiteral("; to compute without a window, see veltrane --help\n");

// Typed text as the messages quote it.
QString Quoted(const QString& text) {
  // The inner pair, U+2068 and U+2069, isolates the text's direction, so that right-to-left
  // characters in it do not reorder the message around the quotes.
  return QStringLiteral("\u201C\u2068") + text + QStringLiteral("\u2069\u201D");
}

}  // namespace

// Each test is a pair of slots: Qt Test runs the plain one once for each row its _data partner
// adds. The variables and sockets come from the row through Start, so the results do not hang on
// the session the tests run in.
class LaunchTest final : public QObject {
  Q_OBJECT

 private slots:
  void splitsQtOptionsFromOurs_data() {
    QTest::addColumn<QString>("command_line");
    QTest::addColumn<QString>("qt");
    QTest::addColumn<QString>("own");
    QTest::newRow("nothing") << ""
                             << ""
                             << "";
    QTest::newRow("platform") << "-platform offscreen"
                              << "platform=offscreen"
                              << "";
    QTest::newRow("platform, two dashes") << "--platform offscreen"
                                          << "platform=offscreen"
                                          << "";
    // With no word left to be its value, the option goes to the program's own arguments unchanged.
    QTest::newRow("platform without its value") << "-platform"
                                                << ""
                                                << "-platform";
    QTest::newRow("platform after =, which Qt does not read") << "-platform=offscreen"
                                                              << ""
                                                              << "-platform=offscreen";
    // Unlike -platform, -style does take its value after "=", and the next word is then not used
    // up as a value.
    QTest::newRow("style after =") << "-style=fusion --help"
                                   << "style=fusion"
                                   << "--help";
    QTest::newRow("flags") << "-reverse --nograb"
                           << "reverse nograb"
                           << "";
    // The word after -title is its value whatever it looks like, so "-platform" is not read here
    // as an option lacking its own value.
    QTest::newRow("a value that looks like an option") << "-title -platform"
                                                       << "title=-platform"
                                                       << "";
    QTest::newRow("the loan") << "--amount 100000 --rate 6 --years 30"
                              << ""
                              << "--amount 100000 --rate 6 --years 30";
    // Each list keeps the order of the command line, though the arguments between are taken out.
    QTest::newRow("Qt's and ours mixed") << "-platform xcb --version -display :1"
                                         << "platform=xcb display=:1"
                                         << "--version";
    QTest::newRow("an argument that is no option") << "100000"
                                                   << ""
                                                   << "100000";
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
    // The trailing blank lets a row append further variables directly.
    const QString runtime = QStringLiteral("XDG_RUNTIME_DIR=/run/user/1000 ");
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << "" << false;
    QTest::newRow("X11") << ""
                         << "DISPLAY=:0"
                         << "" << true;
    // An empty DISPLAY counts for no more than a missing one.
    QTest::newRow("DISPLAY empty") << ""
                                   << "DISPLAY="
                                   << "" << false;
    // The option's value does the work of DISPLAY, which is unset here.
    QTest::newRow("-display") << "-display :1"
                              << ""
                              << "" << true;
    // The socket looked for is the runtime directory joined with the name: /run/user/1000 and
    // wayland-1 give /run/user/1000/wayland-1.
    QTest::newRow("Wayland") << "" << runtime + "WAYLAND_DISPLAY=wayland-1"
                             << "/run/user/1000/wayland-1" << true;
    // Another compositor's socket is there, but a name that was given is not exchanged for the
    // default wayland-0.
    QTest::newRow("Wayland named, no compositor") << "" << runtime + "WAYLAND_DISPLAY=wayland-1"
                                                  << "/run/user/1000/wayland-0" << false;
    // The socket exists, yet its path cannot be built from the bare name without XDG_RUNTIME_DIR.
    QTest::newRow("Wayland named, no runtime directory") << ""
                                                         << "WAYLAND_DISPLAY=wayland-1"
                                                         << "/run/user/1000/wayland-1" << false;
    // Set but empty is not the same as unset: the default wayland-0 is not tried, though its
    // socket is there.
    QTest::newRow("Wayland empty") << "" << runtime + "WAYLAND_DISPLAY="
                                   << "/run/user/1000/wayland-0" << false;
    // A value starting with "/" is the whole path, so XDG_RUNTIME_DIR is not needed.
    QTest::newRow("Wayland socket as a path") << ""
                                              << "WAYLAND_DISPLAY=/tmp/compositor"
                                              << "/tmp/compositor" << true;
    // The session type alone brings in Wayland, under the default name wayland-0.
    QTest::newRow("Wayland session, default socket") << "" << runtime + "XDG_SESSION_TYPE=wayland"
                                                     << "/run/user/1000/wayland-0" << true;
    QTest::newRow("Wayland session, no socket") << "" << runtime + "XDG_SESSION_TYPE=wayland"
                                                << "" << false;
    // One platform with a display is enough; the missing socket does not settle the answer while
    // DISPLAY is set.
    QTest::newRow("Wayland without its socket falls back to X11")
        << "" << runtime + "WAYLAND_DISPLAY=wayland-1 DISPLAY=:0"
        << "" << true;
    // WAYLAND_SOCKET holds the number of an open descriptor, so no socket path has to exist.
    QTest::newRow("inherited socket, Wayland asked for") << ""
                                                         << "QT_QPA_PLATFORM=wayland WAYLAND_SOCKET=3"
                                                         << "" << true;
    // The same variable as in the row above, but without Wayland asked for it does not count, and
    // DISPLAY is unset.
    QTest::newRow("inherited socket alone: Qt tries X11") << ""
                                                          << "WAYLAND_SOCKET=3"
                                                          << "" << false;
    // The offscreen platform draws into memory and needs no display.
    QTest::newRow("offscreen") << ""
                               << "QT_QPA_PLATFORM=offscreen"
                               << "" << true;
    // The platform's name ends at the colon; what follows are options to it and must not spoil the
    // match.
    QTest::newRow("offscreen with options") << ""
                                            << "QT_QPA_PLATFORM=offscreen:fontengine=freetype"
                                            << "" << true;
    QTest::newRow("X11 asked for, no DISPLAY") << ""
                                               << "QT_QPA_PLATFORM=xcb"
                                               << "" << false;
    // An explicit platform shuts out the others: the Wayland socket is there but does not help
    // xcb.
    QTest::newRow("X11 asked for, Wayland there")
        << "" << runtime + "QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-0"
        << "/run/user/1000/wayland-0" << false;
    // The names are separated by ";". Wayland has no socket here, so the answer comes from xcb and
    // DISPLAY.
    QTest::newRow("a list, the second there") << ""
                                              << "QT_QPA_PLATFORM=wayland;xcb DISPLAY=:0"
                                              << "" << true;
    // A name of the Wayland family is enough to look for wayland-0, with neither WAYLAND_DISPLAY
    // nor a session type set.
    QTest::newRow("wayland-egl") << "" << runtime + "QT_QPA_PLATFORM=wayland-egl"
                                 << "/run/user/1000/wayland-0" << true;
    QTest::newRow("-platform offscreen") << "-platform offscreen"
                                         << ""
                                         << "" << true;
    // Were the variable to win, offscreen would make this true; xcb without DISPLAY makes it
    // false.
    QTest::newRow("-platform over QT_QPA_PLATFORM") << "-platform xcb"
                                                    << "QT_QPA_PLATFORM=offscreen"
                                                    << "" << false;
    // Start turns the "=" into an empty value, which is passed over as though -platform were not
    // given.
    QTest::newRow("-platform empty: QT_QPA_PLATFORM counts") << "-platform ="
                                                             << "QT_QPA_PLATFORM=offscreen"
                                                             << "" << true;
  }
  void tellsWhetherTheWindowCanOpen() {
    QFETCH(QString, command_line);
    QFETCH(QString, environment);
    QFETCH(QString, sockets);
    QFETCH(bool, can_open);
    // Named rather than temporary, as the environment's functions point back into it.
    const Start start(command_line, environment, sockets);
    QCOMPARE(CanOpenWindow(start.qt(), start.environment()), can_open);
  }

  // Without a display: what each platform Qt would try lacks, with what was
  // named quoted, so that a variable holding terminal controls cannot act on
  // the terminal.
  void saysWhyNoDisplayIsThere_data() {
    QTest::addColumn<QString>("command_line");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("sockets");
    QTest::addColumn<QString>("says");  // between "veltrane: the window needs a display" and kWithoutWindow
    const QString runtime = QStringLiteral("XDG_RUNTIME_DIR=/run/user/1000 ");
    const QString no_display = QStringLiteral(" and DISPLAY is not set");
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << ""
                                 << ", and neither DISPLAY nor WAYLAND_DISPLAY names one";
    // Only the variable that is set but empty is told of; the unset WAYLAND_DISPLAY goes
    // unmentioned.
    QTest::newRow("DISPLAY empty") << ""
                                   << "DISPLAY="
                                   << ""
                                   << ": DISPLAY is empty";
    // For a full path the reason leaves out "in XDG_RUNTIME_DIR", since that directory plays no
    // part in finding it.
    QTest::newRow("Wayland named as a file") << ""
                                             << "WAYLAND_DISPLAY=/etc/passwd"
                                             << ""
                                             << ": WAYLAND_DISPLAY names " + Quoted("/etc/passwd") +
                                                    ", which is not a Wayland socket" + no_display;
    // The wayland-0 socket that does exist is not offered in the message; only the name that was
    // set is.
    QTest::newRow("Wayland named, no compositor")
        << "" << runtime + "WAYLAND_DISPLAY=wayland-1"
        << "/run/user/1000/wayland-0"
        << ": WAYLAND_DISPLAY names " + Quoted("wayland-1") +
               ", which is not a Wayland socket in XDG_RUNTIME_DIR" + no_display;
    QTest::newRow("Wayland named, no runtime directory")
        << ""
        << "WAYLAND_DISPLAY=wayland-1"
        << ""
        << ": WAYLAND_DISPLAY names " + Quoted("wayland-1") +
               ", but XDG_RUNTIME_DIR, where its socket would be, is not set" + no_display;
    QTest::newRow("Wayland empty") << "" << runtime + "WAYLAND_DISPLAY="
                                   << ""
                                   << ": WAYLAND_DISPLAY is empty" + no_display;
    // The name quoted is the default, which the person did not type, so the parenthesis tells why
    // it was looked for.
    QTest::newRow("Wayland session, no socket")
        << "" << runtime + "XDG_SESSION_TYPE=wayland"
        << ""
        << ": no Wayland socket " + Quoted("wayland-0") +
               " is in XDG_RUNTIME_DIR (WAYLAND_DISPLAY is not set)" + no_display;
    QTest::newRow("Wayland session, no runtime directory")
        << ""
        << "XDG_SESSION_TYPE=wayland"
        << ""
        << ": neither WAYLAND_DISPLAY nor XDG_RUNTIME_DIR is set" + no_display;
    // The Wayland socket is there, but the message keeps to the platform asked for and what that
    // one lacks.
    QTest::newRow("X11 asked for, Wayland there")
        << "" << runtime + "QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-0"
        << "/run/user/1000/wayland-0"
        << ": QT_QPA_PLATFORM asks for " + Quoted("xcb") + no_display;
    // The source named is the option, not the variable it overrides, so that the reader changes
    // the right one.
    QTest::newRow("-platform over QT_QPA_PLATFORM") << "-platform xcb"
                                                    << "QT_QPA_PLATFORM=offscreen"
                                                    << ""
                                                    << ": -platform asks for " + Quoted("xcb") + no_display;
    // wayland and wayland-egl lack the same thing, so their shared reason stands once, ahead of
    // the one for xcb.
    QTest::newRow("a list, each lacking")
        << ""
        << "QT_QPA_PLATFORM=wayland;xcb;wayland-egl"
        << ""
        << ": QT_QPA_PLATFORM asks for " + Quoted("wayland;xcb;wayland-egl") +
               ", neither WAYLAND_DISPLAY nor XDG_RUNTIME_DIR is set" + no_display;
    // Splitting ";" leaves no name to try, so no lack of a display is listed after the quoted
    // value.
    QTest::newRow("a list of no platform")
        << ""
        << "QT_QPA_PLATFORM=;"
        << ""
        << ": QT_QPA_PLATFORM asks for " + Quoted(";") + ", which names no platform";
    // Escape (U+001B) and bell (U+0007) come out as visible code points, while the printable
    // characters between them stay as typed. The quote holds the whole value, options included,
    // though xcb alone decides the reason.
    QTest::newRow("terminal controls in QT_QPA_PLATFORM")
        << ""
        << "QT_QPA_PLATFORM=xcb:\x1b[2J\x1b]0:owned\x07"
        << ""
        << ": QT_QPA_PLATFORM asks for " + Quoted("xcb:<U+001B>[2J<U+001B>]0:owned<U+0007>") + no_display;
    // Both the newline, which could begin a line looking like the program's own, and U+202E, which
    // reverses the text after it, are spelled out.
    QTest::newRow("a line forged in WAYLAND_DISPLAY")
        << ""
        << "WAYLAND_DISPLAY=/x\nveltrane:\u202Eok"
        << ""
        << ": WAYLAND_DISPLAY names " + Quoted("/x<U+000A>veltrane:<U+202E>ok") +
               ", which is not a Wayland socket" + no_display;
    // The value has 100 characters: the slash and 99 letters. The first 40 are kept, the slash and
    // 39 letters, and an ellipsis marks the cut.
    QTest::newRow("a long WAYLAND_DISPLAY, cut")
        << ""
        << "WAYLAND_DISPLAY=/" + QString(99, QLatin1Char('w')) << ""
        << ": WAYLAND_DISPLAY names " + Quoted("/" + QString(39, QLatin1Char('w')) + "\u2026") +
               ", which is not a Wayland socket" + no_display;
  }
  void saysWhyNoDisplayIsThere() {
    QFETCH(QString, command_line);
    QFETCH(QString, environment);
    QFETCH(QString, sockets);
    QFETCH(QString, says);
    const Start start(command_line, environment, sockets);
    // NoDisplayMessage is for a start that cannot open a window, so a row that could is a mistake
    // in the table and stops here.
    QVERIFY(!CanOpenWindow(start.qt(), start.environment()));
    QCOMPARE(QString::fromStdString(NoDisplayMessage(start.qt(), start.environment())),
             "veltrane: the window needs a display" + says + kWithoutWindow);
  }

  // A display that may be there and was not: what Qt was to open the window
  // on, quoted.
  void saysWhatCouldNotBeOpened_data() {
    QTest::addColumn<QString>("command_line");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("sockets");
    QTest::addColumn<QString>(
        "says");  // between "veltrane: the window could not open on " and kWithoutWindow
    // No connection is attempted: a DISPLAY that is not empty passes CanOpenWindow whether or not
    // a server answers, and this message covers the case where none does.
    QTest::newRow("X11") << ""
                         << "DISPLAY=:9999"
                         << ""
                         << "the X display " + Quoted(":9999") + " that DISPLAY names";
    // Both the value and the source come from the option, so :0 does not appear.
    QTest::newRow("-display over DISPLAY") << "-display :1"
                                           << "DISPLAY=:0"
                                           << ""
                                           << "the X display " + Quoted(":1") + " that -display names";
    QTest::newRow("terminal controls in DISPLAY")
        << ""
        << "DISPLAY=:0\x1b[2J\x1b]0;owned\x07"
        << ""
        << "the X display " + Quoted(":0<U+001B>[2J<U+001B>]0;owned<U+0007>") + " that DISPLAY names";
    // A platform name that is not recognised still passes CanOpenWindow, so the escaped name turns
    // up in this message and not in the one for a missing display.
    QTest::newRow("terminal controls in QT_QPA_PLATFORM")
        << ""
        << "QT_QPA_PLATFORM=\x1b[2J"
        << ""
        << "the platform " + Quoted("<U+001B>[2J") + " that QT_QPA_PLATFORM names";
    // The size after the colon is quoted with the name, as the person typed it.
    QTest::newRow("a platform Qt may not have")
        << "-platform vnc:size=800x600"
        << ""
        << ""
        << "the platform " + Quoted("vnc:size=800x600") + " that -platform names";
    // Both displays may be there, so both are named, joined by "or", with Wayland first.
    QTest::newRow("Wayland, then X11")
        << ""
        << "XDG_RUNTIME_DIR=/run/user/1000 WAYLAND_DISPLAY=wayland-1 DISPLAY=:0"
        << "/run/user/1000/wayland-1"
        << "the Wayland socket " + Quoted("wayland-1") + " that WAYLAND_DISPLAY names or the X display " +
               Quoted(":0") + " that DISPLAY names";
    // No variable gave this name, so the message tells where the socket lies instead of who named
    // it.
    QTest::newRow("Wayland's default socket")
        << ""
        << "XDG_RUNTIME_DIR=/run/user/1000 XDG_SESSION_TYPE=wayland"
        << "/run/user/1000/wayland-0"
        << "the Wayland socket " + Quoted("wayland-0") + " in XDG_RUNTIME_DIR";
    // The descriptor's number would tell a reader nothing, so the variable is named without its
    // value.
    QTest::newRow("an inherited socket") << ""
                                         << "QT_QPA_PLATFORM=wayland WAYLAND_SOCKET=3"
                                         << ""
                                         << "the Wayland connection that WAYLAND_SOCKET hands over";
  }
  void saysWhatCouldNotBeOpened() {
    QFETCH(QString, command_line);
    QFETCH(QString, environment);
    QFETCH(QString, sockets);
    QFETCH(QString, says);
    const Start start(command_line, environment, sockets);
    // The opposite condition to the one in saysWhyNoDisplayIsThere: between them, the two messages
    // cover a start with and without a display to try.
    QVERIFY(CanOpenWindow(start.qt(), start.environment()));
    QCOMPARE(QString::fromStdString(DisplayUnreachableMessage(start.qt(), start.environment())),
             "veltrane: the window could not open on " + says + kWithoutWindow);
  }
};

// Runs the tests without an application object, so they need no display of their own.
QTEST_APPLESS_MAIN(LaunchTest)
#include "launch_test.moc"
