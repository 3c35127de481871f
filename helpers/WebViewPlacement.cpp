#include "helpers/WebViewPlacement.h"

#include <climits>
#include <cmath>

int webViewMarginPixels(double margin) {
  // A screen that was never fitted gives NaN; no margin then, and none past an int.
  if (std::isnan(margin)) return 0;
  if (margin >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (margin <= static_cast<double>(INT_MIN)) return INT_MIN;
  constexpr double kPixelNoise = 1e-3;
  const double nearest = std::round(margin);
  return static_cast<int>(std::fabs(margin - nearest) < kPixelNoise ? nearest : std::trunc(margin));
}
