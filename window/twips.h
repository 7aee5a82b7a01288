// Positions and sizes in twips, 1/1440 inch, as the window's layout is drawn.
// At the designed font a pixel is 15 twips, as at 96 dots per inch; for a
// larger font LayoutScale (window/layout_scale.h) turns them into more pixels, and
// Qt's own scaling takes the device-independent pixels from there to the screen.
#pragma once

namespace veltrane::ui {

inline constexpr int kTwipsPerPixel = 15;

struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};

}  // namespace veltrane::ui
