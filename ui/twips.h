// Positions and sizes in twips, 1/1440 inch, as the window's layout is drawn.
// At 96 dots per inch a pixel is 15 twips; Qt's own scaling takes the
// device-independent pixels from there to the screen.
#pragma once

#include <QPoint>
#include <QRect>

namespace veltrane::ui {

inline constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) { return twips / kTwipsPerPixel; }

struct TwipsRect {
  int left;
  int top;
  int width;
  int height;

  QRect ToPixels() const {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
  }
};

}  // namespace veltrane::ui
