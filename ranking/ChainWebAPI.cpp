/*
 * Runs ranking requests one after another as state machines that move on with each frame's Update
 * call. Begin only arms a chain; the next Update begins a child, hands it the same dt, and copies
 * its outcome once it answers true. The two-step chains hold both children as members and share
 * UpdateTwoSteps, while the per-kind chains allocate a child for the current kind and delete it
 * before moving to the next. The outcome is final only when the chain itself answers true, since
 * each finished child overwrites it.
 */
#include "ranking/ChainWebAPI.h"

#include <utility>

namespace {

constexpr int32_t kChainNotBegun = 0;
constexpr int32_t kChainStart = 1;

}  // namespace

// Acts only in the initial state, so a repeated call neither restarts a running chain nor revives
// a finished one.
void BaseChainWebAPI::Begin() {
  if (chainState == kChainNotBegun) chainState = kChainStart;
}

bool BaseChainWebAPI::UpdateTwoSteps(BaseWebAPI& first, BaseWebAPI& second, float dt,
                                     bool (*goOn)(int32_t started, int32_t code)) {
  // Start must equal the value that Begin stores. Before Begin the state is 0, which lands in the
  // default branch and touches no child.
  enum { Start = 1, First, StartSecond, Second, Finished };
  switch (chainState) {
    case Start:
      first.Begin();
      chainState = First;
      [[fallthrough]];
    case First:
      if (first.Update(dt)) {
        TakeOutcome(first);
        // Only the state changes here, as this frame's dt already went to the first child. If that
        // child answers true in update 5, the second begins in update 6; if the second answers
        // true in update 9, the chain does so in update 10.
        chainState = goOn(started, code) ? StartSecond : Finished;
      }
      return false;
    case StartSecond:
      second.Begin();
      chainState = Second;
      [[fallthrough]];
    case Second:
      if (second.Update(dt)) {
        TakeOutcome(second);
        chainState = Finished;
      }
      return false;
    case Finished:
      return true;
    default:
      return false;
  }
}

// States of the two "every kind" chains: 1 start the kind's child, 2 run it, 3 next kind, 4 finished.
template <class Child, class Chain>
static bool updateEveryKind(Chain& chain, Child*& current, float dt) {
  switch (chain.chainState) {
    case 1:
      // The child lives from here to state 3; a chain destroyed in between frees it in its
      // destructor.
      current = new Child(static_cast<DataRankingManager::Kind>(chain.kindIndex), chain.force);
      current->Begin();
      chain.chainState = 2;
      [[fallthrough]];
    case 2:
      if (current->Update(dt)) {
        chain.started = current->started;
        chain.code = current->code;
        chain.chainState = 3;
      }
      return false;
    case 3:
      delete current;
      current = nullptr;
      // The index is raised before the test: with KindMax at 1, index 0 becomes 1 and the state
      // goes to 4.
      chain.chainState = ++chain.kindIndex < DataRankingManager::KindMax ? 1 : 4;
      return false;
    case 4:
      return true;
    default:
      return false;
  }
}

AllNeedRankingWebAPI::~AllNeedRankingWebAPI() { delete current; }

bool AllNeedRankingWebAPI::Update(float dt) { return updateEveryKind<RankingWebAPI>(*this, current, dt); }

AllNeedScoreMyRankingWebAPI::~AllNeedScoreMyRankingWebAPI() { delete current; }

bool AllNeedScoreMyRankingWebAPI::Update(float dt) {
  return updateEveryKind<NeedScoreMyRankingWebAPI>(*this, current, dt);
}

AllNeedScoreWebAPI::AllNeedScoreWebAPI(bool force) : force(force) {
  for (int kind = 0; kind < DataRankingManager::KindMax; ++kind)
    kinds.push_back(static_cast<DataRankingManager::Kind>(kind));
}

AllNeedScoreWebAPI::AllNeedScoreWebAPI(std::vector<DataRankingManager::Kind> kindList, bool force)
    : force(force), kinds(std::move(kindList)) {}

AllNeedScoreWebAPI::~AllNeedScoreWebAPI() { deleteChildren(); }

void AllNeedScoreWebAPI::deleteChildren() {
  delete submitApi;
  submitApi = nullptr;
  delete onlyRankApi;
  onlyRankApi = nullptr;
}

bool AllNeedScoreWebAPI::Update(float dt) {
  enum { Start = 1, Submitting, StartOwnRank, OwnRank, Next, Finished };
  switch (chainState) {
    case Start:
      // Tested before kinds is indexed, because an empty list arrives here with index 0 and size
      // 0.
      if (kindIndex >= static_cast<int32_t>(kinds.size())) {
        chainState = Finished;
        return false;
      }
      submitApi = new SubmitScoreWebAPI(kinds[kindIndex], force);
      submitApi->Begin();
      chainState = Submitting;
      [[fallthrough]];
    case Submitting:
      if (submitApi->Update(dt)) {
        TakeOutcome(*submitApi);
        // Only a skipped submission leads to the own-rank request. A failed one goes on to the
        // next kind just as a successful one does, so one failure does not stop the chain.
        if (started != 0 && code == VantrelNetInterface::ResultSuccess)
          chainState = Next;
        else if (code == CodeSkipped)
          chainState = StartOwnRank;
        else
          chainState = Next;
      }
      return false;
    case StartOwnRank:
      onlyRankApi = new OnlyRankWebAPI(kinds[kindIndex], force);
      onlyRankApi->Begin();
      chainState = OwnRank;
      [[fallthrough]];
    case OwnRank:
      if (onlyRankApi->Update(dt)) {
        TakeOutcome(*onlyRankApi);
        chainState = Next;
      }
      return false;
    case Next:
      // Clearing both pointers matters: the next kind may create only submitApi, and the
      // destructor deletes both.
      deleteChildren();
      chainState = ++kindIndex < static_cast<int32_t>(kinds.size()) ? Start : Finished;
      return false;
    case Finished:
      return true;
    default:
      return false;
  }
}

NeedScoreMyRankingWebAPI::NeedScoreMyRankingWebAPI(DataRankingManager::Kind kind, bool force)
    : kind(kind), force(force), submitApi(kind, force), myRankingApi(kind, force) {}

bool NeedScoreMyRankingWebAPI::Update(float dt) {
  // The ranking around the player also when there was no score to submit.
  return UpdateTwoSteps(submitApi, myRankingApi, dt, [](int32_t started, int32_t code) {
    // Any other outcome ends the chain with the submission's values left in started and code.
    return (started != 0 && code == VantrelNetInterface::ResultSuccess) || code == CodeSkipped;
  });
}

RegisterSetWebAPI::RegisterSetWebAPI(std::string name) : allNeedScoreApi(true), registerApi(std::move(name)) {}

bool RegisterSetWebAPI::Update(float dt) {
  return UpdateTwoSteps(registerApi, allNeedScoreApi, dt, [](int32_t started, int32_t code) {
    return code == VantrelNetInterface::ResultSuccess && started != 0;
  });
}
