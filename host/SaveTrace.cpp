/*
 * Wraps the current file layer in one that passes loads and saves on and prints a line after each
 * successful save. The wrapper owns the layer it wraps and reads the frame through the caller's
 * pointer, which must outlive it.
 */
#include "host/SaveTrace.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/FileDispatcher.h"

namespace host {
namespace {

// The file layer in place before, with its completed saves printed.
class TracingFileLayer : public FileInterface {
 public:
  TracingFileLayer(FileInterface* inner, const long long* frame) : m_inner(inner), m_frame(frame) {}

  char* Load(const char* path, unsigned long& size) override { return m_inner ? m_inner->Load(path, size) : nullptr; }

  bool Save(const void* data, unsigned long size, const char* path) override {
    // With no inner layer a save reports failure and prints nothing.
    const bool saved = m_inner && m_inner->Save(data, size, path);
    if (saved) {
      const std::string name(path);
      std::printf("[frame %lld] host: saved %s\n", *m_frame, name.substr(name.find_last_of('/') + 1).c_str());
    }
    return saved;
  }

 private:
  std::unique_ptr<FileInterface> m_inner;
  const long long* m_frame;
};

}  // namespace

void traceSaves(const long long* currentFrame) {
  FileDispatcher* files = FileDispatcher::getInstance();
  // The old layer is taken out first, without being deleted, and then handed to the wrapper.
  files->SetInterface(new TracingFileLayer(files->ReplaceInterface(nullptr), currentFrame));
}

}  // namespace host
