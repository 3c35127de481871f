#pragma once

#include <cerrno>
#include <cstdio>
#include <string>

#include "data/MessagepackUtil.h"
#include "engine/FileUtils.h"

// The file of one save record: loaded from the writable folder, else from the app's older
// data folder; saved to the writable folder only, so the first save after a load from the
// older folder carries its data over.
//
// A file in the writable folder that exists but does not load is moved aside to
// "<name>.damaged" before the first save replaces it, so a bad file is never silently
// overwritten with defaults.
template <class T>
class RecordFile {
 public:
  explicit RecordFile(std::string name) : m_name(std::move(name)) {}

  const std::string& name() const { return m_name; }
  std::string path() const { return engine::FileUtils::shared().getWritablePath() + m_name; }
  static std::string damagedPathFor(const std::string& path) { return path + ".damaged"; }

  // Both attempts write into the record: members converted before a failure keep their
  // values. Without a package name there is no older folder, and no second attempt.
  void load(T& record) {
    const std::string primary = path();
    if (MessagepackUtil<T>().Load(primary.c_str(), record)) return;
    m_damaged = engine::FileUtils::shared().isFileExist(primary);
    const std::string older = engine::FileUtils::shared().getOlderDataPath();
    if (!older.empty()) MessagepackUtil<T>().Load((older + m_name).c_str(), record);
  }

  // False when the damaged file could not be moved aside (nothing is written then, and the
  // next save tries again) or when the write failed.
  bool save(const T& record) {
    const std::string primary = path();
    if (m_damaged) {
      if (std::rename(primary.c_str(), damagedPathFor(primary).c_str()) != 0 && errno != ENOENT) return false;
      m_damaged = false;
    }
    return MessagepackUtil<T>().Save(record, primary.c_str());
  }

 private:
  std::string m_name;
  bool m_damaged = false;
};
