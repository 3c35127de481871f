// The normal ending gallery: the grid of seen endings, a pick with the route's doll, music, shake
// and monologue, the route's close and the replay, the stop and the way back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/CommonGlobal.h"
#include "data/DataSystemManager.h"
#include "data/MessageData.h"
#include "engine/NodeGrid.h"
#include "engine/TransitionScene.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "scenes/album/EndingScene.h"
#include "tests/album/GalleryTest.h"
#include "tests/support/SaveRecorder.h"

namespace kztest {
namespace {

using Gallery = EndingSelectScene;


class NormalGalleryTest : public GalleryTest {
 protected:
  uint64_t pick(int route) { return pickTag(Gallery::TAG_DOLL + route); }
  engine::Node* eye() const { return child(Gallery::TAG_EYE); }
};

TEST(GalleryTiming, ALinePeriodThatMustPassThreeAndAHalfSecondsIs211Frames) { EXPECT_EQ(sumsToPass(0.0f, 3.5f), 211); }

struct SeenCase {
  std::vector<int32_t> seen;
  std::vector<int> answering;  // the cells whose doll starts a pick
};
void PrintTo(const SeenCase& c, std::ostream* os) {
  for (int32_t s : c.seen) *os << s;
}

class NormalGallerySeenTest : public NormalGalleryTest, public ::testing::WithParamInterface<SeenCase> {};

TEST_P(NormalGallerySeenTest, OnlySeenEndingsShowADollAndANameAndAnswer) {
  const SeenCase& c = GetParam();
  openNormalGallery(c.seen);
  ASSERT_EQ(galleryState(), Gallery::STATE_GRID);
  for (int j = 0; j < 4; ++j) {
    const bool seen = c.seen[static_cast<size_t>(j)] != 0;
    EXPECT_TRUE(showsFrame(dynamic_cast<engine::Sprite*>(child(Gallery::TAG_PHOTO + j)), "bg_ending_photo.png")) << j;
    EXPECT_TRUE(showsFrame(dynamic_cast<engine::Sprite*>(child(Gallery::TAG_NAME_FRAME + j)), "bg_ending_name.png"));
    EXPECT_EQ(child(Gallery::TAG_DOLL + j) != nullptr, seen) << j;
    EXPECT_EQ(child(Gallery::TAG_NAME + j) != nullptr, seen) << j;
  }
  const float cellX[] = {92, 230, 92, 230}, cellY[] = {137, 137, 309, 309};
  // The cells that must not answer first, then the first that must.
  for (int j = 0; j < 4; ++j) {
    if (std::find(c.answering.begin(), c.answering.end(), j) != c.answering.end()) continue;
    tapLayout(cellX[j], cellY[j]);
    EXPECT_EQ(galleryState(), Gallery::STATE_GRID) << j;
  }
  if (c.answering.empty()) return;
  const int j = c.answering.front();
  tapLayout(cellX[j], cellY[j]);
  EXPECT_NE(galleryState(), Gallery::STATE_GRID) << j;
  EXPECT_EQ(normalGallery()->getSelected(), j);
}

INSTANTIATE_TEST_SUITE_P(Seen, NormalGallerySeenTest,
                         ::testing::Values(SeenCase{{0, 0, 0, 0}, {}}, SeenCase{{0, 1, 0, 0}, {1}},
                                           SeenCase{{0, 0, 1, 1}, {2, 3}},
                                           SeenCase{{1, 1, 1, 1}, {0, 1, 2, 3}}));

TEST_F(NormalGalleryTest, TheFlagsAreReadOnceWhenTheScreenIsBuilt) {
  openNormalGallery({0, 0, 0, 0});
  normal().endingSeen = {1, 1, 1, 1};
  stepFrames(2);
  EXPECT_EQ(child(Gallery::TAG_DOLL), nullptr);
  tapLayout(92, 137);
  EXPECT_EQ(galleryState(), Gallery::STATE_GRID);
}

TEST_F(NormalGalleryTest, WithNothingSeenOnlyBackAnswersAndLeadsToTheAlbum) {
  openNormalGallery({0, 0, 0, 0});
  EXPECT_EQ(musicPath(), "Sound/bgm_opening.mp3");
  EXPECT_TRUE(musicLoops());
  SceneChangeRecorder changes;
  changes.attach();
  pressTag(Gallery::TAG_BACK);
  stepFrames(1);
  ASSERT_EQ(changes.starts.size(), 1u);
  EXPECT_EQ(changes.starts[0].frame, frame());
  EXPECT_FLOAT_EQ(changes.starts[0].transition->getDuration(), 0.5f);
  EXPECT_EQ(currentRootType(), "ThumbnailScene");
  stepUntil([] { return !inTransition(); }, 60);
  EXPECT_EQ(changes.starts.size(), 1u);
  EXPECT_TRUE(SaveRecorder::get().writes().empty());
  EXPECT_EQ(atlasCount("Image/ending/ending1@2x"), 0);
  EXPECT_EQ(atlasCount("Image/localize/lo_ending/en/lo_ending@2x"), 0);
}

struct RouteCase {
  int route;
  int level;
  bool overlay;
  const char* music;
  bool loops;
  int shakeGrid;  // 0 for none
  int shakeRange;
};
void PrintTo(const RouteCase& c, std::ostream* os) { *os << "route " << c.route; }

class NormalGalleryRouteTest : public NormalGalleryTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(NormalGalleryRouteTest, APickShowsTheRoutesDollAndMonologueThenReplaysItsEnding) {
  const RouteCase& c = GetParam();
  openNormalGallery({1, 1, 1, 1});
  audioCalls();
  const uint64_t picked = pick(c.route);
  EXPECT_FALSE(musicPlaying());
  const std::string atlas = "Image/doll/doll" + std::to_string(c.level) + "@2x";
  EXPECT_EQ(atlasCount(atlas), 1);
  engine::Sprite* doll = normalGallery()->getBodySprite();
  ASSERT_NE(doll, nullptr);
  EXPECT_EQ(doll->getParent(), child(Gallery::TAG_DOLL_GRID));
  EXPECT_TRUE(showsFrame(doll, "game_doll_" + std::to_string(c.level) + ".png"));
  EXPECT_EQ(eye() != nullptr, c.overlay);
  if (c.overlay) {
    EXPECT_EQ(eye()->getParent(), currentRoot());
    EXPECT_TRUE(showsFrame(dynamic_cast<engine::Sprite*>(eye()), "doll_blink_" + std::to_string(c.level) + "_0.png"));
  }
  ASSERT_NE(child(Gallery::TAG_BACKDROP), nullptr);
  EXPECT_EQ(child(Gallery::TAG_BACKDROP)->getPosition(), engine::Vec2(0, 80));

  const Monologue run = runMonologue(Gallery::STATE_CLOSE);
  const std::vector<std::string>& lines = MessageData::getInstance()->GetBreedEnd(c.route)->lines;
  ASSERT_EQ(run.texts.size() + 1, lines.size());
  for (size_t n = 0; n < run.texts.size(); ++n) EXPECT_EQ(run.texts[n], lines[n]) << n;
  EXPECT_EQ(run.lineFrames[0] - picked, static_cast<uint64_t>(firstLineFrames()));
  for (size_t n = 1; n < run.lineFrames.size(); ++n) {
    EXPECT_EQ(run.lineFrames[n] - run.lineFrames[n - 1], static_cast<uint64_t>(lineFrames())) << n;
  }
  EXPECT_EQ(run.endFrame - run.lineFrames.back(), static_cast<uint64_t>(lineFrames()));

  // The state-7 sum starts in the frame after the end; route 1 waits 0.34 s, the others 3.34 s.
  const int wait = sumsToPass(c.route == 1 ? 0.0f : -3.0f, 0.34f);
  ASSERT_NE(run.replayScene, nullptr);
  EXPECT_EQ(run.replayFrame - run.endFrame, static_cast<uint64_t>(wait));
  EXPECT_FLOAT_EQ(run.fadeSeconds, 2.3f);
  auto* sequence = dynamic_cast<EndingScene*>(run.replayScene->getChildren().at(0));
  ASSERT_NE(sequence, nullptr);
  EXPECT_EQ(sequence->getEnding(), c.route);  // the index was set before the sequence was built
  EXPECT_EQ(CommonGlobal::getInstance()->m_ending_replay, 1);
  EXPECT_EQ(CommonGlobal::getInstance()->m_ending_replay_index, c.route);
  EXPECT_TRUE(SaveRecorder::get().writes().empty());
}

INSTANTIATE_TEST_SUITE_P(Routes, NormalGalleryRouteTest,
                         ::testing::Values(RouteCase{0, 43, true, "Sound/ending.mp3", true, 10, 2},
                                           RouteCase{1, 49, true, "Sound/ending.mp3", true, 100, 3},
                                           RouteCase{2, 55, false, "Sound/ending.mp3", true, 0, 0},
                                           RouteCase{3, 61, true, "Sound/bgm_shinka.mp3", false, 0, 0}));

TEST_P(NormalGalleryRouteTest, TheRoutesMusicShakeAndClosingEffect) {
  const RouteCase& c = GetParam();
  openNormalGallery({1, 1, 1, 1});
  pick(c.route);
  ASSERT_GE(stepUntil([this] { return galleryState() == Gallery::STATE_MONOLOGUE; }, 200), 0);
  EXPECT_EQ(musicPath(), c.music);
  EXPECT_TRUE(musicPlaying());
  EXPECT_EQ(musicLoops(), c.loops);
  stepFrames(20);
  auto* grid = dynamic_cast<engine::NodeGrid*>(child(Gallery::TAG_DOLL_GRID));
  ASSERT_NE(grid, nullptr);
  if (c.shakeGrid == 0) {
    EXPECT_EQ(grid->getNumberOfRunningActions(), 0u);
  } else {
    ASSERT_NE(grid->getGrid(), nullptr);
    EXPECT_EQ(grid->getGrid()->getColumns(), c.shakeGrid);
    EXPECT_EQ(grid->getGrid()->getRows(), c.shakeGrid);
    EXPECT_GT(shakeReach(grid), 0.0f);
    EXPECT_LE(shakeReach(grid), static_cast<float>(c.shakeRange) + 1e-3f);  // the vertices are moved in float
  }
  if (eye() != nullptr) {
    EXPECT_EQ(eye()->getNumberOfRunningActions(), 0u);  // never in the grid, never shaken
  }

  engine::Sprite* doll = normalGallery()->getBodySprite();
  engine::Node* overlay = eye();
  doll->retain();
  if (overlay) overlay->retain();
  // The close runs in the frame after the end marker; its effects are sampled from that frame on
  // (k = 0), each done k = 60 × its seconds frames later.
  struct Look {
    float scale, overlayScale;
    int opacity;
    engine::Color3B overlayColor;
  };
  std::vector<Look> looks;
  const Monologue run = runMonologue(Gallery::STATE_CLOSE, 8000, [&] {
    if (!looks.empty() || galleryState() == Gallery::STATE_REPLAY_WAIT) {
      looks.push_back({doll->getScale(), overlay ? overlay->getScale() : 0.0f, int{doll->getOpacity()},
                       overlay ? overlay->getColor() : engine::Color3B()});
    }
  });
  ASSERT_NE(run.replayScene, nullptr);
  ASSERT_GT(looks.size(), c.route == 1 ? 18u : 180u);
  const Look& before = looks[c.route == 1 ? 17 : 179];
  const Look& done = looks[c.route == 1 ? 18 : 180];
  switch (c.route) {
    case 0:
      EXPECT_EQ(doll->getOpacity(), 255);
      EXPECT_FLOAT_EQ(doll->getScale(), 1.25f);
      EXPECT_EQ(overlay->getColor(), engine::Color3B(255, 255, 255));
      break;
    case 1:  // both to 5.0 over 0.3 s
      EXPECT_LT(before.scale, 5.0f);
      EXPECT_LT(before.overlayScale, 5.0f);
      EXPECT_FLOAT_EQ(done.scale, 5.0f);
      EXPECT_FLOAT_EQ(done.overlayScale, 5.0f);
      EXPECT_EQ(doll->getOpacity(), 255);
      break;
    case 2:  // the doll out over 3.0 s
      EXPECT_GT(before.opacity, 0);
      EXPECT_EQ(done.opacity, 0);
      EXPECT_FLOAT_EQ(doll->getScale(), 1.25f);
      break;
    default:  // the doll out and the eyes to blue over 3.0 s
      EXPECT_GT(before.opacity, 0);
      EXPECT_EQ(done.opacity, 0);
      EXPECT_NE(before.overlayColor, engine::Color3B(0, 0, 255));
      EXPECT_EQ(done.overlayColor, engine::Color3B(0, 0, 255));
      EXPECT_EQ(overlay->getOpacity(), 255);
      EXPECT_FLOAT_EQ(doll->getScale(), 1.25f);
      break;
  }
  EXPECT_FALSE(musicPlaying());
  doll->release();
  if (overlay) overlay->release();
}

TEST_F(NormalGalleryTest, TheTrueRoutesEndingMusicFollowsTheGrowthMusicAtTheNextLine) {
  engine::SimpleAudioEngine::getInstance()->setLength("Sound/bgm_shinka.mp3", 10.0f);
  runAudioWithFrames();
  openNormalGallery({0, 0, 0, 1});
  pick(3);
  uint64_t endedAt = 0, followedAt = 0;
  bool followedLoops = true;
  const Monologue run = runMonologue(Gallery::STATE_CLOSE, 8000, [&] {
    if (endedAt == 0 && !musicPlaying() && galleryState() == Gallery::STATE_MONOLOGUE) endedAt = frame();
    if (followedAt == 0 && musicPlaying() && musicPath() == "Sound/ending.mp3") {
      followedAt = frame();
      followedLoops = musicLoops();
    }
  });
  ASSERT_NE(endedAt, 0u);
  ASSERT_NE(followedAt, 0u);
  EXPECT_FALSE(followedLoops);
  // The first line frame after the growth music ended.
  uint64_t nextLine = 0;
  for (uint64_t f : run.lineFrames) {
    if (f >= endedAt) {
      nextLine = f;
      break;
    }
  }
  EXPECT_EQ(followedAt, nextLine);
}

TEST_F(NormalGalleryTest, TheMonologueFollowsTheLanguage) {
  DataSystemManager::getInstance()->getData()->SetLang(1);
  openNormalGallery({1, 0, 0, 0});
  pick(0);
  const Monologue run = runMonologue(Gallery::STATE_CLOSE);
  const std::vector<std::string>& lines = MessageData::m_breed_finish_msg_jp[0].lines;
  ASSERT_EQ(run.texts.size() + 1, lines.size());
  for (size_t n = 0; n < run.texts.size(); ++n) EXPECT_EQ(run.texts[n], lines[n]) << n;
}

TEST_F(NormalGalleryTest, TheStopAnswersOnlyDuringTheMonologueAndBringsTheGridBack) {
  openNormalGallery({1, 0, 0, 0});
  const std::string atlas = "Image/doll/doll43@2x";
  for (int round = 0; round < 2; ++round) {
    const uint64_t picked = pick(0);
    // Before 2.0 s the stop does nothing.
    ASSERT_GE(stepUntil([&] { return frame() >= picked + sumsToPass(0.0f, 2.0f) - 2; }, 200), 0);
    tapTag(Gallery::TAG_STOP);
    ASSERT_EQ(galleryState(), Gallery::STATE_MONOLOGUE) << round;  // the tap's second frame started it
    EXPECT_EQ(frame() - picked, static_cast<uint64_t>(sumsToPass(0.0f, 2.0f)));

    pressTag(Gallery::TAG_STOP);
    stepFrames(1);
    const uint64_t stopped = frame();
    releaseTag(Gallery::TAG_STOP);
    EXPECT_EQ(galleryState(), Gallery::STATE_STOP_WAIT);
    EXPECT_FALSE(musicPlaying());
    ASSERT_GE(stepUntil([this] { return galleryState() == Gallery::STATE_GRID; }, 200), 0);
    EXPECT_EQ(frame() - stopped, static_cast<uint64_t>(sumsToPass(0.0f, 1.6f)));
    EXPECT_EQ(musicPath(), "Sound/bgm_opening.mp3");
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(musicLoops());
    EXPECT_EQ(atlasCount(atlas), 0);
    EXPECT_EQ(child(Gallery::TAG_BACKDROP), nullptr);
    EXPECT_EQ(child(Gallery::TAG_DOLL_GRID), nullptr);
    EXPECT_EQ(child(Gallery::TAG_EYE), nullptr);
    EXPECT_EQ(child(Gallery::TAG_LINE)->getOpacity(), 0);
    EXPECT_EQ(child(Gallery::TAG_STOP)->getOpacity(), 0);
  }

  // After the end marker the stop does nothing.
  pick(0);
  runMonologue(Gallery::STATE_CLOSE, 8000, [this] {
    if (galleryState() == Gallery::STATE_REPLAY_WAIT) {
      tapTag(Gallery::TAG_STOP);
      EXPECT_NE(galleryState(), Gallery::STATE_STOP_WAIT);
    }
  });
  EXPECT_TRUE(SaveRecorder::get().writes().empty());
}


// Both galleries' pick and stop fades. The engine steps an action first in the frame it starts,
// at 0 s, and k frames later at k / 60 s: a 0.5 s fade is done k = 30 frames on, and after a
// 1.0 s wait a fade first moves at k = 61.
class GalleryFadeTest : public GalleryTest, public ::testing::WithParamInterface<bool> {
 protected:
  struct Fades {
    int backdrop, doll, overlay, stop, line;  // opacities, -1 for a missing node
  };
  Fades fades() const {
    auto opacity = [](const engine::Node* node) { return node ? int{node->getOpacity()} : -1; };
    if (const EndingSelectScene* g = normalGallery()) {
      return {opacity(child(Gallery::TAG_BACKDROP)), opacity(g->getBodySprite()), opacity(child(Gallery::TAG_EYE)),
              opacity(child(Gallery::TAG_STOP)), opacity(child(Gallery::TAG_LINE))};
    }
    using M = EndingSelectSceneMouso;
    return {opacity(child(M::TAG_BACKDROP)), opacity(child(M::TAG_FINAL_DOLL)), -1, opacity(child(M::TAG_STOP)),
            opacity(child(M::TAG_LINE))};
  }
  // In rows, the member holds `from` up to row moves - 1, has left it in row `moves` and first
  // reaches `to` in row `done`.
  static void expectFade(const std::vector<Fades>& rows, int Fades::*member, int from, int to, size_t moves,
                         size_t done) {
    ASSERT_LT(done, rows.size());
    EXPECT_EQ(rows[moves - 1].*member, from) << moves;
    EXPECT_NE(rows[moves].*member, from) << moves;
    EXPECT_NE(rows[done - 1].*member, to) << done;
    EXPECT_EQ(rows[done].*member, to) << done;
  }
  // fades() now and after each of the next `frames` frames.
  std::vector<Fades> sample(int frames) {
    std::vector<Fades> rows{fades()};
    for (int k = 0; k < frames; ++k) {
      stepFrames(1);
      rows.push_back(fades());
    }
    return rows;
  }
};

TEST_P(GalleryFadeTest, ThePickFadesInItsNodesAndTheStopFadesThemOutOnTheirFrames) {
  const bool delusion = GetParam();
  const bool overlay = !delusion;  // route 0's final doll has eyes; the delusion forms have none
  const int stopTag = delusion ? int{EndingSelectSceneMouso::TAG_STOP} : int{Gallery::TAG_STOP};
  if (delusion) {
    openMousoGallery({1, 0, 0, 0, 0});
    stepFrames(1);
  } else {
    openNormalGallery({1, 0, 0, 0});
  }
  audioCalls();
  const uint64_t picked = pickTag(delusion ? int{EndingSelectSceneMouso::TAG_DOLL} : int{Gallery::TAG_DOLL});
  EXPECT_EQ(countCalls(audioCalls(), "playEffect"), 0) << "a pick plays no sound";

  // From the pick's frame: the backdrop over 0.5 s, the doll (and its eyes) after 1.0 s over
  // 0.5 s, the stop button over 1.0 s.
  const std::vector<Fades> in = sample(90);
  expectFade(in, &Fades::backdrop, 0, 255, 1, 30);
  expectFade(in, &Fades::doll, 0, 255, 61, 90);
  if (overlay) expectFade(in, &Fades::overlay, 0, 255, 61, 90);
  expectFade(in, &Fades::stop, 0, 255, 1, 60);

  // Each line comes in transparent and fades in over 0.5 s.
  ASSERT_GE(stepUntil([&] { return frame() == picked + static_cast<uint64_t>(firstLineFrames()); }, 400), 0);
  ASSERT_EQ(lineIndex(), 1);
  EXPECT_TRUE(line()->isVisible());
  expectFade(sample(30), &Fades::line, 0, 255, 1, 30);

  // The stop: the doll, its eyes, the line and the button fade out over 0.5 s at once, the
  // backdrop waits 1.0 s and fades out over 0.5 s; the 1.6 s end, summed from the stop's frame,
  // removes the backdrop in frame 96.
  audioCalls();
  pressTag(stopTag);
  stepFrames(1);
  releaseTag(stopTag);
  EXPECT_EQ(countCalls(audioCalls(), "playEffect"), 0) << "the stop plays no sound";
  const std::vector<Fades> out = sample(96);
  for (int Fades::*node : {&Fades::doll, &Fades::line, &Fades::stop}) expectFade(out, node, 255, 0, 1, 30);
  if (overlay) expectFade(out, &Fades::overlay, 255, 0, 1, 30);
  expectFade(out, &Fades::backdrop, 255, 0, 61, 90);
  EXPECT_EQ(out[95].backdrop, 0);
  EXPECT_EQ(out[96].backdrop, -1);
  EXPECT_EQ(out[96].doll, -1);
  EXPECT_EQ(out[96].line, 0);
  EXPECT_EQ(out[96].stop, 0);
}

INSTANTIATE_TEST_SUITE_P(Galleries, GalleryFadeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Delusion" : "Normal"; });

}  // namespace
}  // namespace kztest
