/*
 * Loads the delusion record when the manager is constructed and writes it back on request; padding
 * follows the load, so code that indexes the lists finds every entry up to the fixed lengths.
 */
#include "data/DataPlayerMousoManager.h"

#include <cstdio>

DataPlayerMousoManager::DataPlayerMousoManager() : m_file(fileName(DATA_KIND_DEFAULT)) { load(DATA_KIND_DEFAULT); }

std::string DataPlayerMousoManager::fileName(DataKind kind) {
  char name[1024];
  std::snprintf(name, sizeof name, "PlayLayerMouso_%d", static_cast<int>(kind));
  return name;
}

DataPlayerMouso* DataPlayerMousoManager::getData(DataKind) { return &m_data; }

void DataPlayerMousoManager::load(DataKind) {
  m_file.load(m_data);
  m_data.padLists();
}

bool DataPlayerMousoManager::save(DataKind kind) {
  // Kind 0 reuses the file object opened for loading; another kind gets a temporary one with its
  // own name.
  if (kind == DATA_KIND_DEFAULT) return m_file.save(m_data);
  return RecordFile<DataPlayerMouso>(fileName(kind)).save(m_data);
}
