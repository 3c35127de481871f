/*
 * Creates the web view of the icon strip once, hidden and without scrolling, and places it by
 * margins computed from the frame size, the screen scale and the bottom inset. Under the
 * fixed-width policy, or with no GL view, no margins are set here.
 */
#include "helpers/htmlIcon.h"

#include "app/ApplicationConfig.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/webview/WebView.h"
#include "helpers/WebViewPlacement.h"

const engine::Size base_htmlicon_size{375.0f, 667.0f};

namespace {

constexpr double kStripHeight = 88.0;  // reference points of the icon page

void place(engine::WebView* view) {
  const ApplicationConfig* config = ApplicationConfig::getInstance();
  const double h = config->m_frame_height / config->m_screen_scale;
  const double w = config->m_frame_width / config->m_screen_scale;
  const double b = config->m_safe_bottom;
  double k = 0.0;
  if (config->m_aspect_kind == ApplicationConfig::ASPECT_LONG && h / w > 2.0) {
    k = w / base_htmlicon_size.width;
    engine::log("1:2 width html_scale = %f", k);
  } else if (config->m_aspect_kind == ApplicationConfig::ASPECT_LONG) {
    // A 1:2 screen of this height is h / 2 wide, and that width over 375 is the scale. At h =
    // 1500, w = 750 both long branches give 2.
    k = h / (2.0 * base_htmlicon_size.width);
    engine::log("1:2 height html_scale = %f", k);
  } else {
    k = h / base_htmlicon_size.height;
    engine::log("9:16 height html_scale = %f", k);
  }
  // With h = 1334, k = 2 and b = 0 the top margin is 1334 - 176 = 1158.
  const double top = h - kStripHeight * k - b;
  engine::log("l = %f, t = %f, r = %f, b = %f", 0.0, top, 0.0, b);
  view->setMargins(0, webViewMarginPixels(top), 0, webViewMarginPixels(b));
}

}  // namespace

bool htmlIcon::createView() {
  if (m_webview) return false;
  m_webview = new engine::WebView();
  m_webview->setScrollEnabled(false);
  const engine::GLView* glview = engine::Director::getInstance()->getOpenGLView();
  if (glview && glview->getResolutionPolicy() != engine::ResolutionPolicy::FIXED_WIDTH) place(m_webview);
  m_webview->setVisible(false);
  return true;
}
