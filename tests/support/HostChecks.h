#pragma once

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "tests/support/SceneTest.h"

namespace kztest {

// The host's one scene change, as `changes` saw it: a fade to black of `seconds`.
inline void expectOneBlackFade(const SceneChangeRecorder& changes, float seconds) {
  ASSERT_EQ(changes.starts.size(), 1u);
  auto* fade = dynamic_cast<engine::TransitionFade*>(changes.starts[0].transition);
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), seconds);
  EXPECT_EQ(fade->getFadeColor(), engine::Color3B(0, 0, 0));
}

// The one-host rule of either play screen, seen from outside: a second host built while `live`
// runs holds no play layer, opens none (`neglect`, which every opening raises, stays as it was)
// and leaves the instance pointer on the live host, also after `releaseFrame` has let the
// frame's pool release the refused scene.
template <class Host, class MakeScene, class PlayLayerOf, class Frame>
void expectSecondHostRefused(Host* live, Host* const& instance, const int& neglect, MakeScene makeScene,
                             PlayLayerOf playLayerOf, Frame releaseFrame) {
  const int before = neglect;
  engine::Scene* second = makeScene();
  ASSERT_NE(second, nullptr);
  auto* refused = dynamic_cast<Host*>(second->getChildren().at(0));
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(playLayerOf(refused), nullptr);
  EXPECT_EQ(neglect, before);  // no second play layer was opened
  EXPECT_EQ(instance, live);

  releaseFrame();
  EXPECT_EQ(instance, live);
}

}  // namespace kztest
