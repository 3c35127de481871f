/*
 * Checks the launch from the init hook to the logo screen, and the configuration object it fills.
 * Device sizes and insets go in first; the launch then fits a 320 point wide design to the frame,
 * and the tests read the result from the view, the config and the log. The config is a singleton
 * shared by the tests, so a value has to be set before the step that reads it. The last tests call
 * the config directly and cover its starting values, its Init and the offset for the tall phone
 * kind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ApplicationConfig.h"
#include "app/CommonGlobal.h"
#include "app/GameApplication.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/JavaHelper.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "scenes/title/LogoScene.h"
#include "tests/support/SceneTest.h"

namespace {

using engine::Director;
using engine::Size;

class LaunchTest : public kztest::SceneTest {
 protected:
  ApplicationConfig* config() { return ApplicationConfig::getInstance(); }
  // Gives the index of the first line with the text, or the number of lines when there is none. A
  // missing line therefore sorts after all present ones.
  size_t logIndex(const std::string& text) const {
    for (size_t i = 0; i < logLines().size(); ++i)
      if (logLines()[i].find(text) != std::string::npos) return i;
    return logLines().size();
  }
  // The latest log line that contains text ("" without one).
  std::string lastLogWith(const std::string& text) const {
    for (size_t i = logLines().size(); i-- > 0;)
      if (logLines()[i].find(text) != std::string::npos) return logLines()[i];
    return "";
  }
};

// Calls the fitting step alone, without the rest of the launch, for frames on both sides of each
// limit: the ratio of 1.78, the margin of 1, and a landscape frame.
TEST_F(LaunchTest, FitsTheDesignScreenToTheDevice) {
  // Every figure in single precision, as the launch computes it. The view's stored margin is
  // the margin less half the vertical free space when the margin is 1 or more, else it stays 0.
  struct Case {
    const char* name;
    float width, height;
    float top, bottom;
    float aspect;
    ApplicationConfig::AspectKind kind;
    float designHeight;
    float margin;
    float storedMargin;
    float viewportTop;  // pixels from the frame's bottom
    float dpiX, dpiY;
  };
  // First row: the scale is 1080 / 320 = 3.375 and the height left below the inset is 2080, which
  // gives 2080 / 3.375 = 616.2963 design points. The free 80 pixels would be split 40 and 40; the
  // stored margin of 80 - 40 moves the view down by 40, so its top is at 2080. In the second row
  // 568 * 3.375 = 1917 leaves 3 pixels, hence a top of 1917 + 1.5.
  const std::vector<Case> cases = {
      {"1080 x 2160, top inset 80", 1080, 2160, 80, 0, 2080.0f / 1080.0f, ApplicationConfig::ASPECT_LONG, 616.2963f, 80,
       40, 2080, 3.375f, 3.5048f},
      {"1080 x 1920", 1080, 1920, 0, 0, 1920.0f / 1080.0f, ApplicationConfig::ASPECT_NORMAL, 568, 0, 0, 1918.5f, 3.375f,
       3.3803f},
      {"a ratio of exactly 1.78", 900, 1602, 0, 0, 1.78f, ApplicationConfig::ASPECT_NORMAL, 568, 0, 0, 1599.75f,
       2.8125f, 2.8204f},
      {"insets shorten only the ratio's height", 1080, 1920, 100, 100, 1720.0f / 1080.0f,
       ApplicationConfig::ASPECT_NORMAL, 568, 0, 0, 1918.5f, 3.375f, 3.3803f},
      {"a top inset of 1 is no margin", 1080, 2400, 1, 0, 2399.0f / 1080.0f, ApplicationConfig::ASPECT_LONG,
       2399 / 3.375f, 0, 0, 2399.5f, 3.375f, 2400 / (2399 / 3.375f)},
      {"a top inset of 1.5 is the margin", 1080, 2400, 1.5f, 0, 2398.5f / 1080.0f, ApplicationConfig::ASPECT_LONG,
       2398.5f / 3.375f, 1.5f, 0.75f, 2398.5f, 3.375f, 2400 / (2398.5f / 3.375f)},
      {"landscape", 2400, 1080, 0, 0, 2400.0f / 1080.0f, ApplicationConfig::ASPECT_LONG, 144, 0, 0, 1080, 7.5f, 7.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs an engine without the previous row's view, as the fitted view is created and
    // set anew below.
    Director::getInstance()->reset();
    // Init sets the insets back to 0, so it has to come before they are filled in. It leaves the
    // screen scale alone, which is why that is written for each row.
    config()->Init();
    config()->m_safe_top = c.top;
    config()->m_safe_bottom = c.bottom;
    config()->m_screen_scale = 1.0f;
    engine::GLView::setDeviceFrameSize(Size(c.width, c.height));
    engine::GLView* view = engine::GLView::create("gameview");
    Director::getInstance()->setOpenGLView(view);
    fitDesignScreen(config(), view);
    EXPECT_FLOAT_EQ(config()->m_aspect, c.aspect);
    EXPECT_EQ(config()->m_aspect_kind, c.kind);
    EXPECT_EQ(config()->m_design_size.width, 320.0f);
    EXPECT_NEAR(config()->m_design_size.height, c.designHeight, 1e-3);
    EXPECT_EQ(Director::getInstance()->getWinSize(), config()->m_design_size);
    // The log may hold a line from every row so far, so the latest one is the one of this row.
    EXPECT_EQ(lastLogWith("h_mergin = "), "engine: h_mergin = " + std::to_string(c.margin));
    EXPECT_NEAR(view->getVerticalMargin(), c.storedMargin, 1e-3);
    EXPECT_NEAR(view->getViewPortRect().getMaxY(), c.viewportTop, 1e-2);
    // The two scales differ when the design does not fill the frame's height. In the first row y
    // is 2160 / 616.2963 = 3.5048 against 3.375 for x, and the smaller one becomes the common
    // scale.
    EXPECT_NEAR(config()->m_dpi_scale_x, c.dpiX, 1e-4);
    EXPECT_NEAR(config()->m_dpi_scale_y, c.dpiY, 1e-4);
    EXPECT_EQ(config()->m_dpi_scale, std::min(config()->m_dpi_scale_x, config()->m_dpi_scale_y));
    EXPECT_EQ(config()->m_frame_width, c.width);
    EXPECT_EQ(config()->m_frame_height, c.height);
    EXPECT_EQ(config()->m_cppy, 0.0f);
    EXPECT_EQ(config()->m_iphone_x_adjust_y, 0.0f);
  }
}

// The first row of the table again, this time through the whole launch, so that the inset comes
// from the device and not from the test.
TEST_F(LaunchTest, TheTallScreensViewportTopLiesTheTopInsetBelowTheFrameTop) {
  setDevice(1080, 2160, 80, 0);
  launch();
  engine::GLView* view = Director::getInstance()->getOpenGLView();
  EXPECT_NEAR(view->getVerticalMargin(), 40.0f, 1e-3);  // (top - bottom) / 2
  EXPECT_NEAR(view->getViewPortRect().getMaxY(), 2160.0f - 80.0f, 1e-2);
  EXPECT_FLOAT_EQ(view->getScaleX(), 3.375f);
  EXPECT_FLOAT_EQ(config()->m_dpi_scale, 3.375f);
  EXPECT_TRUE(logContains("t = 80, b = 0, l = 0, r = 0"));
  EXPECT_EQ(config()->m_safe_top, 80.0f);
}

// A fractional margin is not cut to a whole number on its way to the log.
TEST_F(LaunchTest, AMarginOfOneAndAHalfIsKept) {
  config()->m_safe_top = 1.5f;
  config()->m_screen_scale = 1.0f;
  engine::GLView::setDeviceFrameSize(Size(1080, 2400));
  engine::GLView* view = engine::GLView::create("gameview");
  Director::getInstance()->setOpenGLView(view);
  fitDesignScreen(config(), view);
  EXPECT_TRUE(logContains("h_mergin = 1.500000"));
}

TEST_F(LaunchTest, RunsItsStepsInOrderAndEndsOnTheLogoScreen) {
  setDevice(1080, 1920);
  launch();
  const std::vector<std::string> order = {"main: applicationInitHook", "frameSize w = 1080.000000 h = 1920.000000",
                                          "aspect = ",  "h_mergin = ",
                                          "designResolution w = 320.000000 h = 568.000000",
                                          "ApplicationConfig w = ", "ApplicationConfig real w = ",
                                          "ApplicationConfig screen scale = 1.000000",
                                          "ApplicationConfig m_dpi_scale = 3.375000 m_dpi_scale_x = 3.375000 m_dpi_scale_y = 3.380282 ",
                                          "glview scale_x = 3.375000 scale_y = 3.375000"};
  // A line that is missing has the index logLines().size(), which can't be smaller than the next
  // one, so the gap fails here. The check after the loop covers the last entry, which has no
  // successor.
  for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(logIndex(order[i - 1]), logIndex(order[i])) << order[i];
  EXPECT_LT(logIndex(order.back()), logLines().size());
  EXPECT_FALSE(logContains(", b = "));  // no cut-out, no inset line
  Director* director = Director::getInstance();
  EXPECT_EQ(director->getOpenGLView()->getViewName(), "gameview");
  EXPECT_FALSE(director->isDisplayStats());
  // The interval is compared after narrowing: this is the single-precision value nearest to 1/60.
  EXPECT_EQ(static_cast<float>(director->getAnimationInterval()), 0.016666668f);
  EXPECT_EQ(director->getContentScaleFactor(), 2.0f);
  EXPECT_EQ(config()->m_screen_scale, 1.0f);
  EXPECT_EQ(currentRootType(), "LogoScene");
  EXPECT_EQ(currentRoot()->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(CommonGlobal::getInstance()->m_play_level, -1);
  // Ten seconds of frames without a touch leave the logo screen in place.
  stepFrames(600);
  EXPECT_EQ(currentRootType(), "LogoScene");
}

TEST_F(LaunchTest, AsksForAnRgba8ContextWithDepth24Stencil8AndNoMultisampling) {
  engine::GLContextAttrs other;
  // Different values are set beforehand in each field, so the expectations can't be met by what
  // was there before the launch.
  other.redBits = other.greenBits = other.blueBits = other.alphaBits = 5;
  other.depthBits = 16;
  other.stencilBits = 0;
  other.multisamplingCount = 4;
  engine::GLView::setGLContextAttrs(other);
  launch();
  const engine::GLContextAttrs asked = engine::GLView::getGLContextAttrs();
  EXPECT_EQ(asked.redBits, 8);
  EXPECT_EQ(asked.greenBits, 8);
  EXPECT_EQ(asked.blueBits, 8);
  EXPECT_EQ(asked.alphaBits, 8);
  EXPECT_EQ(asked.depthBits, 24);
  EXPECT_EQ(asked.stencilBits, 8);
  EXPECT_EQ(asked.multisamplingCount, 0);
}

TEST_F(LaunchTest, LogsTheTallScreenWithACutOutLineByLine) {
  setDevice(1080, 2160, 80, 0);
  launch();
  const std::vector<std::string> expected = {
      "main: applicationInitHook",
      "engine: t = 80, b = 0, l = 0, r = 0",
      "engine: frameSize w = 1080.000000 h = 2160.000000",
      "engine: aspect = 1.925926",
      "engine: h_mergin = 80.000000",
      "engine: designResolution w = 320.000000 h = 616.296326",
      "engine: ApplicationConfig w = 1080.000000 h = 2160.000000",
      "engine: ApplicationConfig real w = 1080.000000 real h = 2160.000000",
      "engine: ApplicationConfig screen scale = 1.000000",
      "engine: ApplicationConfig m_dpi_scale = 3.375000 m_dpi_scale_x = 3.375000 m_dpi_scale_y = 3.504807 ",
      "engine: glview scale_x = 3.375000 scale_y = 3.375000",
  };
  // The first screen may log on its own after these.
  ASSERT_GE(logLines().size(), expected.size());
  // Compares just as many lines as are expected. The size check before it keeps the end iterator
  // inside the log.
  EXPECT_EQ(std::vector<std::string>(logLines().begin(), logLines().begin() + expected.size()), expected);
}

TEST_F(LaunchTest, SeedsTheCGeneratorsFromTheClockAndDiscardsTwentyValues) {
  setClock(1700001234);
  launch();
  // Taken before the generator is seeded again, since both sequences come from the same global
  // state. It must equal the 21st value for this seed, which also means that the launch draws no
  // further value after its twenty.
  const int next = std::rand();
  std::srand(1700001234u);
  for (int i = 0; i < 20; ++i) std::rand();
  EXPECT_EQ(next, std::rand());
}

// The fixture's own view is 640 wide and named "test". The launch must neither replace it nor
// rename it, and it takes its frame size from it.
TEST_F(LaunchTest, AViewTheEngineAlreadyHasIsUsedUnchanged) {
  engine::GLView* existing = Director::getInstance()->getOpenGLView();
  applicationInitHook();
  engine::Application::getInstance()->applicationDidFinishLaunching();
  EXPECT_EQ(Director::getInstance()->getOpenGLView(), existing);
  EXPECT_EQ(existing->getViewName(), "test");
  EXPECT_EQ(config()->m_frame_width, 640.0f);
}

TEST_F(LaunchTest, TheInsetsAreFetchedOncePerProcess) {
  // The insets are given as top, bottom, left and right, with four different values so that a
  // mix-up would show.
  setDevice(1080, 2160, 80, 20, 3, 4);
  launch();
  EXPECT_EQ(config()->m_safe_bottom, 20.0f);
  EXPECT_EQ(config()->m_safe_left, 3.0f);
  EXPECT_EQ(config()->m_safe_right, 4.0f);
  // A fresh director makes the second launch run in full, and still the platform is asked for the
  // insets just once.
  Director::getInstance()->reset();
  launch();
  EXPECT_EQ(engine::JavaHelper::safeInsetsQueryCount(), 1);
}

TEST_F(LaunchTest, ASecondInitHookReplacesTheApplicationAndDeletesTheFirst) {
  applicationInitHook();
  engine::Application* first = engine::Application::getInstance();
  ASSERT_NE(first, nullptr);
  applicationInitHook();
  engine::Application* second = engine::Application::getInstance();
  EXPECT_NE(second, nullptr);
  // The second hook must again create the game's own application class, not merely some engine
  // application.
  EXPECT_NE(dynamic_cast<GameApplication*>(second), nullptr);
  // The first object is gone (LeakSanitizer would report it otherwise): its destructor shut
  // the audio engine down.
  EXPECT_EQ(engine::SimpleAudioEngine::endCount(), 1);
}

TEST_F(LaunchTest, BackgroundStopsAndForegroundRestartsTheAnimationLoop) {
  launch();
  engine::Application* app = engine::Application::getInstance();
  app->applicationDidEnterBackground();
  EXPECT_FALSE(Director::getInstance()->isAnimating());
  app->applicationWillEnterForeground();
  EXPECT_TRUE(Director::getInstance()->isAnimating());
}

TEST_F(LaunchTest, GoingToTheBackgroundLeavesTheMusicAndTheFilesAlone) {
  launch();
  // Lists each entry with its size, so a file that appears, disappears or grows changes the
  // result. The names are sorted because a directory iterator promises no order.
  auto files = [this] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(writableDir()))
      names.push_back(entry.path().filename().string() + " " + std::to_string(entry.file_size()));
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = files();
  engine::SimpleAudioEngine::getInstance()->playBackgroundMusic("Sound/bgm.mp3", true);
  engine::Application* app = engine::Application::getInstance();
  app->applicationDidEnterBackground();
  EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
  app->applicationWillEnterForeground();
  EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
  EXPECT_EQ(files(), before);
}

// Reads the singleton as its constructor left it, so it depends on no earlier use in the same
// process.
TEST(ApplicationConfigTest, StartsWithTheConstructionValues) {
  ApplicationConfig* config = ApplicationConfig::getInstance();
  EXPECT_EQ(config->m_aspect, 1.77f);
  EXPECT_EQ(config->m_design_size, Size(0, 0));
  // The members the launch writes before anything reads them start at 0 as well.
  for (float value : {config->m_dpi_scale, config->m_dpi_scale_x, config->m_dpi_scale_y, config->m_frame_width,
                      config->m_frame_height, config->m_screen_scale, config->m_safe_top, config->m_safe_bottom,
                      config->m_safe_left, config->m_safe_right, config->m_cppy, config->m_iphone_x_adjust_y})
    EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(config->m_aspect_kind, ApplicationConfig::ASPECT_NORMAL);
  for (bool flag : {config->m_retina_display, config->m_super_retina_display, config->m_is_iphone, config->m_is_ipad,
                    config->m_is_iphone_x})
    EXPECT_FALSE(flag);
  EXPECT_EQ(ApplicationConfig::basic_designResolutionSize[0], Size(320, 568));
  EXPECT_EQ(ApplicationConfig::basic_designResolutionSize[1], Size(320, 640));
  EXPECT_EQ(ApplicationConfig::basic_designResolutionSize[2], Size(320, 658));
}

// Init is not a full reset. The scales, insets, ratio, design size and phone flag go back to their
// starting values, while the frame size, the screen scale and the aspect kind keep what was
// stored. Code that calls Init again can therefore still meet the old frame.
TEST(ApplicationConfigTest, InitPutsBackWhatTheConstructorSetsAndLeavesTheLaunchsOwnMembers) {
  ApplicationConfig* config = ApplicationConfig::getInstance();
  config->m_frame_width = 1080;
  config->m_frame_height = 1920;
  config->m_screen_scale = 1;
  config->m_aspect_kind = ApplicationConfig::ASPECT_LONG;
  config->SetDpiScale(3, 3, 4);
  config->m_safe_top = 80;
  config->m_aspect = 2;
  config->m_design_size = Size(320, 616);
  config->SetIsiPhoneX(true);
  config->Init();
  EXPECT_EQ(config->m_dpi_scale_y, 0.0f);
  EXPECT_EQ(config->m_safe_top, 0.0f);
  EXPECT_EQ(config->m_aspect, 1.77f);
  EXPECT_EQ(config->m_design_size, Size(0, 0));
  EXPECT_FALSE(config->m_is_iphone_x);
  EXPECT_EQ(config->m_frame_width, 1080.0f);
  EXPECT_EQ(config->m_frame_height, 1920.0f);
  EXPECT_EQ(config->m_screen_scale, 1.0f);
  EXPECT_EQ(config->m_aspect_kind, ApplicationConfig::ASPECT_LONG);
}

TEST(ApplicationConfigTest, TheTallPhoneKindDerivesItsOffsets) {
  struct Case {
    float width, height, scale, top;
    float adjust;
  };
  // c in the rows equals the height less 2250 less the top inset: 2436 - 2250 - 44 = 142, and 2260
  // - 2250 = 10. At c = 18 just the constant 2 is left, and the same 2 is the answer while the
  // width or the screen scale is still 0.
  const std::vector<Case> cases = {
      {1125, 2436, 1, 44, -138},      // c = 142
      {1125, 2250 + 10, 1, 0, 9},     // c = 10: ceil(6.48) + 2
      {1125, 2250 + 18, 1, 0, 2},     // c = 18
      {0, 2436, 1, 44, 2},            // no frame yet
      {1125, 2436, 0, 44, 2},         // no screen scale yet
  };
  ApplicationConfig* config = ApplicationConfig::getInstance();
  for (const Case& c : cases) {
    config->m_frame_width = c.width;
    config->m_frame_height = c.height;
    config->m_screen_scale = c.scale;
    config->m_safe_top = c.top;
    // The calculation is a plain query: it returns the offset, and the member stays 0 until the
    // kind is set.
    EXPECT_EQ(config->calciPhoneXAdjsutY(ApplicationConfig::ASPECT_IPHONE_X), c.adjust) << c.height;
    EXPECT_EQ(config->m_iphone_x_adjust_y, 0.0f);  // asking stores nothing
    config->SetAspectKind(ApplicationConfig::ASPECT_IPHONE_X);
    EXPECT_EQ(config->m_iphone_x_adjust_y, c.adjust);
    EXPECT_EQ(config->m_cppy, 18.0f);
    // Any offset belongs to the tall phone kind alone. Going back to the long kind clears it, and
    // the check for 0 in the next pass depends on that.
    config->SetAspectKind(ApplicationConfig::ASPECT_LONG);
    EXPECT_EQ(config->m_iphone_x_adjust_y, 0.0f);
    EXPECT_EQ(config->m_cppy, 0.0f);
  }
  EXPECT_EQ(config->CalcCppy(ApplicationConfig::ASPECT_IPHONE_X), 18.0f);
}

// The same figures as the c = 10 row above, so the scene's layer has to sit 9 points up. The kind
// is set after the frame and the scale, because setting it computes the offset from them at once.
TEST_F(LaunchTest, TheLogoScenePlacesItsLayerForTheTallPhoneKind) {
  config()->m_frame_width = 1125;
  config()->m_frame_height = 2260;
  config()->m_screen_scale = 1;
  config()->SetAspectKind(ApplicationConfig::ASPECT_IPHONE_X);
  engine::Scene* scene = LogoScene::scene();
  ASSERT_EQ(scene->getChildrenCount(), 1u);
  EXPECT_EQ(scene->getChildren()[0]->getPosition(), engine::Vec2(0, 9));
}

}  // namespace
