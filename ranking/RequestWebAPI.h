#pragma once

#include <string>

#include "ranking/BaseWebAPI.h"
#include "ranking/DataRankingManager.h"
#include "ranking/VantrelNetInterface.h"

// The own request of an auto-registering request object, the same steps for every kind of
// request: skip it when its data is fresh (unless forced), else send it through its slot
// of VantrelNetHelper and wait at most `waitLimit` for the reply.
class BaseRequestWebAPI : public BaseAutoRegisterWebAPI {
 public:
  void BeginChird() override;
  bool UpdateChird(float dt) override;

  int32_t childState = 0;

 protected:
  enum ChildState { ChildNotBegun = 0, ChildToSend, ChildWaiting, ChildFinished };

  virtual void OnBeginChird() {}
  virtual bool IsSkipped() const { return false; }
  // Sends the request and sets `started`; answers whether it went out.
  virtual bool Send() = 0;
  virtual void OnSent() {}
  virtual const VantrelNetInterface::_replyTail& Slot() const = 0;
  virtual void AfterReply() {}
  virtual const char* TimeoutLine() const = 0;
  virtual int LogKind() const { return 0; }
};

// The same for the four requests of one ranking kind.
class BaseKindRequestWebAPI : public BaseRequestWebAPI {
 public:
  BaseKindRequestWebAPI(DataRankingManager::Kind kind, bool force) : kind(kind), force(force) {}

  DataRankingManager::Kind kind;
  bool force;

 protected:
  bool IsRunnable() const override { return DataRankingManager::IsKind(kind); }
  int LogKind() const override { return kind; }
  const RankingKindInfo& Info() const { return DataRankingManager::GetRankingInfo(kind); }
};

class LoginWebAPI : public BaseRequestWebAPI {
 public:
  LoginWebAPI();

 protected:
  void OnBeginChird() override;
  bool Send() override;
  const VantrelNetInterface::_replyTail& Slot() const override;
  const char* TimeoutLine() const override { return "time out LoginWebAPI"; }
};

// The top 100; skipped while the loaded table is at most 1800 s old and not flagged for reload.
class RankingWebAPI : public BaseKindRequestWebAPI {
 public:
  static constexpr int64_t kFreshSeconds = 1800;
  RankingWebAPI(DataRankingManager::Kind kind, bool force);

 protected:
  bool IsSkipped() const override;
  bool Send() override;
  void OnSent() override;
  const VantrelNetInterface::_replyTail& Slot() const override;
  void AfterReply() override;
  const char* TimeoutLine() const override { return "time out RankingWebAPI(%d)"; }
};

// The ranking around the player; skipped while a loaded table is not flagged for reload.
class MyRankingWebAPI : public BaseKindRequestWebAPI {
 public:
  MyRankingWebAPI(DataRankingManager::Kind kind, bool force);

 protected:
  bool IsSkipped() const override;
  bool Send() override;
  void OnSent() override;
  const VantrelNetInterface::_replyTail& Slot() const override;
  const char* TimeoutLine() const override { return "time out MyRankingWebAPI(%d)"; }
};

// The player's own rank; skipped while it is known.
class OnlyRankWebAPI : public BaseKindRequestWebAPI {
 public:
  OnlyRankWebAPI(DataRankingManager::Kind kind, bool force);

 protected:
  void OnBeginChird() override;
  bool IsSkipped() const override;
  bool Send() override;
  const VantrelNetInterface::_replyTail& Slot() const override;
  const char* TimeoutLine() const override { return "time out OnlyRankWebAPI(%d)"; }
};

// The player's score; skipped when it was already sent. Since nothing in the game produces
// a score, an unskipped submission ends without sending.
class SubmitScoreWebAPI : public BaseKindRequestWebAPI {
 public:
  SubmitScoreWebAPI(DataRankingManager::Kind kind, bool force);

 protected:
  bool IsSkipped() const override;
  bool Send() override;
  void OnSent() override;
  const VantrelNetInterface::_replyTail& Slot() const override;
  void AfterReply() override;
  const char* TimeoutLine() const override { return "time out SubmitScoreWebAPI(%d)"; }
};
