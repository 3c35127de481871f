/*
 * Holds what the two ending galleries share: the screen set-up, the grid of four endings, and the
 * playback of a picked one. stepPick drives the playback from the scene's update: build the pick,
 * wait, run the monologue, close, then replace the scene with the ending's replay. A touch on the
 * stop button during the monologue turns this into a fade-out and a return through the scene's
 * endStop. State, timer and line index live in the scene passed in as t, whose own hooks fill in
 * the parts that differ between the modes.
 */
#include "scenes/album/EndingGallery.h"

#include "app/CommonGlobal.h"
#include "app/ScreenScene.h"
#include "data/DataSystemManager.h"
#include "data/GameData.h"
#include "data/RecordList.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "helpers/AudioHelper.h"
#include "helpers/TextureLoadHelper.h"
#include "platform/ExitAdDispatcher.h"
#include "play/EndingMonologue.h"
#include "play/PlayLayout.h"
#include "play/PlayNodes.h"
#include "scenes/album/EndingSelectScene.h"
#include "scenes/album/EndingSelectSceneMouso.h"

namespace {

constexpr const char* kMusic = "Sound/bgm_opening.mp3";
constexpr const char* kSelectEffect = "Sound/select.mp3";
constexpr float kFade = 0.5f;
constexpr float kDollWait = 1.0f;
constexpr float kStopFadeIn = 1.0f;
constexpr float kBackdropWait = 1.0f;
constexpr float kAlbumFade = 0.5f;

// The cells of the grid, from the top: photo and doll, then the name under them.
constexpr float kCellX[] = {92, 230, 92, 230};
constexpr float kCellY[] = {137, 137, 309, 309};
constexpr float kNameY[] = {215, 215, 387, 387};

}  // namespace

// On false nothing has been scheduled or loaded, so the caller has to give up its own init as
// well.
bool EndingGallery::initScreen(engine::LayerColor* layer, TextureLoadHelper& textures) {
  const DataSystem* settings = DataSystemManager::getInstance()->getData();
  if (!layer->initWithColor(GameData::GetSceneColor(settings->gameKind, GameData::GAME_SCENE_ENDING_SELECT))) {
    return false;
  }
  layer->setPositionY(kLayerY);
  AudioHelper* audio = AudioHelper::getInstance();
  // Music that is already playing runs on without a restart; the gallery's own track starts only
  // in silence.
  if (!audio->IsPlayBGM()) audio->PreloadAndPlayBGM(kMusic, true);

  layer->scheduleUpdate();
  listenToScreenInput(layer);

  textures.Load("common", "common1", false, false);
  textures.Load("ending", "ending1", false, false);
  textures.Load("lo_ending", "lo_ending", true, false);
  textures.Load("lo_common", "lo_common1", true, false);
  return true;
}

void EndingGallery::addFrame(engine::Node* layer, int bgTag, int backTag, int headerTag, int footerTag) {
  const PlayLayout place(layer, kLayerY);
  place.sprite(bgTag, "bg_ending_look.png", 160, 240, kFrameScale, true);
  place.sprite(backTag, "btn_back.png", 160, 455, 1.0f, true);
  place.sprite(headerTag, "bg_ending_header.png", 160, -40, kFrameScale, true);
  place.sprite(footerTag, "bg_ending_footer.png", 160, 529, kFrameScale, true);
}

// Each tag in tags is the first of four in a row, one for each ending j. An unseen ending keeps
// its empty photo and name plate but gets no node under tags.doll + j or tags.name + j, so code
// that looks these up must expect null.
void EndingGallery::addGrid(engine::Node* layer, const GridTags& tags, const char* dollFormat, const char* nameFormat,
                            const std::vector<int32_t>& seen) {
  const PlayLayout place(layer, kLayerY);
  for (int j = 0; j < 4; ++j) {
    const float x = kCellX[j], y = kCellY[j], nameY = kNameY[j];
    const bool shown = RecordList::at(seen, j) != 0;
    place.sprite(tags.photo + j, "bg_ending_photo.png", x, y, kFrameScale, true);
    if (shown) place.sprite(tags.doll + j, PlayLayout::format(dollFormat, j), x, y, kFrameScale, true);
    place.sprite(tags.nameFrame + j, "bg_ending_name.png", x, nameY, kFrameScale, true);
    if (shown) place.sprite(tags.name + j, PlayLayout::format(nameFormat, j), x, nameY, kFrameScale, true);
  }
}

void EndingGallery::addStopAndLabel(engine::Node* layer, int stopTag, int labelTag) {
  const PlayLayout place(layer, kLayerY);
  // The button starts fully transparent and appears through fadeInStop; until the monologue runs,
  // touchStop ignores it by state.
  place.sprite(stopTag, "btn_back_game.png", 295, 75, 1.0f, true)->setOpacity(0);
  engine::Label* label = engine::Label::createWithSystemFont("", "Arial-BoldMT", 20, engine::Size(),
                                                             engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  if (label == nullptr) return;  // the monologue then runs without its text
  label->setColor(engine::Color3B(255, 255, 255));
  label->setPosition(PlayLayout::fromTop(160, 400));
  label->setVisible(false);
  layer->addChild(label, labelTag, labelTag);
}

void EndingGallery::addBackdrop(engine::Node* layer, int tag) {
  // The backdrop starts at alpha 0, so the fade darkens the grid gradually instead of at once.
  engine::LayerColor* backdrop = PlayLayout(layer, kLayerY).windowLayer(tag, engine::Color4B(0, 0, 0, 0));
  backdrop->setVisible(true);
  backdrop->runAction(engine::FadeIn::create(kFade));
}

engine::Sprite* EndingGallery::addFinalDoll(engine::Node* parent, int tag, const std::string& frame) {
  engine::Sprite* doll = engine::Sprite::createWithSpriteFrameName(frame);
  doll->setPosition(PlayLayout::fromTop(160, 240));
  doll->setScale(kDollScale);
  doll->setOpacity(0);
  // The doll stays invisible for 1 second and is fully there after 1.5 seconds.
  doll->runAction(engine::Sequence::create(engine::DelayTime::create(kDollWait), engine::FadeIn::create(kFade)));
  parent->addChild(doll, tag, tag);
  return doll;
}

void EndingGallery::fadeInStop(engine::Node* layer, int stopTag) {
  if (engine::Node* stop = layer->getChildByTag(stopTag)) stop->runAction(engine::FadeIn::create(kStopFadeIn));
}

// Starts the fades only; removing the nodes is left to stepPick and the scene's endStop. The doll,
// overlay, label and button are gone after 0.5 seconds, while the backdrop waits 1 second and ends
// at 1.5, so the grid comes back last. A kStopSeconds below 1.5 would cut that fade short.
void EndingGallery::fadeOutPick(engine::Node* layer, int backdropTag, engine::Node* doll, engine::Node* overlay,
                                int labelTag, int stopTag) {
  AudioHelper::getInstance()->StopBGM(false);
  if (engine::Node* backdrop = layer->getChildByTag(backdropTag)) {
    backdrop->runAction(
        engine::Sequence::create(engine::DelayTime::create(kBackdropWait), engine::FadeOut::create(kFade)));
  }
  // The overlay or label may be missing, so null entries are skipped.
  for (engine::Node* node : {doll, overlay, layer->getChildByTag(labelTag), layer->getChildByTag(stopTag)}) {
    if (node != nullptr) node->runAction(engine::FadeOut::create(kFade));
  }
}

// Runs one step of the picked ending for each update. A state that sets something up does so once,
// moves on to its waiting state and falls through, so the same frame's dt already counts towards
// the wait. Changing m_scene_state is thus what keeps the set-up from being repeated on the next
// frame.
template <class Twin>
void EndingGallery::stepPick(Twin& t, float dt) {
  switch (t.m_scene_state) {
    case Twin::STATE_PICK:
      t.buildPick();
      t.m_timer = 0.0f;
      t.m_scene_state = Twin::STATE_PICK_WAIT;
      [[fallthrough]];
    case Twin::STATE_PICK_WAIT:
      if (waited(t.m_timer, dt, kPickSeconds)) t.m_scene_state = Twin::STATE_MONOLOGUE_START;
      return;
    case Twin::STATE_MONOLOGUE_START:
      t.m_line_index = 0;
      // The timer starts from kFirstLineTimer and not from 0, which shifts the moment the first
      // line comes.
      t.m_timer = kFirstLineTimer;
      t.startMonologue();
      t.m_scene_state = Twin::STATE_MONOLOGUE;
      [[fallthrough]];
    case Twin::STATE_MONOLOGUE: {
      // The label is null when addStopAndLabel could not make one, and the step is then taken
      // without it.
      auto* label = dynamic_cast<engine::Label*>(t.getChildByTag(Twin::TAG_LINE));
      const EndingMonologue::Step step = EndingMonologue::step(t.m_timer, dt, label, t.m_ending_lines, t.m_line_index);
      // The state changes before monologueMusic is called, so that hook sees the final step too,
      // once, with STATE_CLOSE already set.
      if (step == EndingMonologue::Step::Ended) t.m_scene_state = Twin::STATE_CLOSE;
      t.monologueMusic(step);
      return;
    }
    case Twin::STATE_CLOSE:
      // The count starts at kReplayWait, so the real wait is kReplaySeconds less that value.
      t.m_timer = kReplayWait;
      t.closeEnding();
      t.m_scene_state = Twin::STATE_REPLAY_WAIT;
      [[fallthrough]];
    case Twin::STATE_REPLAY_WAIT:
      if (waited(t.m_timer, dt, kReplaySeconds)) {
        // Set before the scene change: in this state further updates fall to the default case, so
        // the replay is not started again during its fade.
        t.m_scene_state = Twin::STATE_REPLAYING;
        startReplay(t.m_selected, &Twin::sequenceScene, Twin::kReplayFade);
      }
      return;
    case Twin::STATE_STOP:
      t.m_timer = 0.0f;
      fadeOutPick(&t, Twin::TAG_BACKDROP, t.pickDoll(), t.pickOverlay(), Twin::TAG_LINE, Twin::TAG_STOP);
      t.m_scene_state = Twin::STATE_STOP_WAIT;
      [[fallthrough]];
    case Twin::STATE_STOP_WAIT:
      if (waited(t.m_timer, dt, kStopSeconds)) {
        // fadeOutPick stopped the music, so the gallery's track is started again for the grid.
        AudioHelper::getInstance()->PreloadAndPlayBGM(kMusic, true);
        if (t.getChildByTag(Twin::TAG_BACKDROP) != nullptr) t.removeChildByTag(Twin::TAG_BACKDROP);
        // endStop must move the scene out of STATE_STOP_WAIT. The timer stays past its limit, so
        // otherwise the music would restart and endStop run again on every frame.
        t.endStop();
      }
      return;
    case Twin::STATE_BACK:
      // As with the replay, the state moves on first so that the album transition starts only
      // once.
      t.m_scene_state = Twin::STATE_LEAVING;
      leaveForAlbum(Twin::albumScene());
      return;
    default:  // the replay and the way back wait for their fade
      return;
  }
}

// Returns true only when the touch was used up, so the caller can try its other targets after
// false. The fade-out itself begins with the next stepPick.
template <class Twin>
bool EndingGallery::touchStop(Twin& t, const engine::Vec2& point) {
  if (t.m_scene_state != Twin::STATE_MONOLOGUE || !PlayNodes::hits(&t, Twin::TAG_STOP, point)) return false;
  t.m_scene_state = Twin::STATE_STOP;
  return true;
}

// The template bodies are in this source file, so both scenes need their instances here to link.
template void EndingGallery::stepPick(EndingSelectScene&, float);
template void EndingGallery::stepPick(EndingSelectSceneMouso&, float);
template bool EndingGallery::touchStop(EndingSelectScene&, const engine::Vec2&);
template bool EndingGallery::touchStop(EndingSelectSceneMouso&, const engine::Vec2&);

bool EndingGallery::waited(float& timer, float dt, float seconds) {
  // Adds dt first and then compares strictly: with a limit of 1 and steps of 0.5, the second call
  // at exactly 1.0 is still false and the third is true. The timer is not reset here, so each new
  // wait has to set it.
  timer += dt;
  return timer > seconds;
}

void EndingGallery::preloadSelect() { AudioHelper::getInstance()->PreloadEffect(kSelectEffect); }

void EndingGallery::playSelect() { AudioHelper::getInstance()->PlayEffect(kSelectEffect, false); }

// The replay flag and the ending's index are global, and both are set before sequence() is called,
// so the scene it builds can already read them. For that reason the function is passed in and not
// a finished scene.
void EndingGallery::startReplay(int ending, engine::Scene* (*sequence)(), float fadeSeconds) {
  CommonGlobal* global = CommonGlobal::getInstance();
  global->m_ending_replay = 1;
  global->m_ending_replay_index = ending;
  AudioHelper::getInstance()->StopBGM(false);
  engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(fadeSeconds, sequence()));
}

// The album scene is already built when it arrives here, so anything it reads while being built
// must be up to date before the call.
void EndingGallery::leaveForAlbum(engine::Scene* album) {
  engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kAlbumFade, album));
}

// The back key only asks for the exit ad display; the playback state is left as it is.
void EndingGallery::keyPressed(engine::KeyCode key) {
  if (key == engine::KeyCode::KEY_BACK) ExitAdDispatcher::getInstance()->Display();
}
