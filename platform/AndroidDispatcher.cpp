/*
 * Keeps the one device implementation and hands density queries to it, answering a neutral factor
 * of 1.0 until one is registered.
 */
#include "platform/AndroidDispatcher.h"

AndroidDispatcher* AndroidDispatcher::getInstance() {
  static AndroidDispatcher singleton;
  return &singleton;
}

AndroidDispatcher::~AndroidDispatcher() {
  delete m_interface;
  m_interface = nullptr;
}

void AndroidDispatcher::SetInterface(AndroidInterface* impl) {
  delete m_interface;
  m_interface = impl;
}

float AndroidDispatcher::GetDensity() { return m_interface ? m_interface->GetDensity() : 1.0f; }
