#include "ranking/VantrelNetHelper.h"

#include "engine/Log.h"
#include "ranking/DB_Login.h"
#include "ranking/DB_Player.h"
#include "ranking/VantrelNetDispatcher.h"

namespace {

constexpr int32_t kSlotIdle = 0;
constexpr int32_t kSlotSent = 1;
constexpr int32_t kSlotAnswered = 2;
constexpr int32_t kSlotTimeout = 10;

void prepare(VantrelNetInterface::_replyTail& slot) {
  slot.succeeded = false;
  slot.result = VantrelNetInterface::ResultNone;
  slot.state = kSlotIdle;
  slot.timeout = kSlotTimeout;
}

// An empty account value leaves the slot's text as it was.
template <class Slot>
void fillAccount(Slot& slot) {
  DB_Login::getInstance()->GetUUID(slot.uuid);
  DB_Login::getInstance()->GetPassword(slot.password);
}

// The log lines of one ranking query: "WEB API : <label>(<id>) : <what>".
void logQuery(const char* label, int64_t id, const char* what) {
  engine::log("WEB API : %s(%ld) : %s", label, static_cast<long>(id), what);
}

// Hands a prepared ranking slot to the dispatcher and logs the outcome.
template <class Slot>
bool sendQuery(Slot& slot, const char* label, bool (VantrelNetDispatcher::*send)(Slot&)) {
  const int64_t id = slot.id;
  slot.onDone = [&slot, label, id](bool succeeded) {
    logQuery(label, id, succeeded ? "SUCCESS" : "FAIL");
    slot.state = kSlotAnswered;
  };
  if ((VantrelNetDispatcher::getInstance()->*send)(slot)) {
    slot.state = kSlotSent;
    logQuery(label, id, "CONNECT START");
    return true;
  }
  logQuery(label, id, "FAIL : NO CONNECT");
  return false;
}

// The top-100, around-the-player and own-rank queries: refused while the slot is busy
// or without the whole account.
template <class Slot>
bool query(Slot& slot, const char* label, const std::string& kindName, int64_t id, bool reverse,
           bool (VantrelNetDispatcher::*send)(Slot&)) {
  if (slot.state == kSlotSent) return false;
  prepare(slot);
  slot.kindName = kindName;
  fillAccount(slot);
  slot.id = id;
  slot.reverse = reverse;
  if (slot.uuid.empty() || slot.password.empty()) return false;
  return sendQuery(slot, label, send);
}

}  // namespace

int VantrelNetHelper::Login() {
  VantrelNetInterface::_loginInfo& slot = loginSlot;
  if (slot.state == kSlotSent) return LoginRefused;
  prepare(slot);
  fillAccount(slot);
  if (slot.password.empty() || slot.uuid.empty()) {
    std::string name;
    return DB_Player::getInstance()->GetPlayerName(name) ? LoginNameOnly : LoginNoAccount;
  }
  slot.onDone = [&slot](bool succeeded) {
    if (succeeded) {
      engine::log("WEB API : LOGIN : SUCCESS");
      DB_Player::getInstance()->SetPlayerName(slot.name);
      DB_Player::getInstance()->SavePlayerName();
    } else {
      engine::log("WEB API : LOGIN : FAIL");
    }
    slot.state = kSlotAnswered;
  };
  if (!VantrelNetDispatcher::getInstance()->Login(slot)) return LoginRefused;
  slot.state = kSlotSent;
  return LoginSent;
}

bool VantrelNetHelper::Register(const std::string& name) {
  VantrelNetInterface::_registerInfo& slot = registerSlot;
  if (slot.state == kSlotSent) return false;
  prepare(slot);
  if (!name.empty()) {
    slot.name = name;
    DB_Login::getInstance()->GetUUID(slot.uuid);
  }
  // Without a device identifier the server would bind the new password to nothing.
  if (name.empty() || slot.uuid.empty()) return false;
  slot.onDone = [&slot](bool succeeded) {
    DB_Player* player = DB_Player::getInstance();
    if (succeeded) {
      engine::log("WEB API : REGISTER : SUCCESS");
      DB_Login* login = DB_Login::getInstance();
      login->SetPassword(slot.password);
      login->SavePassword();
      login->SaveUUID();
      player->SetPlayerName(slot.name);
      player->SavePlayerName();
    } else {
      // The name is kept, so the next request object registers again by itself.
      player->SetPlayerName(slot.name);
      player->SavePlayerName();
      engine::log("WEB API : REGISTER : FAIL");
    }
    slot.state = kSlotAnswered;
  };
  if (VantrelNetDispatcher::getInstance()->Register(slot)) {
    slot.state = kSlotSent;
    engine::log("WEB API : REGISTER : CONNECT START");
    return true;
  }
  engine::log("WEB API : REGISTER : FAIL : NO CONNECT");
  return false;
}

bool VantrelNetHelper::Ranking(std::string kindName, int64_t id, bool reverse) {
  return query(rankingSlot, "RANKING", kindName, id, reverse, &VantrelNetDispatcher::Ranking);
}

bool VantrelNetHelper::MyRanking(std::string kindName, int64_t id, bool reverse) {
  return query(myRankingSlot, "MY RANKING", kindName, id, reverse, &VantrelNetDispatcher::MyRanking);
}

bool VantrelNetHelper::SubmitScore(std::string kindName, int64_t score, int64_t id, std::string& point,
                                   bool reverse) {
  VantrelNetInterface::_scoreInfo& slot = scoreSlot;
  if (slot.state == kSlotSent) return false;
  prepare(slot);
  slot.kindName = kindName;
  fillAccount(slot);
  slot.score = score;
  slot.id = id;
  slot.point = point;
  slot.reverse = reverse;
  if (slot.uuid.empty() || slot.password.empty() || slot.point.empty()) return false;
  return sendQuery(slot, "SUBMIT SCORE", &VantrelNetDispatcher::SubmitScore);
}

bool VantrelNetHelper::OnlyRank(std::string kindName, int64_t id, bool reverse) {
  return query(onlyRankSlot, "ONLY RANK", kindName, id, reverse, &VantrelNetDispatcher::OnlyRank);
}
