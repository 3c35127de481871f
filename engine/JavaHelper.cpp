/*
 * Answers display cut-out questions from one process-wide Device record that setDeviceCutout
 * fills.
 */
#include "engine/JavaHelper.h"

namespace engine {
namespace {

struct Device {
  bool cutout = false;
  std::vector<int> insets;
  int queries = 0;
};

Device& device() {
  static Device d;
  return d;
}

}  // namespace

bool JavaHelper::isCutoutEnabled() { return device().cutout; }

std::vector<int> JavaHelper::getSafeInsets() {
  // Counts each read, even one that returns an empty list; setDeviceCutout does not reset the
  // count.
  ++device().queries;
  return device().insets;
}

int JavaHelper::safeInsetsQueryCount() { return device().queries; }

void JavaHelper::setDeviceCutout(bool hasCutout, const std::vector<int>& insets) {
  device().cutout = hasCutout;
  device().insets = insets;
}

}  // namespace engine
