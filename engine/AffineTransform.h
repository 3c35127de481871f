#pragma once

#include <cmath>

#include "engine/Types.h"

namespace engine {

// A 2-D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this after other: apply(other.apply(p)).
  AffineTransform concat(const AffineTransform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  AffineTransform inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // The axis-aligned box around the image of r.
  Rect applyToRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                       apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
      minX = std::fmin(minX, q.x);
      maxX = std::fmax(maxX, q.x);
      minY = std::fmin(minY, q.y);
      maxY = std::fmax(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
  }
};

}  // namespace engine
