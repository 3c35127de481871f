#include "engine/webview/WebView.h"

#include <algorithm>

namespace engine {
namespace {

// Never destroyed: views owned by single instances die at process exit, after a static
// made on their first use would already be gone.
std::vector<WebView*>& registry() {
  static auto* views = new std::vector<WebView*>();
  return *views;
}

}  // namespace

WebView::WebView() { registry().push_back(this); }

WebView::~WebView() { destroy(); }

void WebView::loadURL(const std::string& url) {
  if (m_destroyed) return;
  m_url = url;
  m_loads.push_back(url);
  m_loading = true;
  m_finished = false;
  m_succeeded = false;
}

void WebView::finishLoading(bool succeeded) {
  if (!m_loading) return;
  m_loading = false;
  m_finished = true;
  m_succeeded = succeeded;
}

void WebView::setMargins(int left, int top, int right, int bottom) {
  m_margins = Margins{left, top, right, bottom};
  m_placed = true;
}

void WebView::destroy() {
  if (m_destroyed) return;
  m_destroyed = true;
  m_loading = false;
  auto& views = registry();
  views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

std::vector<WebView*> WebView::liveViews() { return registry(); }

}  // namespace engine
