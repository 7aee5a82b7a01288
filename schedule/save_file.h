// Saving a file: where the save dialog opens, and the writing, whole or not
// at all, through QSaveFile: until every byte is on the disk, an existing
// file of that name stays as it was.
#pragma once

#include <QByteArray>
#include <QString>

namespace veltrane::ui {

// Writes `bytes` to `path`; returns why it could not (empty on success).
QString SaveFileWhole(const QString& path, const QByteArray& bytes);

// The folder a save dialog offers, always absolute and existing:
// `last_folder` (where the last save went; may be empty) while it still
// exists, else the user's documents folder where it exists, else the home
// folder, else the file system's root.
QString FolderToSaveIn(const QString& last_folder);

}  // namespace veltrane::ui
