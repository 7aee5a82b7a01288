#include "schedule/save_leftovers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#if defined(__unix__) || defined(__APPLE__)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>
#endif

namespace veltrane::ui {
namespace {

// Where whether a process runs cannot be asked, a leftover is one this old.
constexpr qint64 kLeftoverAfterSeconds = 24 * 60 * 60;

// A staged name's share of its file's name, in UTF-8 bytes: short enough
// that the staged name, with QSaveFile's ".Ab12Cd", is never longer than a
// name the file itself may have (255 bytes on most file systems, 143 on some).
constexpr qsizetype kStagedNameStart = 64;

QString Pid() { return QString::number(QCoreApplication::applicationPid()); }

bool Finished(const QString& pid_text, const QFileInfo& info) {
  if (pid_text == Pid()) return true;  // this process's saves run one at a time
#if defined(__unix__) || defined(__APPLE__)
  bool read = false;
  const qint64 pid = pid_text.toLongLong(&read);
  if (read && pid > 0 && pid == static_cast<pid_t>(pid))
    return kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
#endif
  return info.lastModified().secsTo(QDateTime::currentDateTime()) > kLeftoverAfterSeconds;
}

// The UTF-8 bytes of the character that starts at `at` in `text`, and the
// UTF-16 units it takes there.
qsizetype Utf8Size(const QString& text, qsizetype at, qsizetype& units) {
  const char16_t unit = text[at].unicode();
  units = 1;
  if (unit < 0x80) return 1;
  if (unit < 0x800) return 2;
  if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
    units = 2;
    return 4;
  }
  return 3;
}

#if defined(__unix__) || defined(__APPLE__)
// Deepest a temporary folder's subfolders are removed; the spreadsheet
// library's holds none.
constexpr int kDeepestRemoved = 8;

// Removes all that the open folder `folder` holds. Nothing is reached
// through a link: a link is removed as itself, and a subfolder is opened
// only where it is still one, not a link put in its place.
void RemoveContents(int folder, int depth) {
  // Listed first, then removed: a listing is not changed as it is read.
  const int listed = dup(folder);
  if (listed < 0) return;
  DIR* listing = fdopendir(listed);
  if (listing == nullptr) {
    close(listed);
    return;
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(listing);
  for (const std::string& name : names) {
    struct stat info {};
    if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISDIR(info.st_mode)) {
      unlinkat(folder, name.c_str(), 0);
      continue;
    }
    if (depth >= kDeepestRemoved) continue;
    const int subfolder = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (subfolder < 0) continue;
    RemoveContents(subfolder, depth + 1);
    close(subfolder);
    unlinkat(folder, name.c_str(), AT_REMOVEDIR);
  }
}

// Removes the parent's entry `name` where it is this user's own: a
// temporary folder only this user may enter (as every save's is made), with
// all it holds, or a staged file.
void RemoveOwnIn(int parent, const char* name, bool is_folder) {
  if (!is_folder) {
    struct stat info {};
    if (fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
        info.st_uid == geteuid())
      unlinkat(parent, name, 0);
    return;
  }
  const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return;
  struct stat info {};
  if (fstat(folder, &info) == 0 && info.st_uid == geteuid() && (info.st_mode & 07777) == S_IRWXU) {
    RemoveContents(folder, 1);
    unlinkat(parent, name, AT_REMOVEDIR);
  }
  close(folder);
}
#endif

// Removes the leftover `info` where it is this user's own. A shared folder
// such as /tmp may hold names like ours that another user made, to have
// them removed, or followed to what they would have removed.
void RemoveOwn(const QFileInfo& info) {
#if defined(__unix__) || defined(__APPLE__)
  const int parent =
      open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) return;
  RemoveOwnIn(parent, QFile::encodeName(info.fileName()).constData(), info.isDir());
  close(parent);
#else
  if (info.isDir()) QDir(info.filePath()).removeRecursively();
  else QFile::remove(info.filePath());
#endif
}

}  // namespace

QString StagedName(const QString& file_name) {
  // The name's start, cut between characters, never inside one's bytes.
  qsizetype bytes = 0;
  qsizetype end = 0;
  while (end < file_name.size()) {
    qsizetype units = 1;
    const qsizetype size = Utf8Size(file_name, end, units);
    if (bytes + size > kStagedNameStart) break;
    bytes += size;
    end += units;
  }
  return file_name.left(end) + QStringLiteral(".veltrane-save-") + Pid();
}

QString TemporaryFolderTemplate(const QString& parent) {
  return QDir(parent).filePath(QStringLiteral("Veltrane-save-%1-XXXXXX").arg(Pid()));
}

void RemoveLeftovers(const QString& folder) {
  // "….veltrane-save-1234" and "….veltrane-save-1234.Ab12Cd"; "Veltrane-save-1234-Ab12Cd".
  const QRegularExpression staged(QStringLiteral("^.+\\.veltrane-save-(\\d+)(\\.[A-Za-z0-9]{6})?$"));
  const QRegularExpression temporary_folder(QStringLiteral("^Veltrane-save-(\\d+)-[A-Za-z0-9]{6}$"));
  const QDir dir(folder);
  // Only names like ours are looked at, however many files the folder holds.
  const QStringList like_ours = {QStringLiteral("*.veltrane-save-*"), QStringLiteral("Veltrane-save-*")};
  for (const QFileInfo& info : dir.entryInfoList(
           like_ours, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks)) {
    const bool is_folder = info.isDir();
    const QRegularExpressionMatch match = (is_folder ? temporary_folder : staged).match(info.fileName());
    if (match.hasMatch() && Finished(match.captured(1), info)) RemoveOwn(info);
  }
}

}  // namespace veltrane::ui
