#pragma once

#include <string>

#include "ranking/BaseWebAPI.h"

// Registers the player under `name`; the server's password arrives in the reply.
class RegisterWebAPI : public BaseWebAPI {
 public:
  explicit RegisterWebAPI(std::string name);
  void Begin() override;
  bool Update(float dt) override;

  int32_t registerState = 0;
  std::string name;

 private:
  enum State { RegisterNotBegun = 0, RegisterToSend, RegisterWaiting, RegisterFinished };
};
