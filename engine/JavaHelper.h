#pragma once

#include <vector>

namespace engine {

// The engine's Java helper for the display: whether the display has a cut-out and its
// safe-area insets in pixels, in the order bottom, left, right, top. The device's answers are
// settings of the host (or of a test); a device without cut-out support answers false and no
// insets.
class JavaHelper {
 public:
  static bool isCutoutEnabled();
  // Empty when the device gives nothing.
  static std::vector<int> getSafeInsets();
  static int safeInsetsQueryCount();

  static void setDeviceCutout(bool hasCutout, const std::vector<int>& insetsBottomLeftRightTop);
};

}  // namespace engine
