#pragma once

#include <QRect>
#include <QSize>

// Window layouts are given in pixels at 120 dots per inch; these scale them to the screen's
// logical resolution, as every window of the program is scaled.
namespace DesignScale {

inline constexpr int DesignDpi = 120;

[[nodiscard]] int px(int designPixels);
[[nodiscard]] QSize size(int width, int height);
[[nodiscard]] QRect rect(int left, int top, int width, int height);

// Layouts made at another resolution (the splash window's 96).
[[nodiscard]] int pxFrom(int designPixels, int designDpi);

} // namespace DesignScale
