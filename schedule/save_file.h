// Saving a file: where the save dialog opens, and the writing, whole or not
// at all: the bytes go to a file of their own beside the target
// (schedule/save_leftovers.h), through QSaveFile, and replace the target
// only once every one is on the disk; until then an existing file of that
// name stays as it was.
#pragma once

#include <QByteArray>
#include <QString>

#include "schedule/save_result.h"

namespace veltrane::ui {

// Writes `bytes` to `path`, or to the file its symbolic links lead to where
// it is one (no link is replaced), keeping an existing file's permissions;
// first removes what killed saves left in its folder. Links that lead round
// in a circle or through more than 40 links are refused.
SaveResult SaveFileWhole(const QString& path, const QByteArray& bytes);

// The folder a save dialog offers, always absolute and existing:
// `last_folder` (where the last save went; may be empty) while it still
// exists, else the user's documents folder where it exists, else the home
// folder, else the file system's root.
QString FolderToSaveIn(const QString& last_folder);

}  // namespace veltrane::ui
