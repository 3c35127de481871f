/*
 * Hands each load and save to the registered storage implementation through one static dispatcher,
 * which deletes the implementation it still holds when it is destroyed.
 */
#include "platform/FileDispatcher.h"

FileDispatcher* FileDispatcher::getInstance() {
  static FileDispatcher singleton;
  return &singleton;
}

FileDispatcher::~FileDispatcher() {
  delete m_interface;
  m_interface = nullptr;
}

char* FileDispatcher::Load(const char* path, unsigned long& size) {
  return m_interface ? m_interface->Load(path, size) : nullptr;
}

bool FileDispatcher::Save(const void* data, unsigned long size, const char* path) {
  return m_interface ? m_interface->Save(data, size, path) : false;
}
