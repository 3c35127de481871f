#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The ranking client's transport: six requests, each sent from a request slot that the
// caller owns and must keep unchanged until its reply arrived, and answered into it.
class VantrelNetInterface {
 public:
  // What every slot ends with. `state` and `onDone` belong to the request slots' owner;
  // the reply handler sets `succeeded` and `result` and then calls `onDone`.
  struct _replyTail {
    bool succeeded = false;  // the HTTP client's transport flag of the reply
    int32_t state = 0;       // 0 idle, 1 sent, 2 answered
    int32_t timeout = 10;    // seconds: the HTTP client's connect and read time-outs
    int32_t result = 0;      // 0 before the reply, 1 success, 2 failure, 3 login refused (401)
    std::function<void(bool succeeded)> onDone;
  };
  enum Result : int32_t { ResultNone = 0, ResultSuccess = 1, ResultFailure = 2, ResultRefused = 3 };

  struct _loginInfo : _replyTail {
    std::string uuid;
    std::string password;
    std::string name;
  };
  struct _registerInfo : _replyTail {
    std::string uuid;
    std::string password;
    std::string name;
  };
  struct _rankingInfo : _replyTail {
    std::string kindName;
    std::string uuid;
    std::string password;
    int64_t id = 0;
    bool reverse = false;
  };
  struct _onlyRankInfo : _replyTail {
    std::string kindName;
    std::string uuid;
    std::string password;
    int64_t id = 0;
    bool reverse = false;
  };
  struct _scoreInfo : _replyTail {
    std::string kindName;
    std::string uuid;
    std::string password;
    std::string point;
    int64_t score = 0;
    int64_t id = 0;
    bool reverse = false;
  };

  virtual ~VantrelNetInterface() = default;
  // Each answers true when the request was handed to the HTTP client; then exactly one
  // reply will reach the slot.
  virtual bool Login(_loginInfo& slot) = 0;
  virtual bool Register(_registerInfo& slot) = 0;
  virtual bool Ranking(_rankingInfo& slot) = 0;
  virtual bool MyRanking(_rankingInfo& slot) = 0;
  virtual bool SubmitScore(_scoreInfo& slot) = 0;
  virtual bool OnlyRank(_onlyRankInfo& slot) = 0;
};
