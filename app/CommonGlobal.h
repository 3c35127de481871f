#pragma once

#include <cstdint>
#include <string>

#include "app/Singleton.h"

// Run-wide state that is never saved: every run starts with these values again.
class CommonGlobal : public Singleton<CommonGlobal> {
 public:
  CommonGlobal();
  ~CommonGlobal() override = default;

  int32_t m_interstitial_count = 1;
  std::string m_production_url;
  std::string m_icon_url;
  std::string m_homepage_url;
  std::string m_applist_url;
  int32_t m_ending_replay = 0;
  int32_t m_ending_replay_index = 0;
  int32_t m_play_level = -1;  // level of the live play layer, -1 when none
  int32_t m_reward_offer_count = 2;
};
