#pragma once

#include <string>

#include "app/Singleton.h"
#include "data/DataPlayer.h"
#include "data/RecordFile.h"

// Owns the one live DataPlayer: loaded on first use, written by Save.
class DataPlayerManager : public Singleton<DataPlayerManager> {
 public:
  // Selects the record and numbers its file; only 0 exists.
  enum DataKind : int { DATA_KIND_DEFAULT = 0 };

  ~DataPlayerManager() override = default;

  DataPlayer* getData(DataKind kind = DATA_KIND_DEFAULT);
  DataPlayer* getData(int kind) { return getData(static_cast<DataKind>(kind)); }
  // A failed write is not reported; the live record stays as it is and the next save tries again.
  void Save(DataKind kind = DATA_KIND_DEFAULT) { save(kind); }
  void Save(int kind) { save(static_cast<DataKind>(kind)); }

  static std::string fileName(DataKind kind);

 private:
  friend class Singleton<DataPlayerManager>;
  DataPlayerManager();
  void load(DataKind kind);
  bool save(DataKind kind);

  DataPlayer m_data;
  RecordFile<DataPlayer> m_file;
};
