// What the window and schedule tests see of a drawn text: the colour of its
// ink, its contrast against the window, and a dark palette to see both in.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QWidget>

namespace veltrane::ui::testing {

// How many pixels of `image` are of each colour.
inline QHash<QRgb, int> ColourCounts(const QImage& image) {
  QHash<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  return counts;
}

// The colour most of `image` is: its background.
inline QRgb MostCommonColour(const QHash<QRgb, int>& counts) {
  QRgb most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > counts.value(most)) most = it.key();
  return most;
}

// The colour a widget draws its text in: of the pixels it draws, the one
// farthest from its background (the most common), which is where a glyph
// covers a pixel whole.
inline QColor InkColour(QWidget* widget) {
  const QHash<QRgb, int> counts = ColourCounts(widget->grab().toImage());
  const QRgb background = MostCommonColour(counts);
  const auto distance = [background](QRgb pixel) {
    return std::abs(qRed(pixel) - qRed(background)) + std::abs(qGreen(pixel) - qGreen(background)) +
           std::abs(qBlue(pixel) - qBlue(background));
  };
  QRgb ink = background;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (distance(it.key()) > distance(ink)) ink = it.key();
  return QColor(ink);
}

// The contrast of two colours as WCAG 2 defines it: each colour's relative
// luminance from its linearised sRGB channels, then (lighter + 0.05) ÷
// (darker + 0.05).
inline double ContrastRatio(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto linear = [](double v) {
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark palette as a dark desktop theme sets it: light text on dark grey,
// disabled text a middle grey.
inline QPalette DarkPalette() {
  QPalette dark(QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
  dark.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
  dark.setColor(QPalette::AlternateBase, QColor(0x38, 0x38, 0x38));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xec));
  dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xec));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
  return dark;
}

}  // namespace veltrane::ui::testing
