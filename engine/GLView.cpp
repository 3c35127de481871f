/*
 * Fits a design resolution into the device frame and keeps the resulting scales and viewport. The
 * host's frame size is copied by create, so changing that setting later affects only new views.
 * Once a design resolution is set, each setFrameSize call recomputes the layout through
 * updateViewport.
 */
#include "engine/GLView.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Size& deviceFrame() {
  static Size size(640, 1136);
  return size;
}

GLContextAttrs& contextAttrs() {
  static GLContextAttrs attrs;
  return attrs;
}

}  // namespace

GLView* GLView::create(const std::string& name) {
  GLView* view = new (std::nothrow) GLView();
  if (!view) return nullptr;
  view->m_name = name;
  view->m_frame = deviceFrame();
  view->m_design = view->m_frame;
  view->m_viewport = Rect(0, 0, view->m_frame.width, view->m_frame.height);
  view->autorelease();
  return view;
}

void GLView::setDeviceFrameSize(const Size& size) { deviceFrame() = size; }
Size GLView::getDeviceFrameSize() { return deviceFrame(); }
void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs(); }

void GLView::setFrameSize(float width, float height) {
  m_frame = Size(width, height);
  if (hasDesignResolution())
    updateViewport(m_margin_argument);
  else
    m_design = m_frame;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy, float verticalMargin) {
  // updateViewport divides by both sides, so a zero must not reach it.
  if (width == 0.0f || height == 0.0f) return;
  m_design = Size(width, height);
  m_policy = policy;
  // The argument is kept raw because m_vertical_margin holds a derived value; setFrameSize feeds
  // it in again.
  m_margin_argument = verticalMargin;
  updateViewport(verticalMargin);
}

void GLView::updateViewport(float margin) {
  m_scale_x = m_frame.width / m_design.width;
  m_scale_y = m_frame.height / m_design.height;
  if (m_policy == ResolutionPolicy::SHOW_ALL) {
    m_scale_x = m_scale_y = std::min(m_scale_x, m_scale_y);
  } else if (m_policy == ResolutionPolicy::FIXED_WIDTH) {
    m_scale_y = m_scale_x;
    // Frame 640 x 1136 with design width 320 gives scale 2 and height 568.
    m_design.height = m_frame.height / m_scale_x;
  }
  const float width = m_design.width * m_scale_x;
  const float height = m_design.height * m_scale_y;
  const float freeHalf = (m_frame.height - height) / 2.0f;
  float bottom;
  if (std::fabs(margin) >= 1.0f) {
    // Frame 640 x 1136, design 640 x 960 under SHOW_ALL, margin 50: freeHalf is 88, the stored
    // value -38 and bottom 126, so the top edge is at 1086, 50 below the frame's top.
    m_vertical_margin = margin - freeHalf;
    bottom = freeHalf - m_vertical_margin;
  } else {
    bottom = freeHalf - margin;
  }
  m_viewport = Rect((m_frame.width - width) / 2.0f, bottom, width, height);
}

}  // namespace engine
