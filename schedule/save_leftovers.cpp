#include "schedule/save_leftovers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#if defined(__unix__) || defined(__APPLE__)
#include <cerrno>
#include <csignal>
#endif

namespace veltrane::ui {
namespace {

// Where whether a process runs cannot be asked, a leftover is one this old.
constexpr qint64 kLeftoverAfterSeconds = 24 * 60 * 60;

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

}  // namespace

QString StagedName(const QString& file_name) { return file_name + QStringLiteral(".veltrane-save-") + Pid(); }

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
    if (!match.hasMatch() || !Finished(match.captured(1), info)) continue;
    if (is_folder) QDir(info.filePath()).removeRecursively();
    else QFile::remove(info.filePath());
  }
}

}  // namespace veltrane::ui
