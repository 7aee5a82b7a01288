// Writes a file whole or not at all, through QSaveFile: until every byte is
// on the disk, an existing file of that name stays as it was.
#pragma once

#include <QByteArray>
#include <QString>

namespace veltrane::ui {

// Writes `bytes` to `path`; returns why it could not (empty on success).
QString SaveFileWhole(const QString& path, const QByteArray& bytes);

}  // namespace veltrane::ui
