#include "accessibility/stale_mark_colour.h"

#include <algorithm>
#include <cmath>

#include <QPalette>

namespace veltrane::ui {
namespace {

constexpr double kLeastContrast = 4.5;
// How finely the fading is tried, from none to the background itself.
constexpr int kFadeSteps = 64;

// A colour's relative luminance: its sRGB channels made linear, then weighted
// by how bright the eye finds each.
double Luminance(const QColor& colour) {
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `from` moved `step` kFadeSteps-ths of the way to `to`, in whole channel values.
QColor Blend(const QColor& from, const QColor& to, int step) {
  const auto channel = [step](int a, int b) { return a + (b - a) * step / kFadeSteps; };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                channel(from.blue(), to.blue()));
}

}  // namespace

QColor StaleMarkColour(const QPalette& palette) {
  const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
  const QColor window = palette.color(QPalette::Active, QPalette::Window);
  // The contrast falls as the text fades: the last step that keeps enough.
  QColor faded = text;
  for (int step = 1; step < kFadeSteps; ++step) {
    const QColor next = Blend(text, window, step);
    if (Contrast(next, window) < kLeastContrast) break;
    faded = next;
  }
  return faded;
}

}  // namespace veltrane::ui
