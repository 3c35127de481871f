#include "helpers/htmlProduction.h"

#include <cmath>

#include "app/ApplicationConfig.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/webview/WebView.h"
#include "helpers/WebViewPlacement.h"

namespace {

constexpr double kDesignWidth = 320.0;
constexpr double kBottomBand = 50.0;  // design points kept free below the page

void place(engine::WebView* view, const engine::GLView* glview) {
  const ApplicationConfig* config = ApplicationConfig::getInstance();
  const double frameWidth = glview->getFrameSize().width;
  const double designHeight = glview->getDesignResolutionSize().height;
  const double s = config->m_dpi_scale;
  const double sx = config->m_dpi_scale_x;
  const double sy = config->m_dpi_scale_y;
  double t = 0.0;
  double b = 0.0;
  double a = 0.0;
  long side = 0;
  if (sy > sx) {
    // Relatively taller than the design screen: the game area is centred vertically, so the
    // page starts at the view's kept margin plus half the free height.
    t = glview->getVerticalMargin();
    a = (sy - sx) * designHeight * 0.5;
  } else {
    t = config->m_safe_top;
    b = config->m_safe_bottom;
    side = std::lround((frameWidth - kDesignWidth * s) * 0.5);
    if (side < 0) side = 0;
  }
  engine::log("t = %f, b = %f, add_y = %f", t, b, a);
  view->setMargins(static_cast<int>(side), webViewMarginPixels(a + t), static_cast<int>(side),
                   webViewMarginPixels(a + kBottomBand * s + b - t));
}

}  // namespace

bool htmlProduction::createView() {
  if (m_webview) return false;
  m_webview = new engine::WebView();
  const engine::GLView* glview = engine::Director::getInstance()->getOpenGLView();
  if (glview && glview->getResolutionPolicy() != engine::ResolutionPolicy::FIXED_WIDTH)
    place(m_webview, glview);
  m_webview->setVisible(false);
  return true;
}
