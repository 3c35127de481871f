/*
 * Holds the player name and own ranks between the server replies and their readers. The name is
 * copied from the account record on construction and goes back only through SavePlayerName. The
 * ranks are never written to a file here, so each one is unknown until SetPlayerRanking is called
 * for its kind.
 */
#include "ranking/DB_Player.h"

#include "ranking/DataQuorvelManager.h"

void DB_Player::onlyRankInfo::init() {
  rank = -1;
  score = DataRankingManager::GetDefaultScore(DataRankingManager::KindDummy);
  entries = -1;
  valid = false;
}

DB_Player::DB_Player() {
  DataRankingManager::getInstance();  // the ranking records are made with the player's
  for (onlyRankInfo& info : m_only_rank) info.init();
  LoadPlayerName();
}

bool DB_Player::LoadPlayerName() {
  m_player_name = DataQuorvelManager::getInstance()->getData()->playerName;
  return true;
}

bool DB_Player::GetPlayerName(std::string& out) const {
  if (m_player_name.empty()) return false;
  out = m_player_name;
  return true;
}

bool DB_Player::SavePlayerName() {
  DataQuorvelManager* manager = DataQuorvelManager::getInstance();
  manager->getData()->playerName = m_player_name;
  manager->Save();
  return true;
}

void DB_Player::SetPlayerRanking(int64_t rank, int64_t score, int64_t entries, DataRankingManager::Kind kind) {
  if (!DataRankingManager::IsKind(kind)) return;
  onlyRankInfo& info = m_only_rank[kind];
  info.rank = rank;
  info.score = score;
  // A reply without a player count keeps the earlier one: rank 5 of 500 followed by rank 4 with
  // entries 0 reads as rank 4 of 500. If no count ever came, readers get -1 although the call
  // answers true.
  if (entries > 0) info.entries = entries;
  info.valid = true;
}

bool DB_Player::GetPlayerRanking(int64_t& rank, int64_t& score, int64_t& entries,
                                 DataRankingManager::Kind kind) const {
  if (!DataRankingManager::IsKind(kind) || !m_only_rank[kind].valid) return false;
  rank = m_only_rank[kind].rank;
  score = m_only_rank[kind].score;
  entries = m_only_rank[kind].entries;
  return true;
}

bool DB_Player::GetPlayerRanking(int64_t& rank, int64_t& score, DataRankingManager::Kind kind) const {
  int64_t entries = 0;
  return GetPlayerRanking(rank, score, entries, kind);
}
