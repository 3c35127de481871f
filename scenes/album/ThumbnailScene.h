#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "helpers/TextureLoadHelper.h"
#include "scenes/album/AlbumScreen.h"

namespace engine {
class Scene;
}  // namespace engine

class DataPlayer;

// The normal-mode album: levels 0 to 61 on six pages, the doll viewer with its eye overlay and
// the diary letter of the level. It reads the normal record and never writes it.
class ThumbnailScene : public AlbumScreen<ThumbnailScene> {
 public:
  // The viewer's own children; the album's letter button.
  static constexpr int TAG_EYE_GRID = 39;
  static constexpr int TAG_EYE = 40;  // child of TAG_EYE_GRID
  static constexpr int TAG_LETTER_BUTTON = 41;

  static const AlbumTwinConstants kConstants;

  static engine::Scene* scene();

  engine::Sprite* getEyeSprite() const { return eyeSprite(); }

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  ThumbnailScene();
  ~ThumbnailScene() override;

 private:
  friend class AlbumScreen<ThumbnailScene>;
  friend class AlbumProbe;  // tests read the state members through it

  // What the shared album asks of this twin.
  const std::vector<int32_t>& reachedLevels() const;
  int32_t generation() const;
  static engine::Scene* playScene();
  static engine::Scene* archiveScene();
  static engine::Scene* galleryScene();
  void resetLetterChoice() {}
  void addLetterButtons();
  void showLetterButtons();
  void addViewerExtras();
  bool touchLetterButtons(const engine::Vec2& point);
  std::array<std::string, kLetterLines> letterLines() const;
  void hideLetterButtons();
  void removeViewerExtras();

  DataPlayer* m_player_data = nullptr;
  int m_percent = 0;
  int m_page = 0;
  int m_level = 0;
  bool m_leaving = false;
  int m_scene_state = STATE_START;
  float m_idle_timer = 0.0f;
  float m_idle_interval = 0.0f;
  bool m_shaking = false;
  bool m_holding = false;
  int m_hold_touch_id = -1;
  TextureLoadHelper m_textures;
};
