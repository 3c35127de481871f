#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/BuildSettings.h"
#include "platform/FileInterface.h"

class CBlowFish;

// The save-file layer: a 4-byte little-endian count of plain bytes, then those bytes padded
// with zeros to whole 8-byte blocks and enciphered with Blowfish (ECB) under the save-file
// key, used with its terminating NUL. The key schedule is built once, when the layer is made,
// and the key text is not kept. Reads go through the engine's file utilities; a save
// writes a temporary file beside the target and renames it over the target, so the
// previous file stays whole until the new one is complete on disk.
class FileInterfaceEngine : public FileInterface {
 public:
  // No save file is longer: a record of the game is a few kilobytes at most, and a longer
  // file is damaged. Bounds the memory a load can take, whatever the file holds.
  static constexpr size_t kMaxFileBytes = 64 * 1024;

  // The steps of a save that touch the disk. Tests swap in steps that fail for real (an
  // error code and nothing done) to show that the previous file survives each of them.
  struct SystemCalls {
    int (*open)(const char* path);  // create or truncate for writing; a descriptor or -1
    long (*write)(int fd, const void* bytes, size_t count);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
  };
  static const SystemCalls& posixCalls();

  // The key text of the build by default; tests pass their own.
  explicit FileInterfaceEngine(const char* keyText = BuildSettings::kSaveFileKey);
  ~FileInterfaceEngine() override;

  char* Load(const char* path, unsigned long& size) override;
  bool Save(const void* data, unsigned long size, const char* path) override;

  // The plain bytes of a whole file image (as Load), or null when the image is refused.
  char* Decode(const unsigned char* file, size_t length, unsigned long& size) const;
  // The whole file image for `size` plain bytes; false when it would be longer than
  // kMaxFileBytes (a save never writes a file that no load would read).
  bool Encode(const void* data, unsigned long size, std::vector<unsigned char>& file) const;

  // Where a save writes before it renames: beside the target, so the rename stays in one folder.
  static std::string temporaryPathFor(const std::string& path) { return path + ".tmp"; }

  // fsync of the file and its folder; only a benchmark turns it off.
  void setSyncToDisk(bool sync) { m_sync = sync; }
  void setSystemCalls(const SystemCalls& calls) { m_calls = calls; }

 private:
  std::unique_ptr<CBlowFish> m_cipher;
  bool m_sync = true;
  SystemCalls m_calls;
};
