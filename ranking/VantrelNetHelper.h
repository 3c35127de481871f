#pragma once

#include <cstdint>
#include <string>

#include "app/Singleton.h"
#include "ranking/VantrelNetInterface.h"

// One request slot per kind of ranking request. Each operation fills its slot from the
// account records, installs the slot's completion callback and hands the slot to the
// dispatcher; at most one request per slot is in flight (a busy slot refuses at once and
// changes nothing). The request objects read `state` and `result` of the slots every frame.
class VantrelNetHelper : public Singleton<VantrelNetHelper> {
 public:
  enum LoginAnswer { LoginRefused = 0, LoginSent = 1, LoginNoAccount = 2, LoginNameOnly = 3 };

  // 1 sent; 0 slot busy or refused by the dispatcher; 2 no account and no player name;
  // 3 no account but a player name.
  int Login();
  bool Register(const std::string& name);
  bool Ranking(std::string kindName, int64_t id, bool reverse);
  bool MyRanking(std::string kindName, int64_t id, bool reverse);
  bool SubmitScore(std::string kindName, int64_t score, int64_t id, std::string& point, bool reverse);
  bool OnlyRank(std::string kindName, int64_t id, bool reverse);

  VantrelNetInterface::_loginInfo loginSlot;
  VantrelNetInterface::_registerInfo registerSlot;
  VantrelNetInterface::_rankingInfo rankingSlot;
  VantrelNetInterface::_rankingInfo myRankingSlot;
  VantrelNetInterface::_scoreInfo scoreSlot;
  VantrelNetInterface::_onlyRankInfo onlyRankSlot;

 protected:
  VantrelNetHelper() = default;

 private:
  friend class Singleton<VantrelNetHelper>;
};
