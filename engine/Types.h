/*
 * Small constexpr value types for points, sizes, rectangles and byte colours, all zero by default;
 * a Rect is built from a Vec2 and a Size, and its equality goes through theirs.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
  constexpr Vec2() = default;
  constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Exact float comparison with no tolerance: values that differ by a rounding error are unequal,
  // and a vector holding NaN is unequal even to itself.
  constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }
};

struct Size {
  float width = 0.0f;
  float height = 0.0f;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  constexpr bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr float getMinX() const { return origin.x; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  // All four edges count as inside: Rect(10, 20, 30, 40) contains (40, 60) but not (41, 60). A
  // rectangle of zero size still contains its origin, and one with a negative width or height
  // contains nothing, as its maximum lies below its minimum.
  constexpr bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
  constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

struct Color3B {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  constexpr Color3B() = default;
  constexpr Color3B(uint8_t ar, uint8_t ag, uint8_t ab) : r(ar), g(ag), b(ab) {}
  constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }
};

// The default sets a to 0 like the other channels, and equality includes a, so values that differ
// in a alone are unequal.
struct Color4B {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}
  constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
};

}  // namespace engine
