#pragma once

#include "ranking/VantrelNetInterface.h"

// Forwards the ranking requests to the one registered transport, which it owns; without
// one every request answers false and nothing is sent.
class VantrelNetDispatcher {
 public:
  static VantrelNetDispatcher* getInstance() {
    static VantrelNetDispatcher s_dispatcher;
    return &s_dispatcher;
  }

  virtual ~VantrelNetDispatcher();

  // Takes ownership; an earlier transport is left alone (the launch registers one).
  void SetInterface(VantrelNetInterface* transport) { m_interface = transport; }

  bool Login(VantrelNetInterface::_loginInfo& slot);
  bool Register(VantrelNetInterface::_registerInfo& slot);
  bool Ranking(VantrelNetInterface::_rankingInfo& slot);
  bool MyRanking(VantrelNetInterface::_rankingInfo& slot);
  bool SubmitScore(VantrelNetInterface::_scoreInfo& slot);
  bool OnlyRank(VantrelNetInterface::_onlyRankInfo& slot);

 private:
  VantrelNetDispatcher() = default;
  VantrelNetDispatcher(const VantrelNetDispatcher&) = delete;
  VantrelNetDispatcher& operator=(const VantrelNetDispatcher&) = delete;

  VantrelNetInterface* m_interface = nullptr;
};
