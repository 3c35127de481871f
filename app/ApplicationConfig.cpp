/*
 * Keeps the screen measurements of the run and derives two vertical offsets from the aspect kind.
 * SetAspectKind computes both at once from the frame size, screen scale and top inset of that
 * moment, so these must be set before it. Init leaves the frame size, screen scale and kind
 * untouched, as their starting values come from the header.
 */
#include "app/ApplicationConfig.h"

#include <cmath>

const engine::Size ApplicationConfig::basic_designResolutionSize[3] = {
    engine::Size(320, 568), engine::Size(320, 640), engine::Size(320, 658)};

ApplicationConfig::ApplicationConfig() { Init(); }

void ApplicationConfig::Init() {
  m_dpi_scale = 0.0f;
  m_dpi_scale_x = 0.0f;
  m_dpi_scale_y = 0.0f;
  m_retina_display = false;
  m_super_retina_display = false;
  m_is_iphone = false;
  m_is_ipad = false;
  m_is_iphone_x = false;
  m_safe_top = 0.0f;
  m_safe_bottom = 0.0f;
  m_safe_left = 0.0f;
  m_safe_right = 0.0f;
  m_aspect = 1.77f;
  m_cppy = 0.0f;
  m_design_size = engine::Size(0, 0);
  m_iphone_x_adjust_y = 0.0f;
}

void ApplicationConfig::SetDpiScale(float dpi, float x, float y) {
  m_dpi_scale = dpi;
  m_dpi_scale_x = x;
  m_dpi_scale_y = y;
}

void ApplicationConfig::SetAspectKind(AspectKind kind) {
  m_aspect_kind = kind;
  m_cppy = CalcCppy(kind);
  m_iphone_x_adjust_y = calciPhoneXAdjsutY(kind);
}

float ApplicationConfig::CalcCppy(AspectKind kind) const {
  if (kind != ASPECT_IPHONE_X) return 0.0f;
  return basic_designResolutionSize[2].height - basic_designResolutionSize[1].height;
}

float ApplicationConfig::calciPhoneXAdjsutY(AspectKind kind) const {
  if (kind != ASPECT_IPHONE_X) return 0.0f;
  if (m_screen_scale == 0.0f || m_frame_width == 0.0f || m_frame_height == 0.0f) return 2.0f;
  const float height = m_frame_height / m_screen_scale;
  const float width = m_frame_width / m_screen_scale;
  // The top inset is taken as it stands here, not times the screen scale.
  const float c = height - (width / 320.0f) * 640.0f - m_safe_top;
  // With width 375, height 812 and a top inset of 50, c = 812 - 750 - 50 = 12, which gives ceil(6
  // * 0.81) + 2 = 7; an inset of 42 gives c = 20 and -16.
  if (c < 18.0f) return std::ceil((18.0f - c) * 0.81f) + 2.0f;
  if (c == 18.0f) return 2.0f;
  return 4.0f - c;
}
