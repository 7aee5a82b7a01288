// Writes a file whole or not at all, through QSaveFile: until everything is
// written, an existing file of that name stays as it was.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

namespace veltrane::ui {

// Writes `bytes` to `path`; returns why it could not (empty on success).
QString SaveFileWhole(const QString& path, const QByteArray& bytes);

// Opens `path` for writing and lets `write` fill it; the file is put in place
// only if `write` returns an empty reason and every byte reached the disk.
// Returns why it could not (empty on success).
QString SaveFileWhole(const QString& path, const std::function<QString(QIODevice&)>& write);

}  // namespace veltrane::ui
