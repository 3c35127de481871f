#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, SHOW_ALL, FIXED_WIDTH, UNKNOWN };

struct GLContextAttrs {
  int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
  int depthBits = 24, stencilBits = 8, multisamplingCount = 0;
};

// The device's view: its frame in pixels and the design resolution laid into it.
//
// setDesignResolutionSize(w, h, policy, margin): a width or height of 0 does nothing.
// SHOW_ALL scales both axes by the smaller of frame width / w and frame height / h; the
// viewport is w and h times that scale, centred horizontally. With F = half the vertical free
// space (frame height - viewport height) / 2, a margin of magnitude 1 or more is stored as
// margin - F and puts the viewport's bottom edge at F - stored margin, so that its top edge lies
// margin pixels below the top of the frame; a smaller margin leaves the stored margin as it was
// and puts the bottom edge at F - margin (centred for 0). getVerticalMargin() reads the stored
// value back. EXACT_FIT stretches each axis on its own; FIXED_WIDTH keeps w and derives the
// height from the frame.
class GLView : public Ref {
 public:
  // A view with the frame size of the device (setDeviceFrameSize; 640 x 1136 by default).
  static GLView* create(const std::string& name);
  static void setDeviceFrameSize(const Size& size);
  static Size getDeviceFrameSize();
  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  const std::string& getViewName() const { return m_name; }
  void setFrameSize(float width, float height);
  const Size& getFrameSize() const { return m_frame; }

  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy, float verticalMargin = 0.0f);
  const Size& getDesignResolutionSize() const { return m_design; }
  bool hasDesignResolution() const { return m_policy != ResolutionPolicy::UNKNOWN; }
  ResolutionPolicy getResolutionPolicy() const { return m_policy; }
  float getVerticalMargin() const { return m_vertical_margin; }
  float getScaleX() const { return m_scale_x; }
  float getScaleY() const { return m_scale_y; }
  // In frame pixels, origin at the frame's bottom-left corner.
  const Rect& getViewPortRect() const { return m_viewport; }

 private:
  GLView() = default;
  void updateViewport(float marginArgument);

  std::string m_name;
  Size m_frame;
  Size m_design;
  ResolutionPolicy m_policy = ResolutionPolicy::UNKNOWN;
  float m_vertical_margin = 0.0f;
  float m_margin_argument = 0.0f;
  float m_scale_x = 1.0f;
  float m_scale_y = 1.0f;
  Rect m_viewport;
};

}  // namespace engine
