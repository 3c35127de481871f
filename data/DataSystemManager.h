#pragma once

#include "app/Singleton.h"
#include "data/DataSystem.h"
#include "data/RecordFile.h"

// Owns the one live settings record: loaded on first use, written by Save.
class DataSystemManager : public Singleton<DataSystemManager> {
 public:
  ~DataSystemManager() override = default;

  DataSystem* getData() { return &m_data; }
  // A failed write is not reported; the live record stays as it is and the next save tries again.
  void Save() { save(); }

  static constexpr const char* kFileName = "System";

 private:
  friend class Singleton<DataSystemManager>;
  DataSystemManager();
  void load();
  bool save() { return m_file.save(m_data); }

  DataSystem m_data;
  RecordFile<DataSystem> m_file{kFileName};
};
