#pragma once

#include <string>
#include <vector>

#include "ranking/BaseWebAPI.h"
#include "ranking/DataRankingManager.h"
#include "ranking/RegisterWebAPI.h"
#include "ranking/RequestWebAPI.h"

// Request objects that run others one after another. A chain's `started` and `code` are
// those of the child that ran last. A step that begins a child goes on with the next state
// in the same update; a child's end is acted on in the next update.
class BaseChainWebAPI : public BaseWebAPI {
 public:
  void Begin() override;

  int32_t chainState = 0;

 protected:
  void TakeOutcome(const BaseWebAPI& child) {
    started = child.started;
    code = child.code;
  }
  // A chain of two: 1 begin `first`, 2 run it, then 3 begin `second` when `goOn` holds for
  // the first one's outcome (else finish), 4 run it, 5 finished.
  bool UpdateTwoSteps(BaseWebAPI& first, BaseWebAPI& second, float dt, bool (*goOn)(int32_t started, int32_t code));
};

// The top 100 of every kind.
class AllNeedRankingWebAPI : public BaseChainWebAPI {
 public:
  explicit AllNeedRankingWebAPI(bool force) : force(force) {}
  ~AllNeedRankingWebAPI() override;
  bool Update(float dt) override;

  int32_t kindIndex = 0;
  bool force;
  RankingWebAPI* current = nullptr;
};

class NeedScoreMyRankingWebAPI;

// Score, then the ranking around the player, for every kind.
class AllNeedScoreMyRankingWebAPI : public BaseChainWebAPI {
 public:
  explicit AllNeedScoreMyRankingWebAPI(bool force) : force(force) {}
  ~AllNeedScoreMyRankingWebAPI() override;
  bool Update(float dt) override;

  int32_t kindIndex = 0;
  bool force;
  NeedScoreMyRankingWebAPI* current = nullptr;
};

// For each listed kind the score; when there was nothing to submit, the own rank. An empty
// list, or a kind outside the table, ends with started = code = 0.
class AllNeedScoreWebAPI : public BaseChainWebAPI {
 public:
  explicit AllNeedScoreWebAPI(bool force);
  AllNeedScoreWebAPI(std::vector<DataRankingManager::Kind> kinds, bool force);
  ~AllNeedScoreWebAPI() override;
  bool Update(float dt) override;

  int32_t kindIndex = 0;
  bool force;
  std::vector<DataRankingManager::Kind> kinds;
  SubmitScoreWebAPI* submitApi = nullptr;
  OnlyRankWebAPI* onlyRankApi = nullptr;

 private:
  void deleteChildren();
};

// The score of one kind, then (when it was sent or not needed) the ranking around the player.
class NeedScoreMyRankingWebAPI : public BaseChainWebAPI {
 public:
  NeedScoreMyRankingWebAPI(DataRankingManager::Kind kind, bool force);
  bool Update(float dt) override;

  DataRankingManager::Kind kind;
  bool force;
  SubmitScoreWebAPI submitApi;
  MyRankingWebAPI myRankingApi;
};

// Registers under `name`, then submits everything (forced).
class RegisterSetWebAPI : public BaseChainWebAPI {
 public:
  explicit RegisterSetWebAPI(std::string name);
  bool Update(float dt) override;

  AllNeedScoreWebAPI allNeedScoreApi;
  RegisterWebAPI registerApi;
};
