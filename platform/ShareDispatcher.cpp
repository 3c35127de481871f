/*
 * Passes a share request with its three texts to the implementation held by one static dispatcher,
 * and drops it while none is registered.
 */
#include "platform/ShareDispatcher.h"

ShareDispatcher* ShareDispatcher::getInstance() {
  static ShareDispatcher singleton;
  return &singleton;
}

ShareDispatcher::~ShareDispatcher() {
  delete m_interface;
  m_interface = nullptr;
}

void ShareDispatcher::SetInterface(ShareInterface* impl) {
  delete m_interface;
  m_interface = impl;
}

void ShareDispatcher::Share(const char* first, const char* second, const char* third) {
  if (m_interface) m_interface->Share(first, second, third);
}
