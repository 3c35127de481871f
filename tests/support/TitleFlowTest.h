#pragma once

#include "data/DataPlayer.h"
#include "data/DataPlayerManager.h"
#include "data/DataPlayerMouso.h"
#include "data/DataPlayerMousoManager.h"
#include "data/DataSystem.h"
#include "data/DataSystemManager.h"
#include "engine/FileUtils.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"
#include "tests/support/SceneTest.h"

namespace kztest {

// The screens of the title flow (start-up screen, openings, hub) over their test assets
// (tests/fixtures/title/), with the recording platform services and the save recorder
// installed, and the three live records at hand.
class TitleFlowTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    engine::FileUtils::shared().setOlderDataRoot(writableDir() + "older/");
    engine::FileUtils::shared().setAssetRoot(fixtureRoot() + "title/");
    PlatformRecorder::install();
    SaveRecorder::install();
  }

  static DataPlayer& normal() { return *DataPlayerManager::getInstance()->getData(0); }
  static DataPlayerMouso& mouso() { return *DataPlayerMousoManager::getInstance()->getData(0); }
  static DataSystem& settings() { return *DataSystemManager::getInstance()->getData(); }
  static PlatformRecorder& platform() { return PlatformRecorder::get(); }
  static SaveRecorder& saves() { return SaveRecorder::get(); }
};

}  // namespace kztest
