#include "ranking/VantrelNetDispatcher.h"

VantrelNetDispatcher::~VantrelNetDispatcher() {
  delete m_interface;
  m_interface = nullptr;
}

bool VantrelNetDispatcher::Login(VantrelNetInterface::_loginInfo& slot) {
  return m_interface && m_interface->Login(slot);
}

bool VantrelNetDispatcher::Register(VantrelNetInterface::_registerInfo& slot) {
  return m_interface && m_interface->Register(slot);
}

bool VantrelNetDispatcher::Ranking(VantrelNetInterface::_rankingInfo& slot) {
  return m_interface && m_interface->Ranking(slot);
}

bool VantrelNetDispatcher::MyRanking(VantrelNetInterface::_rankingInfo& slot) {
  return m_interface && m_interface->MyRanking(slot);
}

bool VantrelNetDispatcher::SubmitScore(VantrelNetInterface::_scoreInfo& slot) {
  return m_interface && m_interface->SubmitScore(slot);
}

bool VantrelNetDispatcher::OnlyRank(VantrelNetInterface::_onlyRankInfo& slot) {
  return m_interface && m_interface->OnlyRank(slot);
}
