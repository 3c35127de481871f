#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/Singleton.h"
#include "data/RecordFile.h"
#include "ranking/DataRanking.h"

// One entry of the static table of ranking kinds.
struct RankingKindInfo {
  std::string kindName;  // sent as the form field "kvs"
  int32_t id;            // sent as the form field "mode"
  int32_t reservedInfo1;
  int32_t reservedInfo2;
  int32_t sortFlag;  // 1: requests of this kind carry "reverse=1"
  int32_t reservedInfo3;
  int32_t defaultScore;
};

// Owns the live DataRanking of every kind: defaults set and files loaded on construction.
class DataRankingManager : public Singleton<DataRankingManager> {
 public:
  enum Kind : int { KindDummy = 0, KindMax = 1 };

  static const RankingKindInfo m_info[KindMax];

  static bool IsKind(int kind) { return kind >= 0 && kind < KindMax; }

  // The live record of the kind, changed in place by callers; null for a kind outside the table.
  DataRanking* getData(Kind kind);
  // False for a kind outside the table or a failed write.
  bool Save(Kind kind);

  // A kind outside the table answers the entry of kind 0.
  static const RankingKindInfo& GetRankingInfo(Kind kind);
  static bool GetRankingSort(Kind kind);
  static int32_t GetDefaultScore(Kind kind);
  // The kind whose name (byte for byte) and id both match; `kind` is untouched otherwise.
  static bool GetRankingKind(const std::string& kindName, int id, Kind& kind);
  // Nothing in the game produces a ranking score, so there is never anything to submit.
  bool GetSubmitScore(Kind kind, int64_t& score, std::string& point);

 protected:
  DataRankingManager();

 private:
  friend class Singleton<DataRankingManager>;
  static std::string fileName(int kind);

  DataRanking m_data[KindMax];
  std::unique_ptr<RecordFile<DataRanking>> m_files[KindMax];
};
