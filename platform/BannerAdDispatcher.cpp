/*
 * Owns the current banner implementation and passes load and visibility requests to it; while none
 * is registered, requests are dropped and not kept for later.
 */
#include "platform/BannerAdDispatcher.h"

BannerAdDispatcher* BannerAdDispatcher::getInstance() {
  static BannerAdDispatcher singleton;
  return &singleton;
}

BannerAdDispatcher::~BannerAdDispatcher() {
  delete m_interface;
  m_interface = nullptr;
}

void BannerAdDispatcher::SetInterface(BannerAdInterface* impl) {
  delete m_interface;
  m_interface = impl;
}

void BannerAdDispatcher::Load() {
  if (m_interface) m_interface->Load();
}

void BannerAdDispatcher::SetVisible(int visible) {
  if (m_interface) m_interface->SetVisible(visible);
}
