/*
 * Relays ad consent questions and requests to the implementation held by one static dispatcher,
 * with fixed answers while none is registered.
 */
#include "platform/GDPRDispatcher.h"

GDPRDispatcher* GDPRDispatcher::getInstance() {
  static GDPRDispatcher singleton;
  return &singleton;
}

GDPRDispatcher::~GDPRDispatcher() {
  delete m_interface;
  m_interface = nullptr;
}

void GDPRDispatcher::SetInterface(GDPRInterface* impl) {
  delete m_interface;
  m_interface = impl;
}

void GDPRDispatcher::InitPersonalizedAdsSetting() {
  if (m_interface) m_interface->InitPersonalizedAdsSetting();
}

// Without an implementation the answer is the interface's own value for "no answer yet", so
// callers need no separate case.
int GDPRDispatcher::GetPersonalizedAds() { return m_interface ? m_interface->GetPersonalizedAds() : -1; }

void GDPRDispatcher::ShowConsentForm() {
  if (m_interface) m_interface->ShowConsentForm();
}

bool GDPRDispatcher::IsEEArea() { return m_interface ? m_interface->IsEEArea() : false; }
