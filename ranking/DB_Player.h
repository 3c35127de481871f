#pragma once

#include <cstdint>
#include <string>

#include "ranking/DataRankingManager.h"

// Working copy of the player name, and the player's own rank per kind.
class DB_Player {
 public:
  struct onlyRankInfo {
    int64_t rank;
    int64_t score;
    int64_t entries;  // the number of ranked players
    bool valid;       // the own rank is known
    void init();
  };

  static DB_Player* getInstance() {
    static DB_Player s_player;
    return &s_player;
  }

  bool LoadPlayerName();
  void SetPlayerName(const std::string& name) { m_player_name = name; }
  bool GetPlayerName(std::string& out) const;
  bool SavePlayerName();

  // For a kind of the table: stores rank and score, entries only when above 0, and marks
  // the own rank known.
  void SetPlayerRanking(int64_t rank, int64_t score, int64_t entries, DataRankingManager::Kind kind);
  bool GetPlayerRanking(int64_t& rank, int64_t& score, int64_t& entries, DataRankingManager::Kind kind) const;
  bool GetPlayerRanking(int64_t& rank, int64_t& score, DataRankingManager::Kind kind) const;

 private:
  DB_Player();
  DB_Player(const DB_Player&) = delete;
  DB_Player& operator=(const DB_Player&) = delete;

  std::string m_player_name;
  onlyRankInfo m_only_rank[DataRankingManager::KindMax];
};
