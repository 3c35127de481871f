#pragma once

#include <cstdint>

#include "data/GameData.h"
#include "data/MessagepackUtil.h"

// The settings record. Members in file order; `gameKind` is not saved.
class DataSystem {
 public:
  DataSystem();
  virtual ~DataSystem() = default;
  DataSystem(const DataSystem&) = default;
  DataSystem& operator=(const DataSystem&) = default;

  // 0 English or 1 Japanese; any other stored value is unset and becomes the device
  // language here, kept in the record for the next save.
  int GetLang();
  // Only 0 and 1 are stored.
  void SetLang(int id);
  bool checkLang(int id) const { return static_cast<unsigned>(id) < 2; }

  int32_t reservedInt = 0;
  float seVolume = 1.0f;
  float bgmVolume = 1.0f;
  int32_t reviewStage = 0;  // highest store-review prompt reached, never lowered
  int32_t lang = 0;
  bool langChosen = false;  // the player picked the language; until then it follows the device
  GameData::GAME_KIND gameKind = GameData::GAME_KIND_DEFAULT;

  KZ_MSGPACK_MEMBERS(reservedInt, seVolume, bgmVolume, reviewStage, lang, langChosen)
};
