/*
 * Queues Qt's messages while a guard lives, then replays them in order through the handler that
 * was installed before it. The handler is a plain function and reaches its state through one
 * global pointer, so only one guard may live at a time.
 */
#include "window/platform_guard.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <QString>
#include <QtGlobal>

namespace veltrane::ui {
namespace {

struct HeldMessage {
  QtMsgType type;
  QString category;
  QString text;
};

// Qt's message handler is one per process; so is what the guard holds.
struct Held {
  QtMessageHandler previous_handler = nullptr;
  std::string unreachable_line;
  std::vector<HeldMessage> messages;
};
Held* held = nullptr;

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg && text.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
    std::fputs(held->unreachable_line.c_str(), stderr);
    std::fflush(stderr);
    // Skips destructors and exit handlers, so the queued messages are dropped unprinted.
    std::_Exit(1);
  }
  // Qt ends the program once the handler returns from a fatal message, so a queued one would not
  // be replayed.
  if (type == QtFatalMsg) {
    held->previous_handler(type, context, text);
    return;
  }
  held->messages.push_back({type, QString::fromUtf8(context.category), text});
}

}  // namespace

PlatformGuard::PlatformGuard(std::string unreachable_line) {
  held = new Held{nullptr, std::move(unreachable_line), {}};
  held->previous_handler = qInstallMessageHandler(Hold);
}

PlatformGuard::~PlatformGuard() {
  // Restored before the replay, so that a message raised during it cannot grow the vector being
  // walked.
  qInstallMessageHandler(held->previous_handler);
  for (const HeldMessage& message : held->messages) {
    const QByteArray category = message.category.toUtf8();
    const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
    held->previous_handler(message.type, context, message.text);
  }
  delete held;
  held = nullptr;
}

}  // namespace veltrane::ui
