#include "schedule/save_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "schedule/save_leftovers.h"

namespace veltrane::ui {
namespace {

QString Tr(const char* text) { return QCoreApplication::translate("SaveFile", text); }

// Writes `bytes` to `path` through QSaveFile: the file is there whole, or not changed.
SaveResult WriteWhole(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // Unbuffered, so that write() says how many bytes reached the file: a
  // buffered one reports them all written, and a flush that stops part way
  // (a full disk) is then taken for success and leaves a cut file in place.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return SaveResult::Failed(file.errorString());
  errno = 0;
  const qint64 written = file.write(bytes);
  const int write_error = errno;
  if (written != bytes.size()) {
    // The write's own reason, read before canceling puts its own in its place.
    const QString reason = written < 0 && file.error() != QFileDevice::NoError
                               ? file.errorString()
                               : Tr("only %1 of its %2 bytes could be written (%3).")
                                     .arg(written < 0 ? 0 : written)
                                     .arg(bytes.size())
                                     .arg(qt_error_string(write_error));
    file.cancelWriting();
    return SaveResult::Failed(reason);
  }
  if (!file.commit()) return SaveResult::Failed(file.errorString());
  return SaveResult::Done();
}

}  // namespace

SaveResult SaveFileWhole(const QString& path, const QByteArray& bytes) {
  const QFileInfo target_info(path);
  const QString target =
      target_info.isSymLink() ? target_info.symLinkTarget() : target_info.absoluteFilePath();
  const QFileInfo target_file(target);
  RemoveLeftovers(target_file.absolutePath());
  // Staged under a name of our own, so that what a killed save leaves is known by its name.
  const QString staged = QDir(target_file.absolutePath()).filePath(StagedName(target_file.fileName()));
  SaveResult written = WriteWhole(staged, bytes);
  if (!written.ok()) return written;
  if (target_file.exists()) QFile::setPermissions(staged, target_file.permissions());
  // Replaces the old file at once, where QFile::rename would refuse to.
  std::error_code error;
  std::filesystem::rename(QFile::encodeName(staged).toStdString(), QFile::encodeName(target).toStdString(),
                          error);
  if (!error) return SaveResult::Done();
  QFile::remove(staged);
  return SaveResult::Failed(QString::fromLocal8Bit(error.message()));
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
