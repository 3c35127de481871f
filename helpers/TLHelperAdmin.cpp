#include "helpers/TLHelperAdmin.h"

#include "helpers/TLHelperLoader.h"

TLHelperAdmin::TLHelperAdmin(const std::string& path) : m_path(path), m_loaded(Load(path)) {}

TLHelperAdmin::~TLHelperAdmin() {
  if (m_loaded) Release(m_path);
}

// The loader is gone only while the process's static objects are destroyed.
bool TLHelperAdmin::Load(const std::string& path) {
  TLHelperLoader* loader = TLHelperLoader::getInstance();
  return loader && loader->Load(path);
}

bool TLHelperAdmin::Release(const std::string& path) {
  TLHelperLoader* loader = TLHelperLoader::getInstance();
  return loader && loader->Release(path);
}
