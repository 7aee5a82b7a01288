#include "schedule/save_file.h"

#include <cerrno>
#include <filesystem>
#include <set>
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

// Links followed from a file's name to the file before a save gives up, as
// the system gives up opening one.
constexpr int kMostLinks = 40;

QString PathText(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

// The file a save to `path` replaces: at the end of its links where it is
// one (a link to a link: each is followed), the path itself where not. Fails
// where the links lead round in a circle or through more than kMostLinks.
SaveResult FollowLinks(const QString& path, QString& file) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path at = fs::absolute(QFile::encodeName(path).toStdString(), error);
  if (error) return SaveResult::Failed(QString::fromLocal8Bit(error.message()));
  std::set<fs::path> passed;
  for (int links = 0; fs::is_symlink(fs::symlink_status(at, error)); ++links) {
    // Named from its folder's real place: a link's relative target is read
    // from there, and a link met twice is known as the same.
    const fs::path folder = fs::canonical(at.parent_path(), error);
    if (error) return SaveResult::Failed(QString::fromLocal8Bit(error.message()));
    at = folder / at.filename();
    if (!passed.insert(at).second)
      return SaveResult::Failed(Tr("its links lead round in a circle, back to “%1”.").arg(PathText(at)));
    if (links == kMostLinks)
      return SaveResult::Failed(
          Tr("it leads on from link to link through more than %1 links.").arg(kMostLinks));
    const fs::path target = fs::read_symlink(at, error);
    if (error) return SaveResult::Failed(QString::fromLocal8Bit(error.message()));
    at = target.is_absolute() ? target : folder / target;
  }
  // The file's folder by its real name too, where it is there.
  if (const fs::path folder = fs::canonical(at.parent_path(), error); !error) at = folder / at.filename();
  file = PathText(at);
  return SaveResult::Done();
}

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
  QString target;
  if (SaveResult followed = FollowLinks(path, target); !followed.ok()) return followed;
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
