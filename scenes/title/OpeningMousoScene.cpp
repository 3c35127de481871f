/*
 * Plays the delusion-mode opening as a state machine stepped once a frame by updateGame.
 * m_scene_state runs upward from 0 to 13: an even state sets a phase up, the odd state after it
 * waits, and m_timer is shared by those waits, so each set-up must give it a start value. init
 * creates the dolls and the line label unseen, and later states find them by tag and run actions
 * on them. The end of the sequence and a touch on the skip button both finish in replaceScene,
 * which lets only the first call through.
 */
#include "scenes/title/OpeningMousoScene.h"

#include "app/ApplicationConfig.h"
#include "app/ScreenScene.h"
#include "data/DataPlayerMousoManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/FlipBook.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TransitionScene.h"
#include "helpers/AudioHelper.h"
#include "platform/ExitAdDispatcher.h"
#include "scenes/title/OpeningMusic.h"
#include "scenes/title/TitleScene.h"

namespace {

const char* const kFont = "Arial-BoldMT";
// Used both as an entry of the dark list and in the comparison in state 11, so the transformation
// still follows its line when the text is edited.
const char* const kCurse = "呪呪呪";

// Each list ends with the empty text, which the walk stops at.
const std::string jujuju_say_opening_mouso[] = {
    "ねえ…", "聞こえる？", "わたしね", "ずっと", "待ってたの", "あなたのこと", "夢を見たの", "ふしぎな夢", "いっしょに来て", "",
};
const std::string jujuju_dark_say_opening_mouso[] = {
    "それは妄想", "終わらない夢", "逃げられない", "心を喰らう", "さあ、唱えよ", kCurse, "",
};

}  // namespace

engine::Scene* OpeningMousoScene::scene() {
  return makeScreenScene<OpeningMousoScene>([](OpeningMousoScene* layer) {
    layer->setPositionY(layer->getPositionY() - 80.0f);  // the layout sits 80 points lower than from the top
  });
}

OpeningMousoScene* OpeningMousoScene::create() { return engine::createAutoreleased<OpeningMousoScene>(); }

OpeningMousoScene::~OpeningMousoScene() {
  // The atlases go only after the sprites that draw from them.
  removeAllChildren();
}

// Turns a distance from the top of the 640-point layout into an upward y: with m_cppy at 0, a y of
// 240 becomes 400. m_cppy moves the whole layout together.
engine::Vec2 OpeningMousoScene::fromTop(float x, float y) const {
  return engine::Vec2(x, ApplicationConfig::getInstance()->m_cppy + 640.0f - y);
}

bool OpeningMousoScene::init() {
  if (!engine::Layer::init()) return false;
  // A static default rather than a setting of this layer, so it is put in place before the atlases
  // load.
  engine::Texture2D::setDefaultAlphaPixelFormat(engine::Texture2D::PixelFormat::RGBA4444);

  schedule(&OpeningMousoScene::updateGame);
  listenToScreenInput(this);

  m_leaving = false;
  m_timer = 0.0f;
  m_textures.Load("doll", "doll22", false, false);
  m_textures.Load("doll", "doll29", false, false);
  m_textures.Load("lo_common", "lo_common1", true, false);

  const char* const dolls[] = {"game_doll_22.png", "doll_blink_22_0.png", "game_doll_29.png", "doll_blink_29_0.png"};
  // Tags 4 to 7 map to entries 0 to 3 of dolls, so the list must keep the order of the tags. The
  // tag is also the z order, which puts each blink sprite over its doll. All four start hidden at
  // opacity 0, ready for the fade-ins of states 6 and 8.
  for (int tag = TAG_DOLL22; tag <= TAG_BLINK29; ++tag) {
    engine::Sprite* doll = engine::Sprite::createWithSpriteFrameName(dolls[tag - TAG_DOLL22]);
    if (!doll) continue;
    doll->setPosition(fromTop(160.0f, 240.0f));
    doll->setScale(1.25f);
    doll->setOpacity(0);
    doll->setVisible(false);
    addChild(doll, tag, tag);
  }
  // On a first showing tutorialStep is still 0 and no skip button exists, so onTouchesBegan finds
  // nothing to hit and the sequence plays to its end.
  if (DataPlayerMousoManager::getInstance()->getData()->tutorialStep != 0) {
    if (engine::Sprite* skip = engine::Sprite::createWithSpriteFrameName("btn_back_game.png")) {
      skip->setPosition(fromTop(295.0f, 75.0f));
      addChild(skip, TAG_SKIP, TAG_SKIP);
    }
  }
  if (engine::Label* line = engine::Label::createWithSystemFont("", kFont, 20.0f)) {
    line->setPosition(fromTop(160.0f, 400.0f));
    line->setColor(engine::Color3B(255, 255, 255));
    line->setVisible(false);
    addChild(line, TAG_LINE, TAG_LINE);
  }
  m_scene_state = 0;

  startOpeningMusic();
  return true;
}

// m_lines, m_line_index and m_timer must be set before the first call, as states 6 and 10 do. The
// cast is unchecked, so TAG_LINE has to stay on a Label.
EndingMonologue::Step OpeningMousoScene::stepLines(float dt, float lineSeconds) {
  auto* line = static_cast<engine::Label*>(getChildByTag(TAG_LINE));
  return EndingMonologue::step(m_timer, dt, line, m_lines, m_line_index, lineSeconds);
}

void OpeningMousoScene::updateGame(float dt) {
  AudioHelper* audio = AudioHelper::getInstance();
  switch (m_scene_state) {
    case 0: {
      m_timer = 0.0f;
      m_scene_state = 1;
      const struct {
        const char* text;
        float size, x, y, delay;
      } cards[] = {{"もしも、あの日", 22.0f, 120.0f, 190.0f, 1.5f},
                   {"願いが叶うなら", 22.0f, 200.0f, 240.0f, 4.7f},
                   {"〜妄想モード〜", 32.0f, 160.0f, 320.0f, 8.2f}};
      for (int tag = TAG_CARD1; tag <= TAG_CARD3; ++tag) {
        engine::Label* card = engine::Label::createWithSystemFont(cards[tag].text, kFont, cards[tag].size);
        if (!card) continue;
        card->setPosition(fromTop(cards[tag].x, cards[tag].y));
        card->setColor(engine::Color3B(255, 255, 255));
        card->setOpacity(0);
        // The delays all count from this frame, so the cards appear one after another; the last
        // starts at 8.2 s and is fully shown at 9.2 s.
        card->runAction(engine::Sequence::create({engine::DelayTime::create(cards[tag].delay), engine::FadeIn::create(1.0f)}));
        addChild(card, tag, tag);
      }
      break;
    }
    case 1:
      m_timer += dt;
      // Leaves all three cards readable for about 4.3 s after the last fade-in.
      if (m_timer > 13.5f) m_scene_state = 2;
      break;
    case 2:
      m_timer = 0.0f;
      m_scene_state = 3;
      // Keeps the player's volume for state 5 to put back, since the fade writes its lowered
      // values to the same audio setting.
      m_bgm_volume = m_bgm_fading = audio->GetVolumeBGM();
      // A tenth of the volume goes every 0.2 s, so the fade takes about 2 s: 0.5 falls by 0.05 a
      // step. At volume 0 the step is 0 and the first tick already ends the fade.
      m_bgm_step = m_bgm_volume > 0.0f ? m_bgm_volume / 10.0f : 0.0f;
      [[fallthrough]];
    case 3:
      m_timer += dt;
      if (m_timer > 0.2f) {
        m_timer = 0.0f;
        m_bgm_fading -= m_bgm_step;
        if (m_bgm_fading > 0.0f) {
          audio->SetVolumeBGM(m_bgm_fading);
        } else {
          // Not above 0 also ends it for a NaN volume, which would otherwise stall the scene.
          m_bgm_fading = 0.0f;
          m_scene_state = 4;
          for (int tag = TAG_CARD1; tag <= TAG_CARD3; ++tag)
            if (engine::Node* card = getChildByTag(tag)) card->runAction(engine::FadeOut::create(0.2f));
          audio->SetVolumeBGM(0.0f);
        }
      }
      break;
    case 4:
      m_timer = 0.0f;
      m_scene_state = 5;
      [[fallthrough]];
    case 5:
      m_timer += dt;
      // The 0.4 s outlast the cards' 0.2 s fade-out. The music stops before its volume returns,
      // otherwise the old tune would be heard again at full strength.
      if (m_timer > 0.4f) {
        audio->StopBGM(false);
        audio->SetVolumeBGM(m_bgm_volume);
        m_scene_state = 6;
      }
      break;
    case 6:
      for (int tag : {TAG_DOLL22, TAG_BLINK22}) {
        if (engine::Node* doll = getChildByTag(tag)) {
          doll->setVisible(true);
          doll->runAction(engine::FadeIn::create(1.0f));
        }
      }
      audio->PreloadAndPlayBGM("Sound/bgm_shinka.mp3", false);
      m_timer = 0.0f;
      m_line_index = 0;
      m_lines = jujuju_say_opening_mouso;
      m_scene_state = 7;
      [[fallthrough]];
    case 7:
      if (stepLines(dt, 3.5f) == EndingMonologue::Step::Ended) m_scene_state = 8;
      break;
    case 8:
      // The state moves on at once, so these actions start only once although state 9 lasts many
      // frames.
      m_scene_state = 9;
      for (int tag : {TAG_LINE, TAG_DOLL22, TAG_BLINK22})
        if (engine::Node* node = getChildByTag(tag)) node->runAction(engine::FadeOut::create(1.0f));
      for (int tag : {TAG_DOLL29, TAG_BLINK29})
        if (engine::Node* doll = getChildByTag(tag))
          doll->runAction(engine::Sequence::create(
              {engine::Show::create(), engine::DelayTime::create(3.0f), engine::FadeIn::create(1.0f)}));
      m_timer = 0.0f;
      [[fallthrough]];
    case 9:
      m_timer += dt;
      // The second doll needs 4 s, 3 of delay and 1 of fade-in, so the new music starts just after
      // she is fully visible.
      if (m_timer > 4.3f) {
        audio->PreloadAndPlayBGM("Sound/ending.mp3", true);
        m_scene_state = 10;
      }
      break;
    case 10:
      m_line_index = 0;
      // Starting at 2 s of the 5.5 s interval brings the first dark line after about 3.5 s.
      m_timer = 2.0f;
      m_lines = jujuju_dark_say_opening_mouso;
      m_scene_state = 11;
      [[fallthrough]];
    case 11: {
      // The step moves m_line_index past the line it shows, so that line sits at m_line_index - 1.
      // For the curse, entry 5, the index is already 6.
      const EndingMonologue::Step step = stepLines(dt, 5.5f);
      if (step == EndingMonologue::Step::Ended) m_scene_state = 12;
      // The curse, the line just shown, transforms the doll.
      if (step == EndingMonologue::Step::LineShown && m_lines[m_line_index - 1] == kCurse) {
        if (engine::Node* doll = getChildByTag(TAG_DOLL29))
          if (engine::Animate* grow = engine::createFlipBook("doll_grow_29_%d.png", 4, 0.15f, false, false))
            doll->runAction(grow);
        if (engine::Node* blink = getChildByTag(TAG_BLINK29)) blink->setVisible(false);
        m_timer = 4.8f;  // the end sequence follows 0.7 s later
      }
      break;
    }
    case 12:
      m_timer = 0.0f;
      m_scene_state = 13;
      if (engine::Node* doll = getChildByTag(TAG_DOLL29)) doll->runAction(engine::FadeOut::create(0.9f));
      if (engine::Node* line = getChildByTag(TAG_LINE))
        line->runAction(engine::Sequence::create({engine::TintTo::create(3.0f, 255, 0, 0), engine::FadeOut::create(1.0f)}));
      [[fallthrough]];
    case 13:
      m_timer += dt;
      // The line's red tint and fade take 4 s, which leaves about 2 s of stillness before the
      // scene changes.
      if (m_timer > 6.0f) {
        m_scene_state = STATE_LEAVING;
        DataPlayerMouso* record = DataPlayerMousoManager::getInstance()->getData();
        // Only a sequence that reaches its end is recorded. The save comes before the scene
        // change, and later showings find a non-zero step and leave the record alone.
        if (record->tutorialStep == 0) {
          record->tutorialStep = 1;
          m_first_showing = true;
          DataPlayerMousoManager::getInstance()->Save();
        }
        replaceScene();
      }
      break;
    default: break;
  }
}

void OpeningMousoScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
  engine::Node* skip = getChildByTag(TAG_SKIP);
  if (!skip) return;
  for (engine::Touch* touch : touches) {
    // The button's box is in this layer's space, and the layer itself is shifted down by scene(),
    // so the touch must be converted before the test.
    if (skip->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) {
      // Parks updateGame in its default branch, so no later phase starts music or actions during
      // the fade to the title.
      m_scene_state = STATE_LEAVING;
      replaceScene();
      return;
    }
  }
}

void OpeningMousoScene::onKeyPressed(engine::KeyCode key, engine::Event*) {
  if (key == engine::KeyCode::KEY_BACK) ExitAdDispatcher::getInstance()->Display();
}

void OpeningMousoScene::replaceScene() {
  // Touches can still arrive while the transition runs; without this flag a second one would start
  // another transition.
  if (m_leaving) return;
  m_leaving = true;
  AudioHelper::getInstance()->StopBGM(false);
  engine::Director::getInstance()->replaceScene(
      engine::TransitionFade::create(0.5f, TitleScene::scene(m_first_showing, true)));
}
