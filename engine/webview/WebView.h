#pragma once

#include <string>
#include <vector>

namespace engine {

// The engine's web-view component: a native page view laid over the game screen. Nothing
// is drawn or fetched here; the page outcome is outside the game, so the host or a test
// ends each load with finishLoading(). Placement is four margins in pixels from the
// left, top, right and bottom screen edges. Messages from page scripts are not handled.
// A view is created shown, scrolling, with zero margins and no page; destroy() takes it
// off the screen, and deleting it destroys it first.
class WebView {
 public:
  struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Margins& o) const {
      return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
  };

  WebView();
  ~WebView();
  WebView(const WebView&) = delete;
  WebView& operator=(const WebView&) = delete;

  // Starts loading url; until the load ends, it is neither finished nor succeeded.
  void loadURL(const std::string& url);
  bool isLoadFinished() const { return m_finished; }
  bool isLoadSucceeded() const { return m_succeeded; }
  // Host or test: the page being loaded has finished, well or not. Nothing while idle.
  void finishLoading(bool succeeded);

  void setVisible(bool visible) { m_visible = visible; }
  bool isVisible() const { return m_visible && !m_destroyed; }
  void setScrollEnabled(bool enabled) { m_scroll_enabled = enabled; }
  bool isScrollEnabled() const { return m_scroll_enabled; }
  void setMargins(int left, int top, int right, int bottom);
  const Margins& margins() const { return m_margins; }
  bool hasPlacement() const { return m_placed; }  // setMargins ran at least once

  void destroy();
  bool isDestroyed() const { return m_destroyed; }

  const std::string& url() const { return m_url; }                   // the page asked for last
  const std::vector<std::string>& loads() const { return m_loads; }  // every URL, in order

  // Every view that exists and is not destroyed, oldest first (host and tests).
  static std::vector<WebView*> liveViews();

 private:
  std::string m_url;
  std::vector<std::string> m_loads;
  bool m_loading = false;
  bool m_finished = true;  // no page asked for: nothing pending
  bool m_succeeded = false;
  bool m_visible = true;
  bool m_scroll_enabled = true;
  bool m_destroyed = false;
  bool m_placed = false;
  Margins m_margins;
};

}  // namespace engine
