/*
 * Enters the hub through the real director and keeps the layer of the latest visit in m_title,
 * which the header's state, child and tap helpers read. visit() builds the hub and starts its
 * fade, visitIdle() runs on until it rests, and openMenu() continues from there. The recorders are
 * emptied on the way, leaving a test the calls its own steps caused. m_title is set by visit()
 * alone and does not tell whether that hub still runs.
 */
#include "tests/title/TitleTest.h"

#include "app/ApplicationConfig.h"
#include "app/CommonGlobal.h"
#include "data/DataPlayerManager.h"
#include "data/DataPlayerMousoManager.h"
#include "data/DataSystemManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/webview/WebView.h"
#include "helpers/AudioHelper.h"
#include "helpers/htmlIcon.h"
#include "helpers/htmlProduction.h"

namespace kztest {

void TitleTest::SetUp() {
  TitleFlowTest::SetUp();
  showPlainScreen();
}

void TitleTest::showPlainScreen() {
  engine::Scene* plain = engine::Scene::create();
  plain->addChild(engine::Layer::create());
  engine::Director* director = engine::Director::getInstance();
  // In SetUp nothing runs yet, so the director is started with the screen; a later call needs one
  // frame for the swap to happen.
  if (!director->getRunningScene()) {
    director->runWithScene(plain);
    return;
  }
  director->replaceScene(plain);
  stepFrames(1);
}

int TitleTest::interstitialCount() { return CommonGlobal::getInstance()->m_interstitial_count; }

TitleScene* TitleTest::visit(bool suppressAds, bool isMouso) {
  // Stopped before the record is drained, so the stop itself leaves no trace. The hub is built
  // after the clearing, so the calls its init makes stay readable.
  AudioHelper::getInstance()->StopBGM(false);
  platform().clear();
  saves().clear();
  audioCalls();
  engine::Scene* scene = TitleScene::scene(suppressAds, isMouso);
  m_title = dynamic_cast<TitleScene*>(scene->getChildByTag(TitleScene::kLayerTag));
  engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeSeconds, scene));
  stepFrames(1);
  return m_title;
}

TitleScene* TitleTest::visitIdle(bool suppressAds, bool isMouso) {
  TitleScene* title = visit(suppressAds, isMouso);
  // The count is dropped: a visit that settles elsewhere returns after 600 frames, 10 s, in the
  // state it reached.
  stepUntil(
      [this] {
        return !inTransition() && (state() == TitleScene::STATE_NORMAL_IDLE || state() == TitleScene::STATE_DELUSION_IDLE);
      },
      600);
  platform().clear();
  saves().clear();
  audioCalls();
  return title;
}

int TitleTest::stepUntilState(int wanted, int maxFrames) {
  return stepUntil([this, wanted] { return state() == wanted; }, maxFrames);
}

void TitleTest::openMenu() {
  tapTag(TitleScene::TAG_BTN_MENU);
  stepFrames(20);
  platform().clear();
  audioCalls();
}

std::vector<std::string> TitleTest::audioCalls() { return engine::SimpleAudioEngine::getInstance()->takeCalls(); }

std::vector<std::string> TitleTest::effectsPlayed(const std::vector<std::string>& calls) {
  std::vector<std::string> played;
  const std::string prefix = "playEffect ";
  for (const std::string& call : calls) {
    if (call.rfind(prefix, 0) != 0) continue;
    const std::string rest = call.substr(prefix.size());
    // "playEffect Sound/decide.mp3 ..." gives "Sound/decide.mp3"; with no second space find()
    // returns npos and the rest is kept whole.
    played.push_back(rest.substr(0, rest.find(' ')));
  }
  return played;
}

bool TitleTest::musicPlaying(const std::string& path) {
  const engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
  return audio->isBackgroundMusicPlaying() && audio->backgroundMusicPath() == path;
}

std::vector<std::string> TitleTest::callsOf(const std::vector<std::string>& calls, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& call : calls)
    if (call.rfind(prefix, 0) == 0) out.push_back(call);
  return out;
}

engine::WebView* TitleTest::iconView() { return htmlIcon::getInstance()->getView(); }

void TitleTest::loadIconPage(bool succeeded) {
  // Comes first because it leaves the page loading; the result is then given by hand, without
  // stepping a frame.
  htmlIcon::getInstance()->create(CommonGlobal::getInstance()->m_icon_url.c_str());
  iconView()->finishLoading(succeeded);
}

engine::WebView* TitleTest::promotionView() { return htmlProduction::getInstance()->getView(); }

void TitleTest::loadPromotionPage(bool succeeded) {
  htmlProduction::getInstance()->create(CommonGlobal::getInstance()->m_production_url.c_str());
  promotionView()->finishLoading(succeeded);
}

float TitleTest::fromTop(const engine::Node* node) {
  // Inverse of worldFromTop: a node at m_cppy + 259 gives 381. It uses the node's own position, so
  // the node has to be a direct child of the hub.
  return ApplicationConfig::getInstance()->m_cppy + 640.0f - node->getPositionY();
}

}  // namespace kztest
