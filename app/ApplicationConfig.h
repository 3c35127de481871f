#pragma once

#include "app/Singleton.h"
#include "engine/Types.h"

// The screen fitting of the run: written once by the launch, read by every screen.
class ApplicationConfig : public Singleton<ApplicationConfig> {
 public:
  enum AspectKind { ASPECT_NORMAL = 0, ASPECT_LONG = 1, ASPECT_IPHONE_X = 2 };

  // Design sizes: 320 x 568, 320 x 640 and 320 x 658.
  static const engine::Size basic_designResolutionSize[3];

  ApplicationConfig();
  ~ApplicationConfig() override {}

  void Init();
  void SetDpiScale(float dpi, float x, float y);
  void SetAspectKind(AspectKind kind);
  float CalcCppy(AspectKind kind) const;
  float calciPhoneXAdjsutY(AspectKind kind) const;
  void SetRetinaDisplay(bool value) { m_retina_display = value; }
  void SetSuperRetinaDisplay(bool value) { m_super_retina_display = value; }
  void SetIsiPhone(bool value) { m_is_iphone = value; }
  void SetIsiPhoneX(bool value) { m_is_iphone_x = value; }
  void SetIsiPad(bool value) { m_is_ipad = value; }

  float m_dpi_scale;    // frame pixels per design point, the smaller axis
  float m_dpi_scale_x;  // frame width / m_screen_scale / design width
  float m_dpi_scale_y;  // frame height / m_screen_scale / design height
  bool m_retina_display;
  bool m_super_retina_display;
  float m_frame_width = 0.0f;   // pixels; set by the launch
  float m_frame_height = 0.0f;  // pixels; set by the launch
  float m_screen_scale = 0.0f;  // device pixels per frame pixel; the launch sets 1.0
  bool m_is_iphone;
  bool m_is_ipad;
  bool m_is_iphone_x;
  float m_safe_top;  // safe-area insets in pixels, 0 without a cut-out
  float m_safe_bottom;
  float m_safe_left;
  float m_safe_right;
  float m_aspect;  // longer over shorter side of the safe window
  AspectKind m_aspect_kind = ASPECT_NORMAL;  // set by the launch
  float m_cppy;    // added to every y given from the top
  engine::Size m_design_size;
  float m_iphone_x_adjust_y;  // y of every scene's root layer for ASPECT_IPHONE_X
};
