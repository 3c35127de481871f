/*
 * Turns plain bytes into an enciphered file image and back, and stores the image so that a failed
 * save leaves the previous file in place. Save runs Encode, then writes, syncs, closes and renames
 * a temporary file; Load reads the whole file and passes it to Decode. Both directions share one
 * cipher, keyed in the constructor, and one size limit.
 */
#include "platform/FileInterfaceEngine.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "engine/FileUtils.h"
#include "platform/CBlowFish.h"

namespace {

constexpr size_t kHeaderBytes = 4;
// The largest plain count whose file, padded to whole blocks, stays within the cap.
constexpr unsigned long kMaxPlainBytes = (FileInterfaceEngine::kMaxFileBytes - kHeaderBytes) & ~7ul;

// O_TRUNC empties a temporary file that an interrupted save left behind, so no old bytes can
// follow the new ones.
int openForWriting(const char* path) { return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666); }
long writeBytes(int fd, const void* bytes, size_t count) { return static_cast<long>(::write(fd, bytes, count)); }
int syncFile(int fd) { return ::fsync(fd); }
int closeFile(int fd) { return ::close(fd); }
int renameFile(const char* from, const char* to) { return std::rename(from, to); }

bool writeAll(const FileInterfaceEngine::SystemCalls& calls, int fd, const unsigned char* bytes, size_t count) {
  while (count > 0) {
    const long written = calls.write(fd, bytes, count);
    // A signal arrived before anything was written, so the same bytes are tried again. A result of
    // zero counts as failure below, since retrying it could loop forever.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

// Makes the rename itself durable. Best effort: by now the new file has replaced the old
// one, so a failure here cannot be reported as a failed save.
void syncFolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // "a/b" gives "a", "/b" gives "/" and a bare "b" gives the current folder.
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

const FileInterfaceEngine::SystemCalls& FileInterfaceEngine::posixCalls() {
  static const SystemCalls calls{openForWriting, writeBytes, syncFile, closeFile, renameFile};
  return calls;
}

FileInterfaceEngine::FileInterfaceEngine(const char* keyText)
    : m_cipher(std::make_unique<CBlowFish>()), m_calls(posixCalls()) {
  // The terminating NUL is part of the key.
  if (!keyText) keyText = "";
  m_cipher->Initialize(reinterpret_cast<const unsigned char*>(keyText), static_cast<int>(std::strlen(keyText) + 1));
}

// Defined here because the unique_ptr needs the complete CBlowFish type, which the header only
// declares.
FileInterfaceEngine::~FileInterfaceEngine() = default;

char* FileInterfaceEngine::Load(const char* path, unsigned long& size) {
  if (!path) return nullptr;
  std::vector<uint8_t> file;
  if (!engine::FileUtils::shared().getDataFromFile(path, file, kMaxFileBytes) || file.empty()) return nullptr;
  return Decode(file.data(), file.size(), size);
}

char* FileInterfaceEngine::Decode(const unsigned char* file, size_t length, unsigned long& size) const {
  if (!file || length < kHeaderBytes || length > kMaxFileBytes) return nullptr;
  const size_t body = length - kHeaderBytes;
  const uint32_t plain = uint32_t(file[0]) | uint32_t(file[1]) << 8 | uint32_t(file[2]) << 16 | uint32_t(file[3]) << 24;
  // For 10 plain bytes the file has 20: the header and two blocks. Here body is 16 and plain is
  // 10, so it passes; a count above 16 would claim bytes the body does not hold.
  if (body % 8 != 0 || plain > body) return nullptr;
  char* out = new char[body];
  m_cipher->Decode(file + kHeaderBytes, reinterpret_cast<unsigned char*>(out), static_cast<unsigned int>(body));
  // Set only after every check, so a refused image leaves the caller's value alone. The array
  // still holds the padding after the first `size` bytes.
  size = plain;
  return out;
}

bool FileInterfaceEngine::Encode(const void* data, unsigned long size, std::vector<unsigned char>& file) const {
  // The limit is 65532 rounded down to 65528. One byte more would pad to 65536 and, with the
  // header, exceed what Load accepts.
  if (!data || size > kMaxPlainBytes) return false;
  const unsigned int plain = static_cast<unsigned int>(size);
  file.assign(kHeaderBytes + CBlowFish::GetOutputLength(plain), 0);
  for (size_t i = 0; i < kHeaderBytes; ++i) file[i] = static_cast<unsigned char>(plain >> (8 * i));
  m_cipher->Encode(static_cast<const unsigned char*>(data), file.data() + kHeaderBytes, plain);
  return true;
}

bool FileInterfaceEngine::Save(const void* data, unsigned long size, const char* path) {
  if (!data || !path) return false;
  std::vector<unsigned char> file;
  if (!Encode(data, size, file)) return false;

  const std::string target = path;
  const std::string temporary = temporaryPathFor(target);
  const int fd = m_calls.open(temporary.c_str());
  if (fd < 0) return false;
  // A failed write does not return at once, because the descriptor must still be closed and the
  // temporary file removed.
  bool ok = writeAll(m_calls, fd, file.data(), file.size());
  // The contents must reach the disk before the rename, or a power loss could leave the target
  // name on an incomplete file.
  if (ok && m_sync) ok = m_calls.fsync(fd) == 0;
  // close can report a write-back error of its own.
  ok = m_calls.close(fd) == 0 && ok;
  if (ok) ok = m_calls.rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  if (m_sync) syncFolderOf(target);
  return true;
}
