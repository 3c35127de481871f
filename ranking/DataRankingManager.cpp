/*
 * Combines the constant table of kinds with one saved record per kind. The static lookups read
 * only the table, while getData and Save work on the live records that the constructor loads.
 */
#include "ranking/DataRankingManager.h"

#include <cstdio>

#include "engine/Clock.h"

// The position in this table is the Kind value, so entries must follow the order of the enum.
const RankingKindInfo DataRankingManager::m_info[KindMax] = {
    {"Dummy", 0, 473543, 0, 1, 0, 0},
};

DataRankingManager::DataRankingManager() {
  for (int kind = 0; kind < KindMax; ++kind) {
    // Defaults have to be in place before load() is handed the record, or they would overwrite
    // what it read.
    m_data[kind].lastRankingTime = engine::wallClockSeconds();
    m_data[kind].reservedScore = m_info[kind].defaultScore;
    m_files[kind].reset(new RecordFile<DataRanking>(fileName(kind)));
    m_files[kind]->load(m_data[kind]);
  }
}

std::string DataRankingManager::fileName(int kind) {
  char name[1024];
  std::snprintf(name, sizeof(name), "RankingData_%d", kind);
  return name;
}

DataRanking* DataRankingManager::getData(Kind kind) { return IsKind(kind) ? &m_data[kind] : nullptr; }

bool DataRankingManager::Save(Kind kind) { return IsKind(kind) && m_files[kind]->save(m_data[kind]); }

const RankingKindInfo& DataRankingManager::GetRankingInfo(Kind kind) { return m_info[IsKind(kind) ? kind : 0]; }

bool DataRankingManager::GetRankingSort(Kind kind) { return GetRankingInfo(kind).sortFlag == 1; }

int32_t DataRankingManager::GetDefaultScore(Kind kind) { return GetRankingInfo(kind).defaultScore; }

bool DataRankingManager::GetRankingKind(const std::string& kindName, int id, Kind& kind) {
  for (int k = 0; k < KindMax; ++k) {
    // Both parts must match: "Dummy" with id 0 gives kind 0, while "Dummy" with id 1 is not found.
    if (m_info[k].kindName == kindName && m_info[k].id == id) {
      kind = static_cast<Kind>(k);
      return true;
    }
  }
  return false;
}

bool DataRankingManager::GetSubmitScore(Kind, int64_t&, std::string&) { return false; }
