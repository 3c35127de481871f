/*
 * Reads the record at construction and pads it at once, so getData hands out full-length lists
 * even if nothing was loaded.
 */
#include "data/DataPlayerManager.h"

#include <cstdio>

DataPlayerManager::DataPlayerManager() : m_file(fileName(DATA_KIND_DEFAULT)) { load(DATA_KIND_DEFAULT); }

std::string DataPlayerManager::fileName(DataKind kind) {
  char name[1024];
  std::snprintf(name, sizeof name, "PlayLayer_%d", static_cast<int>(kind));
  return name;
}

DataPlayer* DataPlayerManager::getData(DataKind) { return &m_data; }

void DataPlayerManager::load(DataKind) {
  m_file.load(m_data);
  m_data.padLists();
}

bool DataPlayerManager::save(DataKind kind) {
  if (kind == DATA_KIND_DEFAULT) return m_file.save(m_data);
  // Another kind writes the same live record under its own name, for example PlayLayer_2 for kind
  // 2.
  return RecordFile<DataPlayer>(fileName(kind)).save(m_data);
}
