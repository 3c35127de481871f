/*
 * Puts a recording layer between the file dispatcher and the real file implementation. Loads pass
 * straight through; a save is carried out first and then noted in the shared recorder with its
 * bare file name, frame number and result. Failed saves stay visible in writes() and take(), but
 * count() and names() leave them out.
 */
#include "tests/support/SaveRecorder.h"

#include "engine/Director.h"
#include "platform/FileDispatcher.h"
#include "platform/FileInterfaceEngine.h"

namespace kztest {
namespace {

class RecordingFileInterface : public FileInterface {
 public:
  char* Load(const char* path, unsigned long& size) override { return m_files.Load(path, size); }
  bool Save(const void* data, unsigned long size, const char* path) override {
    const bool ok = m_files.Save(data, size, path);
    std::string name = path ? path : "";
    const size_t slash = name.find_last_of('/');
    // Keeps what follows the last slash: for "/tmp/x/PlayLayer_0" the slash is at 6, so 7
    // characters go and "PlayLayer_0" remains.
    if (slash != std::string::npos) name.erase(0, slash + 1);
    SaveRecorder::get().record({name, engine::Director::getInstance()->getTotalFrames(), ok});
    return ok;
  }

 private:
  FileInterfaceEngine m_files;
};

}  // namespace

SaveRecorder& SaveRecorder::get() {
  static SaveRecorder recorder;
  return recorder;
}

SaveRecorder& SaveRecorder::install() {
  // The dispatcher never deletes what it holds; one implementation serves the whole process.
  static RecordingFileInterface* files = new RecordingFileInterface;
  // Registering again after another implementation took its place makes recording resume, with an
  // empty log and no hook.
  FileDispatcher::getInstance()->SetInterface(files);
  get().clear();
  get().onWrite = nullptr;
  return get();
}

int SaveRecorder::count(const std::string& name) const {
  int n = 0;
  for (const Write& w : m_writes) n += (w.ok && w.name == name) ? 1 : 0;
  return n;
}

std::vector<std::string> SaveRecorder::names() const {
  std::vector<std::string> out;
  for (const Write& w : m_writes) {
    if (w.ok) out.push_back(w.name);
  }
  return out;
}

std::vector<SaveRecorder::Write> SaveRecorder::take() {
  std::vector<Write> taken;
  taken.swap(m_writes);
  return taken;
}

}  // namespace kztest
