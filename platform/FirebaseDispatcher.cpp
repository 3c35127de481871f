/*
 * Passes analytics events to the implementation it owns and silently drops them while there is
 * none. Callers therefore need no check of their own before sending an event.
 */
#include "platform/FirebaseDispatcher.h"

FirebaseDispatcher::~FirebaseDispatcher() {
  delete m_interface;
  m_interface = nullptr;
}

// The old object is deleted before the new pointer is stored, so impl must come from new and must
// not be the one already held.
void FirebaseDispatcher::SetInterface(FirebaseInterface* impl) {
  delete m_interface;
  m_interface = impl;
}

void FirebaseDispatcher::EventContentSelect(const char* contentType, const char* itemId) {
  if (m_interface) m_interface->EventContentSelect(contentType, itemId);
}

void FirebaseDispatcher::EventLevel(long level, const char* character) {
  if (m_interface) m_interface->EventLevel(level, character);
}

void FirebaseDispatcher::EventTutorialBegin() {
  if (m_interface) m_interface->EventTutorialBegin();
}

void FirebaseDispatcher::EventTutorialComplete() {
  if (m_interface) m_interface->EventTutorialComplete();
}

void FirebaseDispatcher::EventSpendCurrency(const char* itemName, const char* currency, long value) {
  if (m_interface) m_interface->EventSpendCurrency(itemName, currency, value);
}
