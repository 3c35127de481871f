/*
 * Guards each call on an owned web view that may not exist yet, with createView left to the
 * subclass; create builds the view on demand and then loads the page.
 */
#include "helpers/BasehtmlHelper.h"

#include "engine/webview/WebView.h"

BasehtmlHelper::~BasehtmlHelper() { destroy(); }

bool BasehtmlHelper::create(const char* url) {
  if (!m_webview && !createView()) return false;
  load(url);
  return true;
}

void BasehtmlHelper::load(const char* url) {
  if (m_webview && url) m_webview->loadURL(url);
}

bool BasehtmlHelper::isLoadSuccess() const { return m_webview && m_webview->isLoadSucceeded(); }

bool BasehtmlHelper::isLoadFinish() const { return !m_webview || m_webview->isLoadFinished(); }

void BasehtmlHelper::setVisible(bool visible) {
  if (m_webview) m_webview->setVisible(visible);
}

bool BasehtmlHelper::isVisible() const { return m_webview && m_webview->isVisible(); }

void BasehtmlHelper::destroy() {
  if (!m_webview) return;
  m_webview->destroy();
  delete m_webview;
  // Clearing the pointer makes a second destroy do nothing and lets create build a new view.
  m_webview = nullptr;
}
