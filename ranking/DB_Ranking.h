#pragma once

#include <cstdint>
#include <string>

#include "ranking/DataRankingManager.h"

// A ranking table per kind, kept in memory only and empty at every start. DB_Ranking holds
// the top 100, DB_MyRanking the ranking around the player; both have these operations.
// Every operation on a kind outside the table does nothing and answers false (or 0).
class RankingTable {
 public:
  static constexpr int kEntries = 100;

  struct _tDB_Ranking {
    bool valid = false;
    int64_t rank = 0;
    int64_t score = 0;
    std::string name;
  };

  // Every entry invalid (their values stay), not loaded, no entries, no own index;
  // `needLoad` is kept.
  void FreeRanking(DataRankingManager::Kind kind);
  // False (nothing changes) for an index outside 0..99.
  bool SetRanking(int i, int64_t rank, int64_t score, const std::string& name, DataRankingManager::Kind kind);
  // False for an index outside 0..99 or a table not loaded; copies the entry whatever its validity.
  bool GetRanking(int i, _tDB_Ranking& out, DataRankingManager::Kind kind) const;
  int64_t GetRankingNr(DataRankingManager::Kind kind) const;
  void SetLoadRanking(bool loaded, DataRankingManager::Kind kind);
  bool IsLoadRanking(DataRankingManager::Kind kind) const;
  void SetNeedLoadRanking(bool need, DataRankingManager::Kind kind);
  bool GetNeedLoadRanking(DataRankingManager::Kind kind) const;
  void SetMyIndex(int index, DataRankingManager::Kind kind);
  bool GetMyIndex(int& out, DataRankingManager::Kind kind) const;

 protected:
  RankingTable() = default;
  ~RankingTable() = default;

  struct Table {
    bool isLoad = false;
    bool needLoad = false;
    int32_t myIndex = -1;
    int64_t count = 0;
    _tDB_Ranking rankings[kEntries];
  };
  const Table* table(DataRankingManager::Kind kind) const;
  Table* table(DataRankingManager::Kind kind);

 private:
  Table m_tables[DataRankingManager::KindMax];
};

class DB_Ranking : public RankingTable {
 public:
  static DB_Ranking* getInstance() {
    static DB_Ranking s_ranking;
    return &s_ranking;
  }

 private:
  DB_Ranking() = default;
};

class DB_MyRanking : public RankingTable {
 public:
  static DB_MyRanking* getInstance() {
    static DB_MyRanking s_ranking;
    return &s_ranking;
  }

  // The score of the player's own entry; false when it is not known.
  bool GetMyScore(int64_t& out, DataRankingManager::Kind kind) const;

 private:
  DB_MyRanking() = default;
};
