/*
 * Swaps Qt's message handler for one that stores what it is given, from the guard's construction
 * to its destruction. A fatal message either ends the process here with one line or goes straight
 * to the former handler; the rest wait in a list that the destructor replays in order.
 */
#include "app/platform_guard.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QtGlobal>

namespace veltrane::ui {
namespace {

struct HeldMessage {
  QtMsgType type;
  QString category;
  QString text;
};

// Qt's message handler is one per process; so is what the guard holds.
QtMessageHandler previous_handler = nullptr;
std::vector<HeldMessage>* held = nullptr;

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg && text.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
    // The first thing Qt said about the display is the reason worth giving.
    QString reason;
    for (const HeldMessage& message : *held)
      if (message.category.startsWith(QLatin1String("qt.qpa"))) {
        reason = message.text;
        break;
      }
    std::fputs(DisplayUnreachableMessage(reason).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Runs no destructors or exit handlers, so the held messages are not replayed.
    std::_Exit(1);
  }
  if (type == QtFatalMsg) {
    previous_handler(type, context, text);
    return;
  }
  held->push_back({type, QString::fromUtf8(context.category), text});
}

}  // namespace

PlatformGuard::PlatformGuard() {
  // Made before Hold is installed, as Hold uses it unchecked.
  held = new std::vector<HeldMessage>();
  previous_handler = qInstallMessageHandler(Hold);
}

PlatformGuard::~PlatformGuard() {
  // First, so that the replay does not come back to Hold, which would grow the list being walked.
  qInstallMessageHandler(previous_handler);
  for (const HeldMessage& message : *held) {
    // Named, as the context keeps only a pointer to its bytes.
    const QByteArray category = message.category.toUtf8();
    const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
    previous_handler(message.type, context, message.text);
  }
  delete held;
  held = nullptr;
}

QString DisplayUnreachableMessage(const QString& qt_says) {
  QString line = QStringLiteral("veltrane: the window could not open on the display named");
  if (!qt_says.isEmpty()) line += QStringLiteral(" (") + qt_says + QLatin1Char(')');
  return line + QStringLiteral("; to compute without a window, see veltrane --help\n");
}

}  // namespace veltrane::ui
