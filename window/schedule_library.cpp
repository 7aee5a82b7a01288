/*
 * Loads the schedule's plugin on demand and keeps the room after a success; a failure leaves the
 * pointer null, so the next call tries again.
 */
#include "window/schedule_library.h"

#include <QCoreApplication>
#include <QDir>

#include "packaging/room_loader.h"
#include "schedule/schedule_room.h"

namespace veltrane::ui {

ScheduleLibrary::ScheduleLibrary(QObject* parent) : QObject(parent) {}

ScheduleRoom* ScheduleLibrary::Room(QString& error) {
  if (room_ != nullptr) return room_;
  const QString path = LibraryPath(QCoreApplication::applicationDirPath(), "schedule");
  loader_.setFileName(path);
  QString reason;
  room_ = LoadRoom<ScheduleRoom>(loader_, reason);
  // On success `error` keeps whatever the caller passed in.
  if (room_ == nullptr)
    error = tr("its library, %1, could not be loaded (%2)").arg(QDir::toNativeSeparators(path), reason);
  return room_;
}

}  // namespace veltrane::ui
