#pragma once

#include <string>

// Working copy of the ranking account's password and device identifier.
class DB_Login {
 public:
  static DB_Login* getInstance() {
    static DB_Login s_login;
    return &s_login;
  }

  bool LoadPassword();
  bool LoadUUID();

  // Copy a non-empty member into `out`; false (out untouched) when it is empty.
  bool GetPassword(std::string& out) const;
  bool GetUUID(std::string& out) const;

  void SetPassword(std::string& password) { m_password = password; }
  void SetUUID(std::string& uuid) { m_uuid = uuid; }

  // Copy the working copy into the account record and save it; true whatever the save gave.
  bool SavePassword();
  bool SaveUUID();

 private:
  DB_Login();
  DB_Login(const DB_Login&) = delete;
  DB_Login& operator=(const DB_Login&) = delete;

  std::string m_password;
  std::string m_uuid;
};
