#pragma once

#include <vector>

#include "engine/Layer.h"
#include "scenes/title/OverlayPanel.h"

// The sound panel, opened from the title's menu: effect and music levels from 0 to 10,
// applied to the audio at once and written to the settings only by the back button, the
// sound material's credit and the maker's privacy-policy link. It slides down from above.
class SoundLayer : public OverlayLayer<engine::Layer> {
 public:
  bool init() override;
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

  void addTextureAtlas();

  int m_se_level = 0;   // 0 to 10
  int m_bgm_level = 0;  // 0 to 10

  // A stored volume as a level: times 10 in single precision, truncated, so every level / 10
  // the panel wrote comes back as that level. A damaged value counts as 0 to 1 first.
  static int levelOf(float volume);

 protected:
  template <class T>
  friend T* engine::createAutoreleased();
  SoundLayer() = default;

  void build() override;

 private:
  enum Tag {
    TAG_DIMMER = 0,
    TAG_BG = 1,
    TAG_TITLE = 2,
    TAG_SE_LEVEL = 4,
    TAG_BGM_LEVEL = 6,
    TAG_BGM_UP = 7,
    TAG_BGM_DOWN = 8,
    TAG_SE_UP = 9,
    TAG_SE_DOWN = 10,
    TAG_BACK = 11,
    TAG_PRIVACY = 12,
    TAG_SE_CREDIT = 13,
    TAG_BGM_CREDIT = 14,
  };

  // The button the point hits, in the order they are tested; -1 for none.
  int buttonAt(const engine::Vec2& point) const;
  // False when the rest of the event is not handled.
  bool press(int button);
  void back();
  void changeMusic(int step);
  void changeEffects(int step);
  void showLevel(int tag, int level);
};
