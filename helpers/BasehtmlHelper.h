#pragma once

namespace engine {
class WebView;
}

// One cross-promotion web view laid over the game screen, owned for the whole run. The
// view starts hidden; callers poll isLoadFinish and isLoadSuccess and then show it. Without
// a view every query answers as if nothing were loading: finished, not succeeded, hidden.
class BasehtmlHelper {
 public:
  BasehtmlHelper() = default;
  virtual ~BasehtmlHelper();
  BasehtmlHelper(const BasehtmlHelper&) = delete;
  BasehtmlHelper& operator=(const BasehtmlHelper&) = delete;

  // Creates, places and hides the view; false when there already is one.
  virtual bool createView() = 0;

  // Loads url, creating the view first when there is none.
  bool create(const char* url);
  void load(const char* url);
  bool isLoadSuccess() const;
  bool isLoadFinish() const;
  void setVisible(bool visible);
  bool isVisible() const;
  void destroy();

  engine::WebView* getView() const { return m_webview; }

 protected:
  engine::WebView* m_webview = nullptr;
};
