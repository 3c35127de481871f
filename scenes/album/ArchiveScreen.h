#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Types.h"
#include "play/PlayLayout.h"

namespace engine {
class Event;
class Scene;
class Touch;
}  // namespace engine

// What sets one treasure collection apart from its twin, apart from the hooks below.
struct ArchiveTwinConstants {
  int lastIndex;  // the last treasure
  int lastPage;
  const char* atlasFolder;  // the page atlases, numbered by the twin's atlasNumber(page) + 1
  const char* atlasFormat;
  // Every page turn swaps the page atlas, even to the same number; else only a new number does.
  bool swapEveryTurn;
};

// The treasure collection of either mode: 5 x 5 cells a page, found treasures in colour, unfound
// ones dark, new ones marked; selecting a cell shows its name and turns a new treasure into a
// seen one in the live record, which is written once on the way back to the album. The twin
// (ArchiveScene, ArchiveSceneMouso) holds the members and gives its constants, record, names,
// pictures, save and album through the hooks that this template calls on it.
template <class Twin>
class ArchiveScreen : public engine::LayerColor {
 public:
  enum State {
    STATE_START = 0,
    STATE_ENTRY = 2,
    STATE_IDLE = 3,
  };

  static constexpr int TAG_BG = 0;
  static constexpr int TAG_MEDAL = 2;  // 2 to 26, one a cell
  static constexpr int TAG_DOLL = 28;  // 28 to 52, one a cell
  static constexpr int TAG_NEW = 54;   // 54 to 78, one a cell
  static constexpr int TAG_CURSOR = 80;
  static constexpr int TAG_NAME = 81;
  static constexpr int TAG_NEXT = 82;
  static constexpr int TAG_PREV = 83;
  static constexpr int TAG_BACK = 84;
  static constexpr int TAG_HEADER = 85;
  static constexpr int TAG_FOOTER = 86;

  static constexpr int kCellCount = 25;
  static constexpr int kColumns = 5;

  // Flag values of archiveFlags.
  static constexpr int32_t kUnfound = 0;
  static constexpr int32_t kNew = 1;
  static constexpr int32_t kSeen = 2;

  bool init() override;
  void update(float dt) override;
  void updatePageInfo();
  void updateInfo();
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
  void onKeyPressed(engine::KeyCode key, engine::Event* event) override;
  void replaceThumbnailScene();

  // The centre of cell i from the top of the layout: (36 + 62 c, 95 + 60 r).
  static float cellX(int cell);
  static float cellY(int cell);

 protected:
  ArchiveScreen() = default;
  ~ArchiveScreen() override = default;

  static constexpr float kLayerY = -80.0f;  // the collection's layout sits 80 points lower than from the top

 private:
  Twin& self() { return static_cast<Twin&>(*this); }

  PlayLayout layout() { return PlayLayout(this, kLayerY); }
  std::string pageAtlas(int number) const;
  int32_t flag(int index);
  void turnPage(int page);
  bool touchCell(const engine::Vec2& point);
};
