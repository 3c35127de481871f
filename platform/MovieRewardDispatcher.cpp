/*
 * Relays the loading, showing and polling of a rewarded movie to the implementation held by one
 * static dispatcher. With none registered, requests do nothing and the answers describe a movie
 * that is closed and unpaid.
 */
#include "platform/MovieRewardDispatcher.h"

MovieRewardDispatcher* MovieRewardDispatcher::getInstance() {
  static MovieRewardDispatcher singleton;
  return &singleton;
}

MovieRewardDispatcher::~MovieRewardDispatcher() {
  delete m_interface;
  m_interface = nullptr;
}

void MovieRewardDispatcher::SetInterface(MovieRewardInterface* impl) {
  delete m_interface;
  m_interface = impl;
}

void MovieRewardDispatcher::Load() {
  if (m_interface) m_interface->Load();
}

bool MovieRewardDispatcher::IsLoading() { return m_interface ? m_interface->IsLoading() : false; }

bool MovieRewardDispatcher::IsLoaded() { return m_interface ? m_interface->IsLoaded() : false; }

void MovieRewardDispatcher::Display() {
  if (m_interface) m_interface->Display();
}

bool MovieRewardDispatcher::IsClose() { return m_interface ? m_interface->IsClose() : true; }

// False by default: together with IsClose answering true, the wait ends but no reward is granted.
bool MovieRewardDispatcher::IsReward() { return m_interface ? m_interface->IsReward() : false; }
