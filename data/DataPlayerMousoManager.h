#pragma once

#include <string>

#include "app/Singleton.h"
#include "data/DataPlayerMouso.h"
#include "data/RecordFile.h"

// Owns the one live DataPlayerMouso: loaded on first use, written by Save.
class DataPlayerMousoManager : public Singleton<DataPlayerMousoManager> {
 public:
  // Selects the record and numbers its file; only 0 exists.
  enum DataKind : int { DATA_KIND_DEFAULT = 0 };

  ~DataPlayerMousoManager() override = default;

  DataPlayerMouso* getData(DataKind kind = DATA_KIND_DEFAULT);
  DataPlayerMouso* getData(int kind) { return getData(static_cast<DataKind>(kind)); }
  // A failed write is not reported; the live record stays as it is and the next save tries again.
  void Save(DataKind kind = DATA_KIND_DEFAULT) { save(kind); }
  void Save(int kind) { save(static_cast<DataKind>(kind)); }

  static std::string fileName(DataKind kind);

 private:
  friend class Singleton<DataPlayerMousoManager>;
  DataPlayerMousoManager();
  void load(DataKind kind);
  bool save(DataKind kind);

  DataPlayerMouso m_data;
  RecordFile<DataPlayerMouso> m_file;
};
