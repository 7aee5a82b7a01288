// The schedule's library, which holds the schedule's window and the
// comparison of offers: loaded the first time either is asked for, or found
// linked in where the tests link it (packaging/room_loader.h). Both commands
// share the one loaded library.
#pragma once

#include <QObject>
#include <QPluginLoader>
#include <QString>

namespace veltrane::ui {

class ScheduleRoom;

class ScheduleLibrary final : public QObject {
  Q_OBJECT

 public:
  explicit ScheduleLibrary(QObject* parent);

  // Its room, loaded now if it is not yet; null where it cannot be, with why
  // in `error`: "its library, /…/schedule.so, could not be loaded (…)".
  ScheduleRoom* Room(QString& error);

 private:
  QPluginLoader loader_;
  ScheduleRoom* room_ = nullptr;  // once loaded
};

}  // namespace veltrane::ui
