#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "helpers/TextureLoadHelper.h"
#include "scenes/album/ArchiveScreen.h"

namespace engine {
class Scene;
}  // namespace engine

class DataPlayer;

// The normal-mode treasure collection: treasures 0 to 309 on 13 pages, one page atlas a page.
class ArchiveScene : public ArchiveScreen<ArchiveScene> {
 public:
  static const ArchiveTwinConstants kConstants;

  static engine::Scene* scene();

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  ArchiveScene();
  ~ArchiveScene() override;

 private:
  friend class ArchiveScreen<ArchiveScene>;
  friend class AlbumProbe;  // tests read the state members through it

  // What the shared collection asks of this twin.
  std::vector<int32_t>& archiveFlags();
  static int atlasNumber(int page) { return page; }
  static const std::string* treasureName(int index);
  static std::string dollFrame(int index);
  static void saveRecord();
  static engine::Scene* albumScene();

  DataPlayer* m_player_data = nullptr;
  int m_page = 0;
  int m_selected = -1;
  int m_atlas_page = -1;
  bool m_leaving = false;
  int m_scene_state = STATE_START;
  TextureLoadHelper m_textures;
};
