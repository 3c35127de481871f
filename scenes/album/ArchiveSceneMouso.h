#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "helpers/TextureLoadHelper.h"
#include "scenes/album/ArchiveScreen.h"

namespace engine {
class Scene;
}  // namespace engine

class DataPlayerMouso;

// The number n of the picture "treasure_doll_delusion_n.png" of delusion treasure e (level e / 5,
// kind e % 5): the four forms of a stage's group j = e / 20 take 5 j to 5 j + 3 by form, kind 4
// takes 5 j + 4 for the whole group, and the special form's kind-4 treasure 184 takes 46.
int treasureDollNumberMouso(int e);

// The delusion-mode treasure collection: treasures 0 to 184 on 8 pages, whose pictures come from
// two atlases, one for pages 0 to 3 and one for pages 4 to 7.
class ArchiveSceneMouso : public ArchiveScreen<ArchiveSceneMouso> {
 public:
  static const ArchiveTwinConstants kConstants;

  static engine::Scene* scene();

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  ArchiveSceneMouso();
  ~ArchiveSceneMouso() override;

 private:
  friend class ArchiveScreen<ArchiveSceneMouso>;
  friend class AlbumProbe;  // tests read the state members through it

  // What the shared collection asks of this twin.
  std::vector<int32_t>& archiveFlags();
  static int atlasNumber(int page) { return (page + 1) / 5; }
  static const std::string* treasureName(int index);
  static std::string dollFrame(int index);
  static void saveRecord();
  static engine::Scene* albumScene();

  DataPlayerMouso* m_mouso_data = nullptr;
  int m_page = 0;
  int m_selected = -1;
  int m_atlas_page = -1;
  bool m_leaving = false;
  int m_scene_state = STATE_START;
  TextureLoadHelper m_textures;
};
