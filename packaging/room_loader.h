// How the program's libraries are found and loaded: the window's, by the
// window's start (window/window_start.h), and the schedule's, by the window,
// each when it is first needed; here, beside the library folder's name, for
// both. Each library is
// a Qt plugin in the folder kLibraryFolder names from the program's own
// folder, installed and in the build tree alike. A plugin linked into the
// program (the tests link the schedule's) is found before any file.
// Header-only, so that the window's start uses it without linking the window.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QPluginLoader>
#include <QString>

#include "packaging/app_version.h"

namespace veltrane {

// The file of the library `name` ("window", "schedule") for a program in
// `program_folder`: ".../lib/x86_64-linux-gnu/veltrane/schedule.so".
inline QString LibraryPath(const QString& program_folder, const char* name) {
  return QDir::cleanPath(QDir(program_folder).filePath(QString::fromUtf8(kLibraryFolder)) + QLatin1Char('/') +
                         QString::fromUtf8(name) + QString::fromUtf8(kLibrarySuffix));
}

// The object of type `Room` in `loader`'s file, loaded now if it is not yet;
// null where it cannot be, with the reason in `error`. The file's plugin id
// is read first, without loading it: a file that is not Veltrane's library
// of this build is refused before any of its code runs.
template <typename Room>
Room* LoadRoom(QPluginLoader& loader, QString& error) {
  for (QObject* linked : QPluginLoader::staticInstances())
    if (auto* room = qobject_cast<Room*>(linked)) return room;
  // The library's name is its file's ("schedule.so": the schedule library).
  const QString file = loader.fileName();
  const QString name = QFileInfo(loader.fileName()).baseName();
  const QString wanted = QString::fromUtf8(qobject_interface_iid<Room*>());
  const QString id = loader.metaData().value(QStringLiteral("IID")).toString();
  if (id.isEmpty()) {
    // Qt says why: no such file, or no Qt plugin in it.
    error = loader.errorString();
    return nullptr;
  }
  // The id's interface, then the build's mark after its last "-".
  const qsizetype mark_at = wanted.lastIndexOf(QLatin1Char('-'));
  const QString interface = mark_at < 0 ? wanted : wanted.left(mark_at + 1);
  if (id.startsWith(interface)) {
    if (id != wanted) {
      error =
          QStringLiteral("%1 is Veltrane's %2 library from another build (%3, where this program needs %4)")
              .arg(file, name, id.mid(interface.size()), wanted.mid(interface.size()));
      return nullptr;
    }
  } else if (id.startsWith(QStringLiteral("org.veltrane.Veltrane."))) {
    error = QStringLiteral("%1 is a Veltrane library, but not this version's %2 library (%3, not %4)")
                .arg(file, name, id, wanted);
    return nullptr;
  } else {
    error = QStringLiteral("%1 is a Qt plugin, but not Veltrane's %2 library").arg(file, name);
    return nullptr;
  }
  QObject* instance = loader.instance();
  auto* room = qobject_cast<Room*>(instance);
  if (instance == nullptr) error = loader.errorString();
  else if (room == nullptr)
    error = QStringLiteral("%1 names Veltrane's %2 interface but does not provide it").arg(file, name);
  return room;
}

}  // namespace veltrane
