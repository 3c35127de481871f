/*
 * Supplies the status text, the timed wait for a reply and the automatic registration that web
 * requests share. Begin chooses whether a registration has to run before the request itself, and
 * Update then moves the chosen steps on, frame by frame, until it returns true. The registration's
 * outcome passes through started and code, which are cleared before the request begins.
 */
#include "ranking/BaseWebAPI.h"

#include <cstdio>

#include "engine/Log.h"
#include "ranking/DB_Login.h"
#include "ranking/DB_Player.h"
#include "ranking/DictQuorvel.h"
#include "ranking/RegisterWebAPI.h"
#include "ranking/VantrelNetHelper.h"

std::string BaseWebAPI::m_status_str = "待機中";

namespace {

constexpr int32_t kSlotAnswered = 2;

}  // namespace

void BaseWebAPI::SetStatus(const char* key) { m_status_str = DictQuorvel::getInstance()->Find(key); }

void BaseWebAPI::SetStatus(const char* key, int number) {
  const std::string format = DictQuorvel::getInstance()->Find(key);
  // Longer texts are cut to 255 bytes.
  char text[256];
  // The formats are the dictionary's own texts, never outside input.
  std::snprintf(text, sizeof(text), format.c_str(), number);
  m_status_str = text;
}

BaseWebAPI::WaitOutcome BaseWebAPI::WaitForReply(float dt, int32_t slotState, int32_t slotResult,
                                                 const char* timeoutLine, int kind) {
  elapsed += dt;
  // Checked before the slot, so a reply arriving in the frame that passes the limit still counts
  // as timed out.
  if (elapsed > waitLimit) {
    engine::log(timeoutLine, kind);
    return ReplyTimedOut;
  }
  if (slotState != kSlotAnswered) return ReplyPending;
  code = slotResult;
  return ReplyAnswered;
}

// Matters when the request is dropped during registration; afterwards the pointer is null.
BaseAutoRegisterWebAPI::~BaseAutoRegisterWebAPI() { delete autoRegister; }

void BaseAutoRegisterWebAPI::Begin() {
  if (autoState != AutoNotBegun) return;
  if (!IsRunnable()) {
    autoState = AutoFinished;
    return;
  }
  std::string name;
  std::string password;
  const bool hasName = DB_Player::getInstance()->GetPlayerName(name);
  const bool hasPassword = DB_Login::getInstance()->GetPassword(password);
  if (hasName && !hasPassword) {
    autoRegister = new RegisterWebAPI(name);
    autoState = AutoRegisterToStart;
  } else {
    autoState = AutoChildToStart;
  }
}

bool BaseAutoRegisterWebAPI::Update(float dt) {
  switch (autoState) {
    case AutoNotBegun:
      return false;
    case AutoFinished:
      return true;
    case AutoRegisterToStart:
      autoState = AutoRegistering;
      autoRegister->Begin();
      [[fallthrough]];
    case AutoRegistering:
      if (autoRegister->Update(dt)) {
        // Copied before the delete; if registration fails, these values stay as the final result.
        started = autoRegister->started;
        code = autoRegister->code;
        delete autoRegister;
        autoRegister = nullptr;
        autoState = started != 0 && code == 1 ? AutoChildToStart : AutoFinished;
      }
      return false;
    case AutoChildToStart:
      started = 0;
      code = 0;
      autoState = AutoChildRunning;
      BeginChird();
      [[fallthrough]];
    case AutoChildRunning:
      // The end is reported by the next call, through AutoFinished.
      if (UpdateChird(dt)) autoState = AutoFinished;
      return false;
    default:
      return false;
  }
}
