/*
 * Relays the loading, showing and polling of an interstitial ad to the implementation held by one
 * static dispatcher. With none registered, requests do nothing and the ad reads as neither loading
 * nor loaded.
 */
#include "platform/InterstitialDispatcher.h"

InterstitialDispatcher* InterstitialDispatcher::getInstance() {
  static InterstitialDispatcher singleton;
  return &singleton;
}

InterstitialDispatcher::~InterstitialDispatcher() {
  delete m_interface;
  m_interface = nullptr;
}

void InterstitialDispatcher::SetInterface(InterstitialInterface* impl) {
  delete m_interface;
  m_interface = impl;
}

void InterstitialDispatcher::Load() {
  if (m_interface) m_interface->Load();
}

bool InterstitialDispatcher::IsLoading() { return m_interface ? m_interface->IsLoading() : false; }

bool InterstitialDispatcher::IsLoaded() { return m_interface ? m_interface->IsLoaded() : false; }

void InterstitialDispatcher::Display() {
  if (m_interface) m_interface->Display();
}

// The default is true, unlike the other two queries, so that a loop waiting for the ad to close
// can end.
bool InterstitialDispatcher::IsClose() { return m_interface ? m_interface->IsClose() : true; }
