#include "ranking/RegisterWebAPI.h"

#include "engine/Log.h"
#include "ranking/VantrelNetHelper.h"

RegisterWebAPI::RegisterWebAPI(std::string playerName) : name(std::move(playerName)) {
  engine::log("constructor RegisterWebAPI");
}

void RegisterWebAPI::Begin() {
  if (registerState != RegisterNotBegun) return;
  registerState = RegisterToSend;
  SetStatus("Register");
}

bool RegisterWebAPI::Update(float dt) {
  switch (registerState) {
    case RegisterFinished:
      return true;
    case RegisterToSend:
      elapsed = 0;
      registerState = RegisterWaiting;
      started = VantrelNetHelper::getInstance()->Register(name) ? 1 : 0;
      if (!started) {
        registerState = RegisterFinished;
        return false;
      }
      [[fallthrough]];
    case RegisterWaiting: {
      const VantrelNetInterface::_registerInfo& slot = VantrelNetHelper::getInstance()->registerSlot;
      if (WaitForReply(dt, slot.state, slot.result, "time out RegisterWebAPI", 0) != ReplyPending)
        registerState = RegisterFinished;
      return false;
    }
    default:
      return false;
  }
}
