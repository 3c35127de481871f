#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}  // namespace engine

// The title hub. This is its least form: the entry that every other screen uses, with the two
// flags stored; the hub itself (mode choice, menus, statistics, ads and panels) is built with
// the title flow.
class TitleScene : public engine::LayerColor {
 public:
  // suppressAds skips the cross-promotion panel and the interstitial on this visit; isMouso
  // selects the delusion variant.
  static engine::Scene* scene(bool suppressAds, bool isMouso);

  bool init() override;

  bool suppressAds() const { return m_suppress_ads; }
  bool isMouso() const { return m_is_mouso; }

 protected:
  template <class T, class Prepare>
  friend engine::Scene* makeScreenScene(Prepare prepare);

  TitleScene() = default;
  ~TitleScene() override = default;

 private:
  bool m_suppress_ads = false;
  bool m_is_mouso = false;
};
