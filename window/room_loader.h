// How the program's libraries are found and loaded: the window's, by the
// program's start, and the schedule's, by the window, each when it is first
// needed. Each library is a Qt plugin in the folder kLibraryFolder names
// from the program's own folder, installed and in the build tree alike. A
// plugin linked into the program (the tests link the schedule's) is found
// before any file. Header-only, so that the start uses it without linking
// the window.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QPluginLoader>
#include <QString>

#include "packaging/app_version.h"

namespace veltrane::ui {

// The file of the library `name` ("window", "schedule") for a program in
// `program_folder`: ".../lib/x86_64-linux-gnu/veltrane/schedule.so".
inline QString LibraryPath(const QString& program_folder, const char* name) {
  return QDir::cleanPath(QDir(program_folder).filePath(QString::fromUtf8(kLibraryFolder)) + QLatin1Char('/') +
                         QString::fromUtf8(name) + QString::fromUtf8(kLibrarySuffix));
}

// The object of type `Room` in `loader`'s file, loaded now if it is not yet;
// null where it cannot be, with the reason in `error`.
template <typename Room>
Room* LoadRoom(QPluginLoader& loader, QString& error) {
  for (QObject* linked : QPluginLoader::staticInstances())
    if (auto* room = qobject_cast<Room*>(linked)) return room;
  QObject* instance = loader.instance();
  if (instance == nullptr) {
    error = loader.errorString();
    return nullptr;
  }
  auto* room = qobject_cast<Room*>(instance);
  // The library's name is its file's ("schedule.so": the schedule library).
  if (room == nullptr)
    error = QStringLiteral("%1 is a Qt plugin, but not Veltrane's %2 library")
                .arg(loader.fileName(), QFileInfo(loader.fileName()).baseName());
  return room;
}

}  // namespace veltrane::ui
