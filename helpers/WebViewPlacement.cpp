#include "helpers/WebViewPlacement.h"

#include <cmath>

int webViewMarginPixels(double margin) {
  constexpr double kPixelNoise = 1e-3;
  const double nearest = std::round(margin);
  return static_cast<int>(std::fabs(margin - nearest) < kPixelNoise ? nearest : std::trunc(margin));
}
