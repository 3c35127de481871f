/*
 * Steps both ending screens through one chain of states, from the staff roll to the give-up
 * screen, the end letter or the reward. stepFrame runs step, which reads and writes the screen's
 * own fields through Members and calls the virtual hooks where the screens differ. Touches do
 * little work themselves: apart from leaving for the gallery, touchesBegan sets a state or a flag
 * that the next step acts on. Nodes are found by the tags in Layout, and most are created
 * transparent and faded in by a later state, so the build steps must come first.
 */
#include "scenes/album/EndingSequence.h"

#include "app/ApplicationConfig.h"
#include "app/CommonGlobal.h"
#include "app/ScreenScene.h"
#include "data/DataSystemManager.h"
#include "data/GameData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "helpers/AudioHelper.h"
#include "helpers/TextureLoadHelper.h"
#include "platform/ExitAdDispatcher.h"

namespace {

constexpr float kLayerY = -80.0f;
constexpr float kSlideScale = 3.4f;
constexpr float kBackgroundScale = 1.25f;
constexpr float kSlideFade = 1.2f;
constexpr float kFade = 0.5f;
constexpr int kTitleActionTag = 0;  // the title's wait and fade; their end ends the staff roll
constexpr float kStartSeconds = 1.0f;
constexpr float kFirstSlideTimer = 2.0f;  // so the first slide comes slideSeconds - 2 s later
constexpr float kRollWaitSeconds = 30.0f;
constexpr float kRollRemoveSeconds = 1.8f;
constexpr float kGiveUpWaitSeconds = 4.5f;
constexpr float kLetterSwapSeconds = 1.1f;
constexpr float kLetterWaitSeconds = 6.5f;
constexpr float kRewardButtonDelay = 1.0f;
constexpr const char* kGiveUpSound = "Sound/giveup.mp3";
constexpr const char* kNoticeSound = "Sound/hold_end_flag.mp3";
constexpr const char* kGiveUpMusic = "Sound/bgm_opening.mp3";
constexpr const char* kLetterMusic = "Sound/bgm_shinka.mp3";
constexpr const char* kFont = "Arial-BoldMT";
constexpr float kFontSize = 27.0f;

// Turns a y measured downwards into the engine's upward one: y 240 becomes m_cppy + 400. The
// layer's own offset of -80 from initLayer comes on top of that.
engine::Vec2 fromTop(float x, float y) {
  return engine::Vec2(x, ApplicationConfig::getInstance()->m_cppy + 640.0f - y);
}

// A missing node is simply passed over. The steps rely on this, as they fade the back button in
// and out although buildRollCredits adds it only for a replay.
void fadeIn(engine::Node* layer, int tag, float seconds) {
  if (engine::Node* node = layer->getChildByTag(tag)) node->runAction(engine::FadeIn::create(seconds));
}

void fadeOut(engine::Node* layer, int tag, float seconds) {
  if (engine::Node* node = layer->getChildByTag(tag)) node->runAction(engine::FadeOut::create(seconds));
}

// The wait and the fade as one sequence; -1 is an action's tag when none is given.
void fadeInAfter(engine::Node* layer, int tag, float wait, int actionTag = -1) {
  engine::Node* node = layer->getChildByTag(tag);
  if (node == nullptr) return;
  engine::Action* action = engine::Sequence::create(engine::DelayTime::create(wait), engine::FadeIn::create(kFade));
  action->setTag(actionTag);
  node->runAction(action);
}

// Looks only at the bounding box, so a button that is still transparent would answer as well. The
// callers therefore limit the test by state or timer. The point must be in the layer's space, like
// the box.
bool hits(const engine::Node* layer, int tag, const engine::Vec2& point) {
  const engine::Node* node = layer->getChildByTag(tag);
  return node != nullptr && node->getBoundingBox().containsPoint(point);
}

// Adds the frame time first and then compares, strictly. The timer is not reset on success;
// whoever starts the next wait has to zero it.
bool waited(float& timer, float dt, float seconds) {
  timer += dt;
  return timer > seconds;
}

void playGiveUpSound() { AudioHelper::getInstance()->PlayEffect(kGiveUpSound, false); }

void addFadingIn(engine::Node* layer, const std::string& frame, int tag, float x, float y, float scale = 1.0f) {
  EndingSequence::addTransparent(layer, frame, tag, x, y, scale)->runAction(engine::FadeIn::create(kFade));
}

}  // namespace

bool EndingSequence::initLayer(engine::LayerColor* layer) {
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  if (!layer->initWithColor(GameData::GetSceneColor(settings->gameKind, GameData::GAME_SCENE_ENDING))) return false;
  layer->setPosition(0.0f, kLayerY);
  return true;
}

void EndingSequence::listen(engine::LayerColor* layer) {
  layer->scheduleUpdate();
  listenToScreenInput(layer, TouchPhases::BeganEndedCancelled);
}

engine::Sprite* EndingSequence::addTransparent(engine::Node* layer, const std::string& frame, int tag, float x,
                                               float y, float scale) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
  sprite->setPosition(fromTop(x, y));
  sprite->setScale(scale);
  sprite->setOpacity(0);
  layer->addChild(sprite, tag, tag);
  return sprite;
}

// Everything here starts transparent; stepSlides fades in the logo, credit, message and title, and
// the ENDING_ROLL_BUILD step the back button.
void EndingSequence::buildRollCredits(engine::Node* layer, const Layout& layout, const std::string& titleFrame,
                                      bool replay) {
  addTransparent(layer, "vantrel_logo.png", layout.logoTag, 160.0f, 430.0f);
  addTransparent(layer, "sound_morlane.png", layout.creditTag, 160.0f, 450.0f, kBackgroundScale);
  addTransparent(layer, "end_message.png", layout.messageTag, 160.0f, 400.0f);
  addTransparent(layer, titleFrame, layout.titleTag, 160.0f, 110.0f);
  if (replay) addTransparent(layer, "btn_back_game.png", layout.backTag, 295.0f, 75.0f);
}

// The tag has to be the slide's number, because stepSlides looks slides up by number. A slide is
// hidden as well as transparent, so it must be made visible before its fade can show.
engine::Sprite* EndingSequence::addSlide(engine::Node* layer, int tag, const std::string& frame) {
  engine::Sprite* slide = addTransparent(layer, frame, tag, 160.0f, 240.0f, kSlideScale);
  slide->setVisible(false);
  return slide;
}

bool EndingSequence::replaying(bool leaving) { return leaving || CommonGlobal::getInstance()->m_ending_replay != 0; }

void EndingSequence::leaveForGallery(bool& leaving, engine::Scene* (*gallery)()) {
  if (leaving) return;
  // Set before the global flag is cleared, so that replaying() stays true throughout. It also
  // makes later calls return early, before gallery() builds another scene.
  leaving = true;
  CommonGlobal::getInstance()->m_ending_replay = 0;
  AudioHelper::getInstance()->StopBGM(false);
  engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1.0f, gallery()));
}

void EndingSequence::keyPressed(engine::KeyCode key) {
  if (key == engine::KeyCode::KEY_BACK) ExitAdDispatcher::getInstance()->Display();
}

// Repeats with the same dt while step asks for it. No step that follows a "same frame" state asks
// again, so at most two steps run in a frame.
void EndingSequence::stepFrame(float dt) {
  while (step(dt)) {
  }
}

bool EndingSequence::step(float dt) {
  engine::Node* layer = screen();
  const Layout& l = layout();
  // Members holds references, so these assignments write straight into the screen's fields even
  // though m itself is const.
  const Members m = members();
  switch (m.state) {
    case ENDING_START:
      m.timer = 0.0f;
      m.state = ENDING_WAIT_START;
      return true;
    case ENDING_WAIT_START:
      if (waited(m.timer, dt, kStartSeconds)) m.state = beginSequence();
      return false;
    case ENDING_ROLL_BUILD:
      enterStaffRoll();
      fadeIn(layer, l.backTag, kFade);
      m.timer = kFirstSlideTimer;
      m.state = ENDING_ROLL_SLIDES;
      return true;
    case ENDING_ROLL_SLIDES:
      stepSlides(dt);
      return false;
    case ENDING_ROLL_END:
      fadeOut(layer, l.backTag, kFade);
      m.timer = 0.0f;
      m.state = ENDING_ROLL_WAIT;
      return true;
    case ENDING_ROLL_WAIT:
      // waited stands first so that the timer advances on every frame; a touch then cuts the
      // thirty seconds short.
      if (!waited(m.timer, dt, kRollWaitSeconds) && !m.touched) return false;
      if (leadsToEndLetter()) {
        m.state = ENDING_LETTER_FADE;
      } else if (isReplay()) {
        // The state stays at ENDING_ROLL_WAIT here, so the call repeats for as long as the screen
        // is updated. A screen that leaves through leaveForGallery is covered by its leaving flag.
        replaceEndingSelectScene();
      } else {
        staffRollWatched();
        m.state = ENDING_ROLL_FADE;
      }
      return false;
    case ENDING_ROLL_FADE:
    case ENDING_LETTER_FADE:
      // The last slide is listed because slides are otherwise faded out only by their successor,
      // and it has none.
      for (int tag : {l.titleTag, l.messageTag, l.slideCount - 1}) fadeOut(layer, tag, kFade);
      m.timer = 0.0f;
      // Depends on the numbering in EndingState: 6 leads to ENDING_ROLL_REMOVE and 16 to
      // ENDING_LETTER_SWAP.
      m.state += 1;
      return true;
    case ENDING_ROLL_REMOVE:
      // 1.8 seconds outlast the 0.5 second fade, so nothing disappears while it can still be seen.
      if (!waited(m.timer, dt, kRollRemoveSeconds)) return false;
      removeRoll();
      if (l.giveUpAssetsWithRollEnd) loadGiveUpAssets();
      m.state = ENDING_GIVEUP_BUILD;
      return false;
    case ENDING_GIVEUP_BUILD:
      // The counterpart of the test in ENDING_ROLL_REMOVE: the Layout flag lets exactly one of the
      // two load the assets, and in both cases before buildGiveUp needs the frames.
      if (!l.giveUpAssetsWithRollEnd) loadGiveUpAssets();
      buildGiveUp();
      m.timer = 0.0f;
      m.state = ENDING_GIVEUP_WAIT;
      return true;
    case ENDING_GIVEUP_WAIT:
      // Without a notice the button comes after 4.5 seconds; with one, a second wait of the same
      // length goes between.
      if (waited(m.timer, dt, kGiveUpWaitSeconds)) m.state = addNotice() ? ENDING_NOTICE_SHOW : ENDING_BUTTON_SHOW;
      return false;
    case ENDING_NOTICE_SHOW:
      AudioHelper::getInstance()->PlayEffect(kNoticeSound, false);
      fadeIn(layer, l.noticeTag, kFade);
      m.timer = 0.0f;
      m.state = ENDING_NOTICE_WAIT;
      return true;
    case ENDING_NOTICE_WAIT:
      if (waited(m.timer, dt, kGiveUpWaitSeconds)) m.state = ENDING_BUTTON_SHOW;
      return false;
    case ENDING_BUTTON_SHOW:
      fadeIn(layer, l.giveUpButtonTag, kFade);
      m.timer = 0.0f;
      m.state = ENDING_BUTTON_WAIT;
      return true;
    case ENDING_BUTTON_WAIT:
      // Waits out the button's fade before the colour cycle starts and touches count. The cycle
      // takes 2.5 seconds: one to blue, one back and half a second of rest.
      if (waited(m.timer, dt, kFade)) m.state = ENDING_BUTTON_CYCLE;
      return false;
    case ENDING_BUTTON_CYCLE:
      playGiveUpSound();
      if (engine::Node* button = layer->getChildByTag(l.giveUpButtonTag)) {
        button->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::TintTo::create(1.0f, 0, 0, 255), engine::TintTo::create(1.0f, 255, 255, 255),
            engine::DelayTime::create(0.5f))));
      }
      m.state = ENDING_GIVEUP_TOUCH;
      return false;
    case ENDING_LETTER_SWAP:
      if (!waited(m.timer, dt, kLetterSwapSeconds)) return false;
      removeRoll();
      m.textures.Load("endletter", "endletter", false, false);
      m.textures.Load("lo_endletter", "lo_endletter", true, false);
      // When the staff roll leads straight to the letter, loadGiveUpAssets has not run, so the
      // button's sound is preloaded here.
      AudioHelper::getInstance()->PreloadEffect(kGiveUpSound);
      m.state = ENDING_LETTER_BUILD;
      return false;
    case ENDING_LETTER_BUILD:
      buildEndLetter();
      m.timer = 0.0f;
      m.state = ENDING_LETTER_WAIT;
      return true;
    case ENDING_LETTER_WAIT:
      if (waited(m.timer, dt, kLetterWaitSeconds)) m.state = ENDING_LETTER_BUTTON;
      return false;
    case ENDING_LETTER_BUTTON:
      playGiveUpSound();
      fadeIn(layer, l.letterButtonTag, kFade);
      // Unlike the give-up button, this one can be touched while it is still fading in.
      m.state = ENDING_LETTER_TOUCH;
      return false;
    case ENDING_REWARD_BUILD:
      buildReward();
      m.timer = 0.0f;
      m.state = ENDING_REWARD_TOUCH;
      return true;
    case ENDING_REWARD_TOUCH:
      m.timer += dt;  // the button answers after its first second
      return false;
    case ENDING_NEXT_RUN:
      // The state moves on before the hook is called; otherwise the next frame would start the
      // next run a second time. ENDING_FINAL keeps the same order.
      m.state = ENDING_NEXT_RUN_LEFT;
      startNextRun();
      return false;
    case ENDING_FINAL:
      m.state = ENDING_FINAL_LEFT;
      closeFinalEnding();
      return false;
    default:  // waiting for a touch, or left
      return false;
  }
}

// Every slide, slide n - 1 fading as slide n comes, and the credits on their slides.
void EndingSequence::stepSlides(float dt) {
  engine::Node* layer = screen();
  const Layout& l = layout();
  const Members m = members();
  if (!waited(m.timer, dt, l.slideSeconds)) return;
  const int n = m.slide;
  // Slides are numbered from 0, so n equal to slideCount means that the last one has had its full
  // time.
  if (n >= l.slideCount) {
    // The timer is not reset, so this test runs every frame until the title has faded in.
    const engine::Node* title = layer->getChildByTag(l.titleTag);
    // The title is done 6.5 seconds after the last slide came (6 of waiting, 0.5 of fading). The
    // roll thus ends after slideSeconds or 6.5 seconds, whichever is later, and a missing title
    // does not block it.
    if (title == nullptr || title->getActionByTag(kTitleActionTag) == nullptr) m.state = ENDING_ROLL_END;
    return;
  }
  if (engine::Node* slide = layer->getChildByTag(n)) {
    slide->setVisible(true);
    slide->runAction(engine::FadeIn::create(kSlideFade));
  }
  // Both fades last 1.2 seconds and start together, so the slides cross over. Slide 0 has no
  // predecessor.
  if (n >= 1) fadeOut(layer, n - 1, kSlideFade);
  m.timer = 0.0f;
  if (n == l.creditInSlide) fadeIn(layer, l.creditTag, 1.0f);
  if (n == l.creditOutSlide) fadeOut(layer, l.creditTag, kFade);
  if (n == l.logoInSlide) fadeIn(layer, l.logoTag, 1.0f);
  if (n == l.logoOutSlide) fadeOut(layer, l.logoTag, kFade);
  if (n == l.slideCount - 1) {
    fadeInAfter(layer, l.messageTag, 3.0f);
    fadeInAfter(layer, l.titleTag, 6.0f, kTitleActionTag);
  }
  m.slide = n + 1;
}

// Takes down the nodes first and then releases the atlases they draw from. Both the give-up path
// and the letter path call it.
void EndingSequence::removeRoll() {
  engine::Node* layer = screen();
  const Layout& l = layout();
  for (int tag : {l.titleTag, l.logoTag, l.creditTag, l.messageTag}) layer->removeChildByTag(tag);
  for (int tag = 0; tag < l.slideCount; ++tag) layer->removeChildByTag(tag);
  TextureLoadHelper& textures = members().textures;
  for (const Atlas& atlas : l.rollAtlases) textures.Release(atlas.folder, atlas.name, atlas.useLang, false);
}

void EndingSequence::loadGiveUpAssets() {
  TextureLoadHelper& textures = members().textures;
  textures.Load("giveup", "giveup", false, false);
  textures.Load("lo_giveup", "lo_giveup", true, false);
  for (const char* effect : layout().giveUpEffects) AudioHelper::getInstance()->PreloadEffect(effect);
}

void EndingSequence::buildGiveUp() {
  engine::Node* layer = screen();
  const Layout& l = layout();
  AudioHelper::getInstance()->PreloadAndPlayBGM(kGiveUpMusic, true);
  addFadingIn(layer, "bg_giveup.png", l.giveUpBackgroundTag, 160.0f, 240.0f, kBackgroundScale);
  // The three messages land at y 118, 173 and 228. They share one tag, so a lookup by tag cannot
  // tell them apart.
  for (int k = 1; k <= 3; ++k) {
    addFadingIn(layer, "giveup_message" + std::to_string(k) + ".png", l.giveUpMessageTag, 160.0f,
                63.0f + 55.0f * static_cast<float>(k));
  }
  // Added without a fade: it stays transparent until ENDING_BUTTON_SHOW looks it up by its tag.
  addTransparent(layer, "btn_giveup.png", l.giveUpButtonTag, 160.0f, 419.0f);
}

void EndingSequence::buildEndLetter() {
  engine::Node* layer = screen();
  const Layout& l = layout();
  AudioHelper::getInstance()->PreloadAndPlayBGM(kLetterMusic, true);
  addFadingIn(layer, "bg_endletter.png", l.letterBackgroundTag, 160.0f, 240.0f, kBackgroundScale);
  // The distances are uneven (65, 55, 65), hence a table; k runs from 1 for the frame names and is
  // shifted by one for the index.
  const float ys[] = {127.0f, 192.0f, 247.0f, 312.0f};
  for (int k = 1; k <= 4; ++k) {
    addFadingIn(layer, "endletter_message" + std::to_string(k) + ".png", l.letterMessageTag, 160.0f, ys[k - 1]);
  }
  addTransparent(layer, "btn_endletter.png", l.letterButtonTag, 160.0f, 425.0f);
}

void EndingSequence::buildReward() {
  engine::Node* layer = screen();
  const int tag = layout().rewardTag;
  // Covers the whole window over the give-up screen: lifted by the layer's own offset.
  engine::LayerColor* backdrop = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
  backdrop->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  // With the layer at y -80 this is 80, which puts the backdrop's corner back at the window's
  // origin.
  backdrop->setPosition(0.0f, -layer->getPositionY());
  layer->addChild(backdrop, tag, tag);
  backdrop->runAction(engine::FadeIn::create(kFade));

  addFadingIn(layer, "bg_exp.png", tag + 1, 160.0f, 255.0f, kBackgroundScale);
  addFadingIn(layer, "exp_title.png", tag + 2, 160.0f, 148.0f);
  addFadingIn(layer, layout().rewardWords[0], tag + 3, 160.0f, 180.0f);
  addFadingIn(layer, layout().rewardWords[1], tag + 4, 160.0f, 265.0f);
  // touchesBegan tests this button as rewardTag + 5, so the two offsets must change together.
  addFadingIn(layer, "btn_exp.png", tag + 5, 160.0f, 354.0f);

  int64_t values[4];
  // The array is not initialised, so the hook has to fill all four entries. The first two go into
  // the row under rewardWords[0], the last two into the row under rewardWords[1].
  rewardValues(values);
  const engine::Vec2 places[] = {{80.0f, 221.0f}, {226.0f, 221.0f}, {80.0f, 304.0f}, {226.0f, 304.0f}};
  for (int i = 0; i < 4; ++i) {
    engine::Label* label = engine::Label::createWithSystemFont(std::to_string(values[i]), kFont, kFontSize,
                                                               engine::Size(), engine::TextHAlignment::LEFT,
                                                               engine::TextVAlignment::TOP);
    label->setColor(engine::Color3B(0, 0, 0));
    label->setOpacity(0);
    label->setPosition(fromTop(places[i].x, places[i].y));
    // The labels take rewardTag + 6 to + 9, so a Layout needs ten free tags in a row from
    // rewardTag on.
    layer->addChild(label, tag + 6 + i, tag + 6 + i);
    label->runAction(engine::FadeIn::create(kFade));
  }
}

void EndingSequence::touchesBegan(const std::vector<engine::Touch*>& touches) {
  const engine::Node* layer = screen();
  const Layout& l = layout();
  const Members m = members();
  for (engine::Touch* touch : touches) {
    const engine::Vec2 point = layer->convertToNodeSpace(touch->getLocation());
    switch (m.state) {
      case ENDING_ROLL_SLIDES:
        // The button is there only in a replay, so at other times no touch can leave the staff
        // roll.
        if (hits(layer, l.backTag, point)) {
          replaceEndingSelectScene();
          return;
        }
        break;
      case ENDING_ROLL_WAIT:
        // Any touch counts, wherever it lands; the step for ENDING_ROLL_WAIT reads the flag and
        // decides where to go.
        m.touched = true;
        return;
      case ENDING_GIVEUP_TOUCH:
        if (hits(layer, l.giveUpButtonTag, point)) {
          playGiveUpSound();
          m.state = afterGiveUp();
          return;
        }
        break;
      case ENDING_LETTER_TOUCH:
        if (hits(layer, l.letterButtonTag, point)) {
          playGiveUpSound();
          if (isReplay()) {
            replaceEndingSelectScene();
          } else {
            m.state = ENDING_FINAL;
          }
          return;
        }
        break;
      case ENDING_REWARD_TOUCH:
        // The delay runs from the moment the reward screen is built, so a quick second tap after
        // the give-up button does not skip it.
        if (m.timer > kRewardButtonDelay && hits(layer, l.rewardTag + 5, point)) {
          m.state = ENDING_NEXT_RUN;
          return;
        }
        break;
      default:
        return;
    }
  }
}
