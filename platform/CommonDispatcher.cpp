/*
 * Owns the current implementation for opening pages and asking for a review; a request made before
 * one is registered does nothing and is not repeated.
 */
#include "platform/CommonDispatcher.h"

CommonDispatcher* CommonDispatcher::getInstance() {
  static CommonDispatcher singleton;
  return &singleton;
}

CommonDispatcher::~CommonDispatcher() {
  delete m_interface;
  m_interface = nullptr;
}

void CommonDispatcher::SetInterface(CommonInterface* impl) {
  delete m_interface;
  m_interface = impl;
}

void CommonDispatcher::UrlOpen(const char* url) {
  if (m_interface) m_interface->UrlOpen(url);
}

void CommonDispatcher::Review() {
  if (m_interface) m_interface->Review();
}
