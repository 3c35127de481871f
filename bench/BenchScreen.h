#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "platform/FileDispatcher.h"
#include "platform/FileInterfaceEngine.h"

// What a screen benchmark runs in: a quiet log, a temporary writable folder with the real file
// layer, one folder of fixture atlases (tests/fixtures/<fixtures>/) and the 320 x 568 design
// screen. Everything goes at the end.
class BenchScreen {
 public:
  explicit BenchScreen(const std::string& fixtures = "play") {
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    char pattern[] = "/tmp/kzbench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return;
    m_folder = pattern;
    engine::FileUtils::shared().setWritablePath(m_folder + "/");
    engine::FileUtils::shared().setOlderDataRoot(m_folder + "/older/");
    const std::string file = __FILE__;
    engine::FileUtils::shared().setAssetRoot(file.substr(0, file.rfind("bench/")) + "tests/fixtures/" + fixtures + "/");
    FileDispatcher::getInstance()->SetInterface(&files());
    files().setSyncToDisk(true);
    engine::GLView::setDeviceFrameSize(engine::Size(640, 1136));
    engine::GLView* view = engine::GLView::create("bench");
    view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::SHOW_ALL);
    engine::Director::getInstance()->setOpenGLView(view);
  }
  ~BenchScreen() {
    engine::Director::getInstance()->reset();
    std::error_code ignored;
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
    engine::setLogSink(nullptr);
  }
  BenchScreen(const BenchScreen&) = delete;
  BenchScreen& operator=(const BenchScreen&) = delete;

  bool ready() const { return !m_folder.empty(); }
  // The file layer of every screen benchmark; its fsync is on unless a benchmark turns it off.
  static FileInterfaceEngine& files() {
    static FileInterfaceEngine* const layer = new FileInterfaceEngine;
    return *layer;
  }
  static void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame(1.0f / 60.0f);
  }
  // A press or a release at a node's centre, taken in the next frame.
  static void press(const engine::Node* node, int id) { touch(engine::TouchPhase::Began, node, id); }
  static void release(const engine::Node* node, int id) { touch(engine::TouchPhase::Ended, node, id); }
  static void touch(engine::TouchPhase phase, const engine::Node* node, int id) {
    const engine::Size size = node->getContentSize();
    engine::Director::getInstance()->queueTouch(phase, id,
                                                node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
  }

 private:
  std::string m_folder;
};
