#pragma once

#include "app/Singleton.h"
#include "data/RecordFile.h"
#include "ranking/DataQuorvel.h"

// Owns the live ranking account: defaults set and "Quorvel" loaded on construction.
class DataQuorvelManager : public Singleton<DataQuorvelManager> {
 public:
  DataQuorvel* getData() { return &m_data; }
  bool Save() { return m_file.save(m_data); }

 protected:
  DataQuorvelManager() : m_file("Quorvel") { m_file.load(m_data); }

 private:
  friend class Singleton<DataQuorvelManager>;
  DataQuorvel m_data;
  RecordFile<DataQuorvel> m_file;
};
