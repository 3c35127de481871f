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

class DataPlayerMouso;

// The delusion-mode album: forms 0 to 36 on four pages, the doll viewer with the form's destiny
// word, and the form's diary or, once collected, its will. It reads the delusion record and never
// writes it.
class ThumbnailSceneMouso : public AlbumScreen<ThumbnailSceneMouso> {
 public:
  // The album's letter buttons; the viewer's destiny word.
  static constexpr int TAG_DIARY_BUTTON = 39;
  static constexpr int TAG_WILL_BUTTON = 40;
  static constexpr int TAG_DESTINY = 41;

  static const AlbumTwinConstants kConstants;

  static engine::Scene* scene();

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  ThumbnailSceneMouso();
  ~ThumbnailSceneMouso() override;

 private:
  friend class AlbumScreen<ThumbnailSceneMouso>;
  friend class AlbumProbe;  // tests read the state members through it

  // What the shared album asks of this twin.
  const std::vector<int32_t>& reachedLevels() const;
  int32_t generation() const;
  static engine::Scene* playScene();
  static engine::Scene* archiveScene();
  static engine::Scene* galleryScene();
  void resetLetterChoice() { m_show_will = false; }
  void addLetterButtons();
  void showLetterButtons();
  void addViewerExtras();
  bool touchLetterButtons(const engine::Vec2& point);
  std::array<std::string, kLetterLines> letterLines() const;
  void hideLetterButtons();
  void removeViewerExtras();

  DataPlayerMouso* m_mouso_data = nullptr;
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
  bool m_show_will = false;
  TextureLoadHelper m_textures;
};
