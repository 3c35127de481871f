// The delusion-mode opening: its timeline frame by frame, the music fade, the lines, the save at
// the first natural end, the skip button of later showings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/DataPlayerMousoManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "helpers/AudioHelper.h"
#include "helpers/TextureLoadHelper.h"
#include "scenes/title/OpeningMousoScene.h"
#include "scenes/title/TitleScene.h"
#include "tests/support/PlatformRecorder.h"
#include "tests/support/SaveRecorder.h"
#include "tests/support/TitleFlowTest.h"

namespace {

using kztest::PlatformRecorder;
using kztest::SaveRecorder;
using kztest::SceneChangeRecorder;

// What the screen shows and plays after one update.
struct Snapshot {
  int state;
  float volume;
  bool playing;
  std::string music;
  bool loops;
  std::string line;
  bool lineVisible;
  engine::Color3B lineColour;
  bool doll22Visible;
  bool doll29Visible;
  bool blink29Visible;
  int growFrame;  // the transformation frame the level-29 doll shows, -1 for none
};

class OpeningMousoTest : public kztest::TitleFlowTest {
 protected:
  // The opening as the running scene; its first update is the next frame, so update N is
  // frame N.
  void start() {
    // The hub that opens this screen holds the common atlas with the skip button.
    m_hub_atlases = std::make_unique<TextureLoadHelper>();
    m_hub_atlases->Load("common", "common1", false, false);
    m_changes.starts.clear();
    m_changes.attach();
    engine::Director::getInstance()->runWithScene(OpeningMousoScene::scene());
    m_opening = currentRootAs<OpeningMousoScene>();
    ASSERT_NE(m_opening, nullptr);
  }
  engine::Node* child(int tag) const { return m_opening->getChildByTag(tag); }
  int state() const { return m_opening->sceneState(); }

  Snapshot snapshot() const {
    const engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    const auto* line = static_cast<const engine::Label*>(child(OpeningMousoScene::TAG_LINE));
    return {state(),
            AudioHelper::getInstance()->GetVolumeBGM(),
            audio->isBackgroundMusicPlaying(),
            audio->backgroundMusicPath(),
            audio->backgroundMusicLoops(),
            line->getString(),
            line->isVisible(),
            line->getColor(),
            child(OpeningMousoScene::TAG_DOLL22)->isVisible(),
            child(OpeningMousoScene::TAG_DOLL29)->isVisible(),
            child(OpeningMousoScene::TAG_BLINK29)->isVisible(),
            growFrame()};
  }
  int growFrame() const {
    for (int i = 0; i < 4; ++i)
      if (shows(child(OpeningMousoScene::TAG_DOLL29), "doll_grow_29_" + std::to_string(i) + ".png")) return i;
    return -1;
  }

  // Runs updates 1 .. last, one snapshot each (index = update), touching off the skip button
  // every `touchEvery` updates when above 0. Stops when the screen starts to leave.
  std::vector<Snapshot> run(int last, int touchEvery = 0) {
    std::vector<Snapshot> shots(1, snapshot());
    for (int update = 1; update <= last; ++update) {
      if (touchEvery > 0 && update % touchEvery == 0) {
        pressAll({{160, 300}, {20, 600}, {295, 260}});  // centre, corner, below the button
      } else if (touchEvery > 0 && update % touchEvery == 1) {
        engine::Director::getInstance()->queueTouches(
            engine::TouchPhase::Ended,
            {{0, worldFromTop(160, 300)}, {1, worldFromTop(20, 600)}, {2, worldFromTop(295, 260)}});
      }
      stepFrames(1);
      shots.push_back(snapshot());
      if (!m_changes.starts.empty()) break;
    }
    return shots;
  }

  // The updates on which a field of the snapshot changed.
  template <class Field>
  static std::vector<int> changes(const std::vector<Snapshot>& shots, Field field) {
    std::vector<int> frames;
    for (size_t i = 1; i < shots.size(); ++i)
      if (!(field(shots[i]) == field(shots[i - 1]))) frames.push_back(static_cast<int>(i));
    return frames;
  }
  static std::vector<int> spaced(int first, int gap, int count) {
    std::vector<int> frames;
    for (int i = 0; i < count; ++i) frames.push_back(first + gap * i);
    return frames;
  }
  static size_t codePoints(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
  }

  OpeningMousoScene* m_opening = nullptr;
  SceneChangeRecorder m_changes;
  std::unique_ptr<TextureLoadHelper> m_hub_atlases;
};

// Every frame below is the one the single-precision sums of 1/60 s give: the title cards' 13.5 s
// pass on update 812; each 0.2 s fade step takes 13 updates (12 sum to 0.19999999); the 0.4 s of
// silence 24, the doll's 3.5 s 211, the 4.3 s before the ending music 257, the curse's 5.5 s
// 330 (the first 3.5 s, 211, from the seed 2.0; the last 0.7 s, 43, from the seed 4.8), the
// closing 6.0 s 360. These agree with the round figures the timings suggest.
TEST_F(OpeningMousoTest, TheTimelineAtFullMusicVolumeRunsOnItsFrames) {
  const struct {
    int tutorialStep;
    int touchEvery;  // touches off the skip button change nothing
  } cases[] = {{0, 0}, {1, 97}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tutorialStep);
    mouso().tutorialStep = c.tutorialStep;
    AudioHelper::getInstance()->SetVolumeBGM(1.0f);
    SaveRecorder::get().clear();
    std::vector<int> stepsWritten;  // the live tutorialStep as each save packs it
    saves().onWrite = [&](const SaveRecorder::Write&) { stepsWritten.push_back(mouso().tutorialStep); };
    start();
    const std::vector<Snapshot> shots = run(5600, c.touchEvery);
    saves().onWrite = nullptr;
    EXPECT_EQ(stepsWritten, c.tutorialStep == 0 ? std::vector<int>{1} : std::vector<int>{});
    ASSERT_EQ(shots.size(), 5597u) << "the opening leaves on update 5596";

    EXPECT_EQ(shots[812].state, 2);
    EXPECT_EQ(shots[813].state, 3);
    std::vector<int> volumeFrames = spaced(825, 13, 10);
    volumeFrames.push_back(966);
    EXPECT_EQ(changes(shots, [](const Snapshot& s) { return s.volume; }), volumeFrames);
    for (int step = 1; step < 10; ++step) EXPECT_GT(shots[812 + 13 * step].volume, 0.0f) << step;
    EXPECT_EQ(shots[942].volume, 0.0f);
    EXPECT_EQ(shots[942].state, 4);
    EXPECT_TRUE(shots[965].playing);
    EXPECT_EQ(shots[965].music, "Sound/bgm_opening.mp3");
    EXPECT_FALSE(shots[966].playing);
    EXPECT_EQ(shots[966].volume, 1.0f);

    EXPECT_EQ(changes(shots, [](const Snapshot& s) { return s.doll22Visible; }), std::vector<int>{967});
    EXPECT_TRUE(shots[967].playing);
    EXPECT_EQ(shots[967].music, "Sound/bgm_shinka.mp3");
    EXPECT_FALSE(shots[967].loops);

    std::vector<int> lineFrames = spaced(1177, 211, 9);
    const std::vector<int> curseFrames = spaced(3544, 330, 6);
    lineFrames.insert(lineFrames.end(), curseFrames.begin(), curseFrames.end());
    EXPECT_EQ(changes(shots, [](const Snapshot& s) { return s.line; }), lineFrames);
    for (size_t i = 0; i < 9; ++i) {
      const std::string& line = shots[lineFrames[i]].line;
      EXPECT_GE(codePoints(line), 3u) << line;
      EXPECT_LE(codePoints(line), 9u) << line;
      EXPECT_NE(line[0] & 0x80, 0) << line;  // Japanese, not ASCII
    }
    EXPECT_TRUE(shots[1177].lineVisible);

    EXPECT_EQ(changes(shots, [](const Snapshot& s) { return s.doll29Visible; }), std::vector<int>{3077});
    EXPECT_EQ(shots[3076].state, 8);
    EXPECT_EQ(changes(shots, [](const Snapshot& s) { return s.music + (s.playing ? "+" : "-"); }),
              (std::vector<int>{966, 967, 3334, 5596}));  // the last: leaving stops it
    EXPECT_EQ(shots[3334].music, "Sound/ending.mp3");
    EXPECT_TRUE(shots[3334].loops);

    EXPECT_EQ(shots[5194].line, "呪呪呪");
    // Four frames 0.15 s (9 updates) apart.
    EXPECT_EQ(changes(shots, [](const Snapshot& s) { return s.growFrame; }), (std::vector<int>{5194, 5203, 5212, 5221}));
    EXPECT_EQ(shots[5194].growFrame, 0);
    EXPECT_EQ(shots[5221].growFrame, 3);
    EXPECT_FALSE(shots[5194].blink29Visible);
    EXPECT_TRUE(shots[5193].blink29Visible);

    EXPECT_EQ(shots[5236].state, 12);
    EXPECT_EQ(shots[5237].state, 13);
    const auto white = engine::Color3B(255, 255, 255);
    EXPECT_TRUE(shots[5237].lineColour == white);  // the tint takes its first step at time 0
    EXPECT_FALSE(shots[5238].lineColour == white);
    EXPECT_EQ(shots[5238].lineColour.r, 255);

    ASSERT_EQ(m_changes.starts.size(), 1u);
    EXPECT_EQ(m_changes.starts[0].frame, 5596u);
    EXPECT_EQ(mouso().tutorialStep, c.tutorialStep == 0 ? 1 : c.tutorialStep);
    if (c.tutorialStep == 0) {
      ASSERT_EQ(SaveRecorder::get().names(), std::vector<std::string>{"PlayLayerMouso_0"});
      EXPECT_EQ(SaveRecorder::get().writes()[0].frame, 5596u);
    } else {
      EXPECT_TRUE(SaveRecorder::get().names().empty());
    }
    EXPECT_FALSE(engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
    auto* title = currentRootAs<TitleScene>();
    ASSERT_NE(title, nullptr) << currentRootType();
    EXPECT_EQ(title->suppressAds, c.tutorialStep == 0);
    EXPECT_TRUE(title->isMouso);
    engine::Director::getInstance()->reset();
  }
}

// The fade lowers the volume by a tenth of its start every 13 updates and ends at the first
// step that leaves it not above 0: float rests make that the eleventh for some volumes. A NaN
// volume (from a damaged settings file) is not above 0 either and ends it at once.
TEST_F(OpeningMousoTest, TheMusicFadeEndsAtTheFirstStepThatLeavesNothingAbove0) {
  const struct {
    float volume;
    int steps;
  } cases[] = {{1.0f, 10}, {0.6f, 10}, {0.5f, 10}, {0.3f, 10}, {0.9f, 11}, {0.8f, 11},
               {0.7f, 11}, {0.4f, 11}, {0.2f, 11}, {0.1f, 11}, {0.75f, 11}, {0.0f, 1},
               {std::numeric_limits<float>::quiet_NaN(), 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    AudioHelper::getInstance()->SetVolumeBGM(c.volume);
    start();
    const int ended = stepUntil([&] { return state() >= 4; }, 1200);
    EXPECT_EQ(ended, 812 + 13 * c.steps);
    EXPECT_EQ(AudioHelper::getInstance()->GetVolumeBGM(), 0.0f);
    stepUntil([&] { return state() >= 6; }, 100);
    const float after = AudioHelper::getInstance()->GetVolumeBGM();
    EXPECT_TRUE(after == c.volume || (std::isnan(after) && std::isnan(c.volume)));  // put back as it was
    engine::Director::getInstance()->reset();
  }
}

TEST_F(OpeningMousoTest, TheSkipButtonIsThereOnlyAfterTheFirstShowing) {
  const struct {
    int tutorialStep;
    bool skip;
  } cases[] = {{0, false}, {1, true}, {2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tutorialStep);
    mouso().tutorialStep = c.tutorialStep;
    start();
    engine::Node* skip = child(OpeningMousoScene::TAG_SKIP);
    EXPECT_EQ(skip != nullptr, c.skip);
    if (skip) {
      EXPECT_TRUE(shows(skip, "btn_back_game.png"));
      EXPECT_EQ(skip->getPosition(), engine::Vec2(295, 640 - 75));
      EXPECT_EQ(skip->getScale(), 1.0f);
      EXPECT_TRUE(skip->isVisible());
    }
    EXPECT_EQ(currentRoot()->getPositionY(), -80.0f);
    engine::Director::getInstance()->reset();
  }
}

// A tap on the skip button leaves in the frame it is handled, with no sound and no save.
TEST_F(OpeningMousoTest, TheSkipButtonLeavesAtOnceForTheDelusionHub) {
  for (int at : {1, 900, 4000}) {
    SCOPED_TRACE(at);
    mouso().tutorialStep = 1;
    SaveRecorder::get().clear();
    start();
    stepFrames(at - 1);
    engine::SimpleAudioEngine::getInstance()->takeCalls();
    pressNodes({child(OpeningMousoScene::TAG_SKIP)});
    stepFrames(1);
    ASSERT_EQ(m_changes.starts.size(), 1u);
    EXPECT_EQ(m_changes.starts[0].frame, static_cast<uint64_t>(at));
    for (const std::string& call : engine::SimpleAudioEngine::getInstance()->takeCalls())
      EXPECT_NE(call.rfind("playEffect", 0), 0u) << call;
    EXPECT_FALSE(engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
    stepFrames(40);
    EXPECT_TRUE(SaveRecorder::get().names().empty());
    EXPECT_EQ(mouso().tutorialStep, 1);
    auto* title = currentRootAs<TitleScene>();
    ASSERT_NE(title, nullptr) << currentRootType();
    EXPECT_FALSE(title->suppressAds);
    EXPECT_TRUE(title->isMouso);
    engine::Director::getInstance()->reset();
  }
}

// Update 1 adds the three cards, whose delays (1.5, 4.7 and 8.2 s: 90, 282 and 492 frames) start
// there; each fade-in shows its first step on update 2 + those frames and is full 59 updates
// later. The 0.2 s fade-out starts with state 4 on update 942 and is done on 954.
TEST_F(OpeningMousoTest, TheTitleCardsFadeInAfterTheirDelaysAndOutWithTheMusic) {
  AudioHelper::getInstance()->SetVolumeBGM(1.0f);
  start();
  stepFrames(1);
  const struct {
    float size, x, y;
    int firstShown, full;
  } cards[] = {{22, 120, 190, 92, 151}, {22, 200, 240, 284, 343}, {32, 160, 320, 494, 553}};
  for (int tag = OpeningMousoScene::TAG_CARD1; tag <= OpeningMousoScene::TAG_CARD3; ++tag) {
    SCOPED_TRACE(tag);
    const auto* card = dynamic_cast<const engine::Label*>(child(tag));
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->getString().empty());
    EXPECT_NE(card->getString()[0] & 0x80, 0) << card->getString();  // Japanese
    EXPECT_EQ(card->getSystemFontName(), "Arial-BoldMT");
    EXPECT_EQ(card->getSystemFontSize(), cards[tag].size);
    EXPECT_EQ(card->getPosition(), engine::Vec2(cards[tag].x, 640 - cards[tag].y));
    EXPECT_EQ(card->getLocalZOrder(), tag);
    EXPECT_EQ(card->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(card->getOpacity(), 0);
    EXPECT_TRUE(card->isVisible());
  }
  const std::string& name = static_cast<const engine::Label*>(child(OpeningMousoScene::TAG_CARD3))->getString();
  EXPECT_EQ(name.rfind("〜", 0), 0u) << name;  // the mode's name between wave dashes
  EXPECT_EQ(name.substr(name.size() - std::string("〜").size()), "〜") << name;

  std::vector<int> opacity[3];
  for (int update = 2; update <= 960; ++update) {
    stepFrames(1);
    for (int tag = 0; tag < 3; ++tag) opacity[tag].push_back(child(tag)->getOpacity());
  }
  auto at = [&](int tag, int update) { return opacity[tag][update - 2]; };
  for (int tag = 0; tag < 3; ++tag) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(at(tag, cards[tag].firstShown - 1), 0);
    EXPECT_GT(at(tag, cards[tag].firstShown), 0);
    EXPECT_LT(at(tag, cards[tag].full - 1), 255);
    EXPECT_EQ(at(tag, cards[tag].full), 255);
    EXPECT_EQ(at(tag, 942), 255);
    EXPECT_LT(at(tag, 943), 255);
    EXPECT_GT(at(tag, 953), 0);
    EXPECT_EQ(at(tag, 954), 0);
  }
}

// Positions are from the top on a layer 80 points down; the dolls and the line wait hidden.
TEST_F(OpeningMousoTest, InitBuildsTheHiddenDollsAndLineInSixteenBitColour) {
  engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::RGBA8888);
  start();
  EXPECT_EQ(engine::Texture2D::getDefaultAlphaPixelFormat(), engine::Texture2D::PixelFormat::RGBA4444);
  EXPECT_EQ(dynamic_cast<engine::LayerColor*>(currentRoot()), nullptr);  // no colour of its own
  const char* const dolls[] = {"game_doll_22.png", "doll_blink_22_0.png", "game_doll_29.png", "doll_blink_29_0.png"};
  for (int tag = OpeningMousoScene::TAG_DOLL22; tag <= OpeningMousoScene::TAG_BLINK29; ++tag) {
    SCOPED_TRACE(tag);
    const auto* doll = static_cast<const engine::Sprite*>(child(tag));
    ASSERT_NE(doll, nullptr);
    EXPECT_TRUE(shows(doll, dolls[tag - OpeningMousoScene::TAG_DOLL22]));
    EXPECT_EQ(doll->getLocalZOrder(), tag);
    EXPECT_EQ(doll->getPosition(), engine::Vec2(160, 640 - 240));
    EXPECT_EQ(doll->getScale(), 1.25f);
    EXPECT_EQ(doll->getOpacity(), 0);
    EXPECT_FALSE(doll->isVisible());
    ASSERT_NE(doll->getSpriteFrame(), nullptr);
    EXPECT_EQ(doll->getSpriteFrame()->getTexture()->getPixelFormat(), engine::Texture2D::PixelFormat::RGBA4444);
  }
  const auto* line = static_cast<const engine::Label*>(child(OpeningMousoScene::TAG_LINE));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->getLocalZOrder(), OpeningMousoScene::TAG_LINE);
  EXPECT_EQ(line->getString(), "");
  EXPECT_EQ(line->getSystemFontName(), "Arial-BoldMT");
  EXPECT_EQ(line->getSystemFontSize(), 20.0f);
  EXPECT_EQ(line->getPosition(), engine::Vec2(160, 640 - 400));
  EXPECT_EQ(line->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_FALSE(line->isVisible());
  for (int tag = OpeningMousoScene::TAG_CARD1; tag <= OpeningMousoScene::TAG_CARD3; ++tag) EXPECT_EQ(child(tag), nullptr);
  EXPECT_EQ(atlasCount("Image/localize/lo_common/en/lo_common1@2x"), 1);
}

TEST_F(OpeningMousoTest, TheBackKeyAsksForTheExitPromptAndNothingElse) {
  start();
  stepFrames(100);
  PlatformRecorder::get().clear();
  pressBack();
  EXPECT_EQ(PlatformRecorder::get().take(), std::vector<std::string>{"ExitAd.Display"});
  EXPECT_EQ(state(), 1);
  EXPECT_TRUE(m_changes.starts.empty());
}

}  // namespace
