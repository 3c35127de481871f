#include "data/GameData.h"

const engine::Color4B GameData::m_layer_color[kSceneCount] = {
    {255, 255, 255, 255},  // start-up screen
    {0, 0, 0, 255},        // language panel
    {0, 0, 0, 255},        // normal-mode opening
    {204, 255, 204, 255},  // maker-information panel
    {0, 0, 0, 255},        // title hub
    {0, 0, 0, 255},        // play screens
    {0, 0, 0, 255},        // albums
    {0, 0, 0, 255},        // treasure collections
    {0, 0, 0, 255},        // ending sequences
    {0, 0, 0, 255},        // ending galleries
};

engine::Color4B GameData::GetSceneColor(GAME_KIND, GAME_SCENE scene) {
  const unsigned index = static_cast<unsigned>(scene);
  return m_layer_color[index < kSceneCount ? index : 0];
}
