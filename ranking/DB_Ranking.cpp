/*
 * Stores ranking entries in fixed arrays, one table per kind, with every access going through
 * table(), which turns an unknown kind into null. A refill calls FreeRanking, then SetRanking for
 * each entry, then SetLoadRanking(true); until that last call the entry and own-index getters
 * answer false.
 */
#include "ranking/DB_Ranking.h"

#include <algorithm>

namespace {

bool inTable(int i) { return i >= 0 && i < RankingTable::kEntries; }

}  // namespace

const RankingTable::Table* RankingTable::table(DataRankingManager::Kind kind) const {
  return DataRankingManager::IsKind(kind) ? &m_tables[kind] : nullptr;
}

RankingTable::Table* RankingTable::table(DataRankingManager::Kind kind) {
  return DataRankingManager::IsKind(kind) ? &m_tables[kind] : nullptr;
}

void RankingTable::FreeRanking(DataRankingManager::Kind kind) {
  Table* t = table(kind);
  if (!t) return;
  // Only the flag is cleared, so old names and scores stay readable through GetRanking once the
  // table is loaded again; readers have to check `valid`.
  for (_tDB_Ranking& entry : t->rankings) entry.valid = false;
  t->isLoad = false;
  t->count = 0;
  t->myIndex = -1;
}

bool RankingTable::SetRanking(int i, int64_t rank, int64_t score, const std::string& name,
                              DataRankingManager::Kind kind) {
  Table* t = table(kind);
  if (!t || !inTable(i)) return false;
  t->rankings[i] = _tDB_Ranking{true, rank, score, name};
  // The count is the highest filled index plus one, not the number of valid entries: setting only
  // index 4 gives 5, and setting index 0 afterwards leaves it at 5. It shrinks only through
  // FreeRanking.
  t->count = std::max<int64_t>(t->count, i + 1);
  return true;
}

bool RankingTable::GetRanking(int i, _tDB_Ranking& out, DataRankingManager::Kind kind) const {
  const Table* t = table(kind);
  if (!t || !inTable(i) || !t->isLoad) return false;
  out = t->rankings[i];
  return true;
}

int64_t RankingTable::GetRankingNr(DataRankingManager::Kind kind) const {
  const Table* t = table(kind);
  return t ? t->count : 0;
}

void RankingTable::SetLoadRanking(bool loaded, DataRankingManager::Kind kind) {
  if (Table* t = table(kind)) t->isLoad = loaded;
}

bool RankingTable::IsLoadRanking(DataRankingManager::Kind kind) const {
  const Table* t = table(kind);
  return t && t->isLoad;
}

void RankingTable::SetNeedLoadRanking(bool need, DataRankingManager::Kind kind) {
  if (Table* t = table(kind)) t->needLoad = need;
}

bool RankingTable::GetNeedLoadRanking(DataRankingManager::Kind kind) const {
  const Table* t = table(kind);
  return t && t->needLoad;
}

void RankingTable::SetMyIndex(int index, DataRankingManager::Kind kind) {
  if (Table* t = table(kind)) t->myIndex = index;
}

bool RankingTable::GetMyIndex(int& out, DataRankingManager::Kind kind) const {
  const Table* t = table(kind);
  // SetMyIndex stores its argument unchecked, so the range test belongs here; it also rejects -1,
  // the value for no own index.
  if (!t || !inTable(t->myIndex) || !t->isLoad) return false;
  out = t->myIndex;
  return true;
}

bool DB_MyRanking::GetMyScore(int64_t& out, DataRankingManager::Kind kind) const {
  const Table* t = table(kind);
  if (!t || !inTable(t->myIndex) || !t->isLoad || !t->rankings[t->myIndex].valid) return false;
  out = t->rankings[t->myIndex].score;
  return true;
}
