/*
 * Turns numbered names into sprite frames, either probing the cache upward from 0 or following a
 * sequence from countedOrder, and wraps the frames found in an Animate.
 */
#include "engine/FlipBook.h"

#include <cstdio>
#include <vector>

#include "engine/Animation.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

namespace {

constexpr size_t kNameBufferSize = 256;

SpriteFrame* frameNumbered(const char* format, int number) {
  char name[kNameBufferSize];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  // A longer name is cut to 255 characters, still terminated, and looked up in that form.
  std::snprintf(name, sizeof(name), format, number);
#pragma GCC diagnostic pop
  return SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

// The frame numbers of a counted run, with the way back when asked for.
std::vector<int> countedOrder(int count, bool pingPong, bool reverse) {
  std::vector<int> order;
  if (count <= 0) return order;
  for (int i = 0; i < count; ++i) order.push_back(reverse ? count - 1 - i : i);
  // Count 4 gives 0 1 2 3 2 1 forward and 3 2 1 0 1 2 3 reversed; count 2 forward adds nothing.
  if (pingPong && count >= 2) {
    if (reverse) {
      for (int i = 1; i <= count - 1; ++i) order.push_back(i);
    } else {
      for (int i = count - 2; i >= 1; --i) order.push_back(i);
    }
  }
  return order;
}

}  // namespace

Animate* createFlipBook(const char* format, int count, float delayPerFrame, bool pingPong, bool reverse) {
  std::vector<SpriteFrame*> frames;
  if (format != nullptr) {
    if (count < 0) {
      // Any negative count lands here, and only a missing name ends the loop, so the format must
      // yield a different name for each number.
      for (int i = 0;; ++i) {
        SpriteFrame* frame = frameNumbered(format, i);
        if (frame == nullptr) break;
        frames.push_back(frame);
      }
    } else {
      for (int number : countedOrder(count, pingPong, reverse)) {
        if (SpriteFrame* frame = frameNumbered(format, number)) frames.push_back(frame);
      }
    }
  }
  Animation* animation = Animation::createWithSpriteFrames(frames, delayPerFrame, 1);
  if (animation == nullptr) return nullptr;
  animation->setRestoreOriginalFrame(false);
  return Animate::create(animation);
}

}  // namespace engine
