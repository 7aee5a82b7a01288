// Saves what an X window shows as a PNG, for the program's test:
//
//   screen_grab OUT.png [WINDOW_ID] [--ink X Y W H]
//
// With --ink it also fails (exit 1) unless the rectangle X,Y,W,H of the window,
// in device-independent pixels, holds more than one colour: something is drawn there.
#include <cstdio>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>

namespace {

bool HasInk(const QImage& image, const QRect& area) {
  const QRect inside = area.intersected(image.rect());
  if (inside.isEmpty()) return false;
  const QRgb first = image.pixel(inside.topLeft());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (image.pixel(x, y) != first) return true;
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  QStringList arguments = QGuiApplication::arguments();
  arguments.removeFirst();
  if (arguments.isEmpty()) {
    std::fputs("usage: screen_grab OUT.png [WINDOW_ID] [--ink X Y W H]\n", stderr);
    return 2;
  }
  const QString out = arguments.takeFirst();
  WId window = 0;
  if (!arguments.isEmpty() && !arguments.first().startsWith("--")) {
    bool ok = false;
    window = arguments.takeFirst().toULongLong(&ok, 0);
    if (!ok) {
      std::fputs("screen_grab: the window id is not a number\n", stderr);
      return 2;
    }
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  const QPixmap shot = screen->grabWindow(window);
  if (shot.isNull() || !shot.save(out, "PNG")) {
    std::fprintf(stderr, "screen_grab: could not grab the screen into %s\n", qPrintable(out));
    return 1;
  }
  if (arguments.size() == 5 && arguments[0] == "--ink") {
    const qreal scale = shot.devicePixelRatio();
    const QRect area(arguments[1].toInt(), arguments[2].toInt(), arguments[3].toInt(), arguments[4].toInt());
    const QRect pixels(QPoint(qRound(area.x() * scale), qRound(area.y() * scale)),
                       QSize(qRound(area.width() * scale), qRound(area.height() * scale)));
    if (!HasInk(shot.toImage(), pixels)) {
      std::fputs("screen_grab: nothing is drawn in the given rectangle\n", stderr);
      return 1;
    }
  }
  return 0;
}
