// The application's icon: 32x32 and 16x16 pictures of a house with a coin.
#pragma once

#include <QIcon>

namespace veltrane::ui {

// All three images: 32x32 and 16x16 in 16 colours, and 32x32 in 2 colours.
QIcon ApplicationIcon();

}  // namespace veltrane::ui
