// What the window's start (window/window_start.h) asks of the window's
// library: the GUI application, and Form1 shown until it is closed. The
// library is a Qt plugin that the window's start loads through Qt's plugin
// loader (packaging/room_loader.h), so that Qt Widgets come in with it alone.
#pragma once

#include <memory>

#include <QCoreApplication>
#include <QtPlugin>

#include "calc/locale.h"
#include "packaging/build_mark.h"

namespace veltrane::ui {

class WindowRoom {
 public:
  virtual ~WindowRoom() = default;

  // The application object of the window, which takes Qt's own options out
  // of `argc` and `argv`; both must outlive it.
  virtual std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) = 0;
  // Shows Form1, computing in the locales `names` names, and runs until it
  // is closed; returns the program's exit status.
  virtual int ShowWindow(const LocaleNames& names) = 0;

 protected:
  WindowRoom() = default;
  WindowRoom(const WindowRoom&) = default;
  WindowRoom& operator=(const WindowRoom&) = default;
};

}  // namespace veltrane::ui

// The interface's version, then the build's mark (packaging/build_mark.h).
#define VELTRANE_WINDOW_ROOM_IID "org.veltrane.Veltrane.WindowRoom/1-" VELTRANE_BUILD_MARK
Q_DECLARE_INTERFACE(veltrane::ui::WindowRoom, VELTRANE_WINDOW_ROOM_IID)
