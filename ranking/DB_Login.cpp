/*
 * Keeps the credentials in memory apart from the saved account record. The constructor copies them
 * in, the setters change only this copy, and a Save call writes it back to the record and its
 * file. A Load call discards changes not yet saved.
 */
#include "ranking/DB_Login.h"

#include "engine/Log.h"
#include "platform/NativeControllerJni.h"
#include "ranking/DataQuorvelManager.h"

DB_Login::DB_Login() {
  LoadPassword();
  LoadUUID();
}

bool DB_Login::LoadPassword() {
  m_password = DataQuorvelManager::getInstance()->getData()->password;
  return true;
}

bool DB_Login::LoadUUID() {
  m_uuid = DataQuorvelManager::getInstance()->getData()->uuid;
  // An empty stored identifier counts as absent, so the platform is asked on each load until one
  // has been saved.
  if (m_uuid.empty()) {
    // Not saved here: the identifier reaches the file only with a successful registration.
    m_uuid = NativeControllerJni::quorvelUUID();
    engine::log("uuid = %s", m_uuid.c_str());
  }
  return true;
}

bool DB_Login::GetPassword(std::string& out) const {
  if (m_password.empty()) return false;
  out = m_password;
  return true;
}

bool DB_Login::GetUUID(std::string& out) const {
  if (m_uuid.empty()) return false;
  out = m_uuid;
  return true;
}

bool DB_Login::SavePassword() {
  DataQuorvelManager* manager = DataQuorvelManager::getInstance();
  manager->getData()->password = m_password;
  manager->Save();
  return true;
}

bool DB_Login::SaveUUID() {
  DataQuorvelManager* manager = DataQuorvelManager::getInstance();
  manager->getData()->uuid = m_uuid;
  manager->Save();
  return true;
}
