#include "ui/save_file.h"

#include <QSaveFile>

namespace veltrane::ui {

QString SaveFileWhole(const QString& path, const std::function<QString(QIODevice&)>& write) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  const QString reason = write(file);
  if (!reason.isEmpty()) {
    file.cancelWriting();
    return reason;
  }
  // commit() also reports a write that failed on the way (a full disk).
  if (!file.commit()) return file.errorString();
  return {};
}

QString SaveFileWhole(const QString& path, const QByteArray& bytes) {
  return SaveFileWhole(path, [&bytes](QIODevice& file) -> QString {
    if (file.write(bytes) != bytes.size()) return file.errorString();
    return {};
  });
}

}  // namespace veltrane::ui
