#include "schedule/save_file.h"

#include <cerrno>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace veltrane::ui {

QString SaveFileWhole(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // Unbuffered, so that write() says how many bytes reached the file: a
  // buffered one reports them all written, and a flush that stops part way
  // (a full disk) is then taken for success and leaves a cut file in place.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
  errno = 0;
  const qint64 written = file.write(bytes);
  const int write_error = errno;
  if (written != bytes.size()) {
    file.cancelWriting();
    if (file.error() != QFileDevice::NoError && written < 0) return file.errorString();
    return QCoreApplication::translate("SaveFile", "only %1 of its %2 bytes could be written (%3).")
        .arg(written < 0 ? 0 : written)
        .arg(bytes.size())
        .arg(qt_error_string(write_error));
  }
  if (!file.commit()) return file.errorString();
  return {};
}

QString FolderToSaveIn(const QString& last_folder) {
  // A relative folder would be taken from the working folder, which the
  // person never chose.
  for (const QString& folder :
       {last_folder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()}) {
    const QFileInfo info(folder);
    if (!folder.isEmpty() && info.isAbsolute() && info.isDir()) return QDir::cleanPath(folder);
  }
  return QDir::rootPath();
}

}  // namespace veltrane::ui
