#pragma once

#include "app/Singleton.h"
#include "engine/Types.h"

// The root colour of each kind of screen.
class GameData : public Singleton<GameData> {
 public:
  enum GAME_KIND : int { GAME_KIND_DEFAULT = 0 };
  // Held as an int, so that a scene number outside the table (negative ones too) is
  // still a value of the type and reaches GetSceneColor's fall-back.
  enum GAME_SCENE : int {
    GAME_SCENE_LOGO = 0,
    GAME_SCENE_LANG = 1,
    GAME_SCENE_OPENING = 2,
    GAME_SCENE_DEVELOP = 3,
    GAME_SCENE_TITLE = 4,
    GAME_SCENE_GAME = 5,
    GAME_SCENE_THUMBNAIL = 6,
    GAME_SCENE_ARCHIVE = 7,
    GAME_SCENE_ENDING = 8,
    GAME_SCENE_ENDING_SELECT = 9,
  };
  static constexpr int kSceneCount = 10;

  GameData() = default;
  ~GameData() override = default;

  // The kind is not read; a scene outside the table gives the start-up screen's colour.
  static engine::Color4B GetSceneColor(GAME_KIND kind, GAME_SCENE scene);

  static const engine::Color4B m_layer_color[kSceneCount];
};
