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
// overwritten with defaults. Earlier damaged copies move on to "<name>.damaged.1" and
// "<name>.damaged.2" (the oldest is dropped): an older one may hold more progress.
template <class T>
class RecordFile {
 public:
  static constexpr int kDamagedCopies = 3;

  explicit RecordFile(std::string name) : m_name(std::move(name)) {}

  const std::string& name() const { return m_name; }
  std::string path() const { return engine::FileUtils::shared().getWritablePath() + m_name; }
  // The damaged copy of that age: 0 the newest, up to kDamagedCopies - 1.
  static std::string damagedPathFor(const std::string& path, int age = 0) {
    return path + ".damaged" + (age > 0 ? "." + std::to_string(age) : std::string());
  }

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
      if (!moveDamagedAside(primary)) return false;
      m_damaged = false;
    }
    return MessagepackUtil<T>().Save(record, primary.c_str());
  }

 private:
  static bool renameIfThere(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 || errno == ENOENT;
  }

  // The copies up to the first free age move one age on (with none free the oldest is
  // replaced), then the file takes age 0. A failed step loses nothing: the next save tries
  // again and finds the free age where this one left it.
  static bool moveDamagedAside(const std::string& primary) {
    int free = 0;
    while (free < kDamagedCopies - 1 && engine::FileUtils::shared().isFileExist(damagedPathFor(primary, free))) ++free;
    for (int age = free; age > 0; --age)
      if (!renameIfThere(damagedPathFor(primary, age - 1), damagedPathFor(primary, age))) return false;
    return renameIfThere(primary, damagedPathFor(primary));
  }

  std::string m_name;
  bool m_damaged = false;
};
