// A Qt plugin that is not this build's library, for the tests of how the
// program loads its own: Veltrane's window or schedule library from another
// build (VELTRANE_STRANGER_WINDOW, VELTRANE_STRANGER_SCHEDULE), or a plugin
// of some other program. Its start-up code ends the process, so that a
// program that loads it before refusing it dies instead of saying why.
#include <cstdio>
#include <cstdlib>

#include <QObject>
#include <QtPlugin>

#include "schedule/schedule_room.h"
#include "window/window_room.h"

namespace {

struct EndsTheProcess {
  EndsTheProcess() {
    std::fputs("stranger_plugin: its start-up code ran\n", stderr);
    std::_Exit(70);
  }
} ends_the_process;

}  // namespace

// Another build's mark in the rooms' ids.
#undef VELTRANE_BUILD_MARK
#define VELTRANE_BUILD_MARK "0000000000000000"

class StrangerPlugin final : public QObject {
  Q_OBJECT
#if defined(VELTRANE_STRANGER_WINDOW)
  Q_PLUGIN_METADATA(IID VELTRANE_WINDOW_ROOM_IID)
#elif defined(VELTRANE_STRANGER_SCHEDULE)
  Q_PLUGIN_METADATA(IID VELTRANE_SCHEDULE_ROOM_IID)
#else
  Q_PLUGIN_METADATA(IID "org.example.Another.Plugin/1.0")
#endif
};

#include "stranger_plugin.moc"
