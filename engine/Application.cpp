/*
 * Tracks the current application object and passes changes of frame interval and screen size on to
 * the director. While no object is registered, getInstance() returns null.
 */
#include "engine/Application.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {
namespace {

Application*& current() {
  static Application* application = nullptr;
  return application;
}

}  // namespace

Application::Application() { current() = this; }

Application::~Application() {
  // An older object destroyed after a newer one was made must not clear the newer one's
  // registration.
  if (current() == this) current() = nullptr;
}

Application* Application::getInstance() { return current(); }

void Application::setAnimationInterval(float interval) { Director::getInstance()->setAnimationInterval(interval); }

std::string Application::getCurrentLanguageCode() const {
  return getCurrentLanguage() == Language::Japanese ? "ja" : "en";
}

bool Application::openURL(const std::string& url) {
  log("openURL %s", url.c_str());
  return true;
}

void Application::applicationScreenSizeChanged(int width, int height) {
  // Without a view the new size is dropped, not kept for later.
  if (GLView* view = Director::getInstance()->getOpenGLView())
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace engine
