#pragma once

#include "engine/Application.h"

// The application object: runs the launch when the engine has started and stops or restarts
// the animation loop when the app leaves or returns to the foreground.
class GameApplication : public engine::Application {
 public:
  GameApplication() = default;
  ~GameApplication() override;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void initGLContextAttrs() override;
};

class ApplicationConfig;
namespace engine {
class GLView;
}

// The launch's screen fitting (frame size, aspect, kind, design resolution with its margin,
// dpi scales) from the insets and screen scale already in config; the launch runs it once.
void fitDesignScreen(ApplicationConfig* config, engine::GLView* view);

// The engine's application-init hook, called once when the library is loaded: makes the one
// GameApplication (deleting one made by an earlier call), owned until the process ends.
void applicationInitHook();
