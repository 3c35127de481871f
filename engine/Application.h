#pragma once

#include <string>

#include "engine/FileUtils.h"

namespace engine {

enum class Platform { Android };

// The application object the engine drives. Constructing one registers it as the running
// application (the newest one wins); destroying it unregisters it. The host calls
// applicationDidFinishLaunching once, then runs the frames; going to the background and
// coming back call the two other operations.
class Application {
 public:
  Application();
  virtual ~Application();
  static Application* getInstance();

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  virtual void setAnimationInterval(float interval);
  virtual void initGLContextAttrs() {}
  virtual Language getCurrentLanguage() const { return deviceLanguage(); }
  virtual std::string getCurrentLanguageCode() const;
  virtual Platform getTargetPlatform() const { return Platform::Android; }
  virtual std::string getVersion() const { return "1.0"; }
  // Recorded in the log; nothing is opened.
  virtual bool openURL(const std::string& url);
  virtual void applicationScreenSizeChanged(int width, int height);
};

}  // namespace engine
