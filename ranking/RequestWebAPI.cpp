#include "ranking/RequestWebAPI.h"

#include <limits>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "ranking/DB_Player.h"
#include "ranking/DB_Ranking.h"
#include "ranking/VantrelNetHelper.h"

namespace {

VantrelNetHelper* helper() { return VantrelNetHelper::getInstance(); }

// A damaged record can hold any time: the difference saturates instead of overflowing, so a
// time far in the past reads as stale and one far in the future as fresh.
int64_t secondsSince(int64_t then, int64_t now) {
  int64_t elapsed = 0;
  if (__builtin_sub_overflow(now, then, &elapsed))
    elapsed = then < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return elapsed;
}

}  // namespace

void BaseRequestWebAPI::BeginChird() {
  if (childState != ChildNotBegun) return;
  childState = ChildToSend;
  OnBeginChird();
}

bool BaseRequestWebAPI::UpdateChird(float dt) {
  switch (childState) {
    case ChildFinished:
      return true;
    case ChildToSend:
      if (IsSkipped()) {
        code = CodeSkipped;
        childState = ChildFinished;
        return false;
      }
      elapsed = 0;
      childState = ChildWaiting;
      if (!Send()) {
        childState = ChildFinished;
        return false;
      }
      OnSent();
      [[fallthrough]];
    case ChildWaiting: {
      const VantrelNetInterface::_replyTail& slot = Slot();
      const WaitOutcome outcome = WaitForReply(dt, slot.state, slot.result, TimeoutLine(), LogKind());
      if (outcome == ReplyAnswered) AfterReply();
      if (outcome != ReplyPending) childState = ChildFinished;
      return false;
    }
    default:
      return false;
  }
}

LoginWebAPI::LoginWebAPI() { engine::log("constructor LoginWebAPI"); }

void LoginWebAPI::OnBeginChird() { SetStatus("LoginAuth"); }

bool LoginWebAPI::Send() {
  started = helper()->Login();
  return started == VantrelNetHelper::LoginSent;
}

const VantrelNetInterface::_replyTail& LoginWebAPI::Slot() const { return helper()->loginSlot; }

RankingWebAPI::RankingWebAPI(DataRankingManager::Kind kind, bool force) : BaseKindRequestWebAPI(kind, force) {
  engine::log("constructor RankingWebAPI%d force = %d", kind, force ? 1 : 0);
}

bool RankingWebAPI::IsSkipped() const {
  if (force) return false;
  const DataRanking* data = DataRankingManager::getInstance()->getData(kind);
  const DB_Ranking* table = DB_Ranking::getInstance();
  return secondsSince(data->lastRankingTime, engine::wallClockSeconds()) <= kFreshSeconds && table->IsLoadRanking(kind) &&
         !table->GetNeedLoadRanking(kind);
}

bool RankingWebAPI::Send() {
  started = helper()->Ranking(Info().kindName, Info().id, DataRankingManager::GetRankingSort(kind)) ? 1 : 0;
  return started != 0;
}

void RankingWebAPI::OnSent() { SetStatus("Top100RankingRecv", kind + 1); }

const VantrelNetInterface::_replyTail& RankingWebAPI::Slot() const { return helper()->rankingSlot; }

void RankingWebAPI::AfterReply() {
  if (code != VantrelNetInterface::ResultSuccess) return;
  DataRankingManager* manager = DataRankingManager::getInstance();
  manager->getData(kind)->lastRankingTime = engine::wallClockSeconds();
  manager->Save(kind);
}

MyRankingWebAPI::MyRankingWebAPI(DataRankingManager::Kind kind, bool force) : BaseKindRequestWebAPI(kind, force) {
  engine::log("constructor MyRankingWebAPI%d force = %d", kind, force ? 1 : 0);
}

bool MyRankingWebAPI::IsSkipped() const {
  const DB_MyRanking* table = DB_MyRanking::getInstance();
  return !force && table->IsLoadRanking(kind) && !table->GetNeedLoadRanking(kind);
}

bool MyRankingWebAPI::Send() {
  started = helper()->MyRanking(Info().kindName, Info().id, DataRankingManager::GetRankingSort(kind)) ? 1 : 0;
  return started != 0;
}

void MyRankingWebAPI::OnSent() { SetStatus("My100RankingRecv", kind + 1); }

const VantrelNetInterface::_replyTail& MyRankingWebAPI::Slot() const { return helper()->myRankingSlot; }

OnlyRankWebAPI::OnlyRankWebAPI(DataRankingManager::Kind kind, bool force) : BaseKindRequestWebAPI(kind, force) {
  engine::log("constructor OnlyRankWebAPI%d", kind);
}

void OnlyRankWebAPI::OnBeginChird() { SetStatus("OnlyRankRecv", kind + 1); }

bool OnlyRankWebAPI::IsSkipped() const {
  int64_t rank = 0;
  int64_t score = 0;
  return !force && DB_Player::getInstance()->GetPlayerRanking(rank, score, kind);
}

bool OnlyRankWebAPI::Send() {
  started = helper()->OnlyRank(Info().kindName, Info().id, DataRankingManager::GetRankingSort(kind)) ? 1 : 0;
  return started != 0;
}

const VantrelNetInterface::_replyTail& OnlyRankWebAPI::Slot() const { return helper()->onlyRankSlot; }

SubmitScoreWebAPI::SubmitScoreWebAPI(DataRankingManager::Kind kind, bool force)
    : BaseKindRequestWebAPI(kind, force) {
  engine::log("constructor SubmitScoreWebAPI%d force = %d", kind, force ? 1 : 0);
}

bool SubmitScoreWebAPI::IsSkipped() const {
  return !force && DataRankingManager::getInstance()->getData(kind)->needSubmit == 0;
}

bool SubmitScoreWebAPI::Send() {
  int64_t score = 0;
  std::string point;
  if (!DataRankingManager::getInstance()->GetSubmitScore(kind, score, point)) return false;
  started = helper()->SubmitScore(Info().kindName, score, Info().id, point, DataRankingManager::GetRankingSort(kind))
                ? 1
                : 0;
  return started != 0;
}

void SubmitScoreWebAPI::OnSent() { SetStatus("SubmitScore", kind + 1); }

const VantrelNetInterface::_replyTail& SubmitScoreWebAPI::Slot() const { return helper()->scoreSlot; }

void SubmitScoreWebAPI::AfterReply() {
  if (code != VantrelNetInterface::ResultSuccess) return;
  DataRankingManager* manager = DataRankingManager::getInstance();
  manager->getData(kind)->needSubmit = 0;
  manager->Save(kind);
  DB_Ranking::getInstance()->SetNeedLoadRanking(true, kind);
  DB_MyRanking::getInstance()->SetNeedLoadRanking(true, kind);
}
