/*
 * Runs the launch and fits the design screen to the device. The launch fills ApplicationConfig in
 * steps: the insets, then the screen scale, then what fitDesignScreen derives from them and from
 * the view's frame. Services are registered around this, the last group just before the first
 * scene starts. The application object itself lives in a process-wide holder that the init hook
 * fills.
 */
#include "app/GameApplication.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/ApplicationConfig.h"
#include "app/CommonGlobal.h"
#include "app/ServiceRegistration.h"
#include "engine/Clock.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/Director.h"
#include "engine/JavaHelper.h"
#include "engine/Log.h"
#include "scenes/title/LogoScene.h"

namespace {

constexpr float kFrameInterval = 1.0f / 60.0f;  // the float 0.016666668
// A 16:9 screen has 1.7778 and so stays just below this limit, with the normal kind.
constexpr float kLongAspect = 1.78f;
constexpr float kContentScaleFactor = 2.0f;

// The holder is made on the first call, so the hook can use it even while other static objects are
// still being set up.
std::unique_ptr<GameApplication>& applicationHolder() {
  static std::unique_ptr<GameApplication> holder;
  return holder;
}

// The device's insets are asked for once per process; later launches reuse the answer.
const std::vector<int>& safeInsetsOnce() {
  static const std::vector<int> insets = engine::JavaHelper::getSafeInsets();
  return insets;
}

// Each early return leaves the insets in config as they were, which is 0 on a first launch.
void readSafeInsets(ApplicationConfig* config) {
  if (!engine::JavaHelper::isCutoutEnabled()) return;
  const std::vector<int>& insets = safeInsetsOnce();
  if (insets.size() < 4) return;  // bottom, left, right, top
  config->m_safe_top = static_cast<float>(insets[3]);
  config->m_safe_bottom = static_cast<float>(insets[0]);
  config->m_safe_left = static_cast<float>(insets[1]);
  config->m_safe_right = static_cast<float>(insets[2]);
  engine::log("t = %d, b = %d, l = %d, r = %d", insets[3], insets[0], insets[1], insets[2]);
}

// The C generators are seeded as the game always did; nothing draws from them afterwards.
void seedCGenerators() {
  const unsigned int seconds = static_cast<unsigned int>(engine::wallClockSeconds());
  std::srand(seconds);
  std::srand(seconds);
  ::srandom(seconds);
  for (int i = 0; i < 20; ++i) std::rand();
}

}  // namespace

void fitDesignScreen(ApplicationConfig* config, engine::GLView* view) {
  engine::Director* director = engine::Director::getInstance();
  const engine::Size frame = view->getFrameSize();
  config->m_frame_width = frame.width;
  config->m_frame_height = frame.height;
  engine::log("frameSize w = %f h = %f", frame.width, frame.height);

  const engine::Size window = director->getWinSize();
  const float safeHeight = window.height - (config->m_safe_top + config->m_safe_bottom) * config->m_screen_scale;
  // Longer over shorter side, so the ratio does not fall below 1 when the width is the larger one.
  const float aspect = safeHeight > window.width ? safeHeight / window.width : window.width / safeHeight;
  config->m_aspect = aspect;

  float margin = 0.0f;
  if (aspect > kLongAspect) {
    // Neither branch picks ASPECT_IPHONE_X, so both offsets that SetAspectKind computes are 0 on
    // this path.
    config->SetAspectKind(ApplicationConfig::ASPECT_LONG);
    const float width = ApplicationConfig::basic_designResolutionSize[1].width;
    // The width stays 320 and the height follows the safe window: 1080 x 2160 without insets gives
    // 2160 / (1080 / 320) = 640.
    config->m_design_size = engine::Size(width, safeHeight / (window.width / width));
    if (config->m_safe_top > 1.0f) margin = config->m_safe_top * config->m_screen_scale;
  } else {
    config->SetAspectKind(ApplicationConfig::ASPECT_NORMAL);
    config->m_design_size = ApplicationConfig::basic_designResolutionSize[0];
  }
  engine::log("aspect = %f", aspect);
  engine::log("h_mergin = %f", margin);

  view->setDesignResolutionSize(config->m_design_size.width, config->m_design_size.height,
                                engine::ResolutionPolicy::SHOW_ALL, margin);
  engine::log("designResolution w = %f h = %f", config->m_design_size.width, config->m_design_size.height);

  // Asked again after setDesignResolutionSize, so that the scales below are taken against the size
  // now in force.
  const engine::Size design = director->getWinSize();
  const float x = config->m_frame_width / config->m_screen_scale / design.width;
  const float y = config->m_frame_height / config->m_screen_scale / design.height;
  // The smaller scale lets the whole design fit on both axes: a 1080 x 1920 frame over 320 x 568
  // gives x = 3.375 and y = 3.380, so 3.375 is kept.
  const float dpi = x < y ? x : y;
  engine::log("ApplicationConfig w = %f h = %f", config->m_frame_width, config->m_frame_height);
  engine::log("ApplicationConfig real w = %f real h = %f", config->m_frame_width / config->m_screen_scale,
              config->m_frame_height / config->m_screen_scale);
  engine::log("ApplicationConfig screen scale = %f", config->m_screen_scale);
  engine::log("ApplicationConfig m_dpi_scale = %f m_dpi_scale_x = %f m_dpi_scale_y = %f ", dpi, x, y);
  config->SetDpiScale(dpi, x, y);
  engine::log("glview scale_x = %f scale_y = %f", view->getScaleX(), view->getScaleY());
}

GameApplication::~GameApplication() { engine::SimpleAudioEngine::end(); }

bool GameApplication::applicationDidFinishLaunching() {
  registerAdServices();
  registerDeviceServices();

  ApplicationConfig* config = ApplicationConfig::getInstance();
  readSafeInsets(config);
  // Must come before fitDesignScreen, which multiplies the insets by this scale and divides the
  // frame size by it; it starts at 0.
  config->m_screen_scale = 1.0f;
  seedCGenerators();

  engine::Director* director = engine::Director::getInstance();
  engine::GLView* view = director->getOpenGLView();
  // A view left by an earlier launch in the same process is used again.
  if (!view) {
    view = engine::GLView::create("gameview");
    director->setOpenGLView(view);
  }
  director->setDisplayStats(false);
  director->setAnimationInterval(kFrameInterval);

  fitDesignScreen(config, view);
  director->setContentScaleFactor(kContentScaleFactor);

  CommonGlobal::getInstance();
  registerLateServices();
  director->runWithScene(LogoScene::scene());
  return true;
}

void GameApplication::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void GameApplication::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }

void GameApplication::initGLContextAttrs() {
  engine::GLContextAttrs attrs;
  attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
  attrs.depthBits = 24;
  attrs.stencilBits = 8;
  attrs.multisamplingCount = 0;
  engine::GLView::setGLContextAttrs(attrs);
}

void applicationInitHook() {
  engine::logTagged(engine::LogPriority::Debug, "main", "applicationInitHook");
  std::unique_ptr<GameApplication>& holder = applicationHolder();
  GameApplication* made = new GameApplication();
  GameApplication* earlier = holder.release();
  // The earlier object was released first, so reset() deletes nothing and the holder already owns
  // the new one when the old one goes. That deletion also ends the audio engine, through
  // ~GameApplication.
  holder.reset(made);
  delete earlier;
}
