#pragma once

// Storage of one enciphered file by full path. Implementations never log and never throw.
class FileInterface {
 public:
  virtual ~FileInterface() = default;
  // The plain bytes of the file in a new array (the caller releases it with delete[]) and
  // their count in `size`; null, with `size` untouched, when the file is missing or refused.
  virtual char* Load(const char* path, unsigned long& size) = 0;
  // Replaces the whole file with `size` plain bytes; true only once they are safely stored.
  virtual bool Save(const void* data, unsigned long size, const char* path) = 0;
};
