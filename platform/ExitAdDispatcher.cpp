/*
 * Owns the current exit-ad implementation and forwards the display request to it, or silently
 * ignores the request while none is registered.
 */
#include "platform/ExitAdDispatcher.h"

ExitAdDispatcher* ExitAdDispatcher::getInstance() {
  static ExitAdDispatcher singleton;
  return &singleton;
}

ExitAdDispatcher::~ExitAdDispatcher() {
  delete m_interface;
  m_interface = nullptr;
}

void ExitAdDispatcher::SetInterface(ExitAdInterface* impl) {
  delete m_interface;
  m_interface = impl;
}

void ExitAdDispatcher::Display() {
  if (m_interface) m_interface->Display();
}
