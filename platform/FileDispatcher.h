#pragma once

#include "platform/FileInterface.h"

// Forwards every file operation to the one registered FileInterface; without one, Load
// answers null and Save false.
class FileDispatcher {
 public:
  static FileDispatcher* getInstance();

  virtual ~FileDispatcher();
  virtual char* Load(const char* path, unsigned long& size);
  virtual bool Save(const void* data, unsigned long size, const char* path);

  // Takes ownership; an earlier implementation is left alone (the launch registers one).
  void SetInterface(FileInterface* impl) { m_interface = impl; }
  // Takes ownership of `impl` and hands the earlier implementation back to the caller, for a
  // host that wraps the layer the launch registered.
  FileInterface* ReplaceInterface(FileInterface* impl) {
    FileInterface* earlier = m_interface;
    m_interface = impl;
    return earlier;
  }

 private:
  FileDispatcher() = default;
  FileDispatcher(const FileDispatcher&) = delete;
  FileDispatcher& operator=(const FileDispatcher&) = delete;

  FileInterface* m_interface = nullptr;
};
