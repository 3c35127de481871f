#pragma once

#include <cstdint>
#include <string>

#include "data/MessagepackUtil.h"

// The ranking account (file "Quorvel"). The password is user data issued by the server:
// it is stored here and sent to the server, and never logged.
struct DataQuorvel {
  int32_t reservedInt = 0;
  std::string playerName;
  std::string password;
  std::string uuid;  // the device identifier the account is bound to

  KZ_MSGPACK_MEMBERS(reservedInt, playerName, password, uuid)
};
