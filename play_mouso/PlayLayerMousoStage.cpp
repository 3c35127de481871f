// The stage end of PlayLayerMouso: the decision, the level change and the first doll, the
// diary, the death route with the will; and the dispatch of the whole stage flow (ending
// monologue, stage end, destiny choice, questions) by state.
#include <vector>

#include "engine/EventDispatcher.h"
#include "helpers/AudioHelper.h"
#include "play_mouso/PlayLayerMouso.h"

void PlayLayerMouso::stepStageFlow(float dt) {
  if (m_game_state >= STATE_QUESTION && m_game_state <= STATE_ANSWER_CLOSE_WAIT) stepQuestion(dt);
}

bool PlayLayerMouso::touchBeganStageFlow(const std::vector<engine::Touch*>& touches) {
  std::vector<engine::Vec2> points;
  points.reserve(touches.size());
  for (engine::Touch* touch : touches) points.push_back(convertToNodeSpace(touch->getLocation()));
  return touchBeganQuestion(points);
}

bool PlayLayerMouso::waited(float dt, float seconds) {
  m_timer += dt;
  return m_timer > seconds;
}

// Another name stops the music playing, which then starts from its beginning.
void PlayLayerMouso::playMusic(const char* name, bool loop) {
  AudioHelper* audio = AudioHelper::getInstance();
  audio->PreloadBGM(name);
  audio->PlayBGM(name, loop);
}
