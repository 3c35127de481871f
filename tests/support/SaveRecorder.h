#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kztest {

// Records every save that reaches the file layer: the file's name (without its folder),
// the frame it was written in and whether it succeeded. install() registers a recording
// file implementation (the real enciphered layer underneath) with the file dispatcher;
// call it again after launch(), which registers the plain one.
class SaveRecorder {
 public:
  struct Write {
    std::string name;  // "PlayLayer_0", "PlayLayerMouso_0", "System", ...
    uint64_t frame;    // engine::Director::getTotalFrames() when it was written
    bool ok;
  };

  static SaveRecorder& install();
  static SaveRecorder& get();

  const std::vector<Write>& writes() const { return m_writes; }
  // The successful writes of one file.
  int count(const std::string& name) const;
  // The names of the successful writes, in order.
  std::vector<std::string> names() const;
  // The writes since the last take, and clears them.
  std::vector<Write> take();
  void clear() { m_writes.clear(); }

  // Runs after each write is recorded, to see what else had happened by then.
  std::function<void(const Write& write)> onWrite;

  void record(Write write) {
    m_writes.push_back(std::move(write));
    if (onWrite) onWrite(m_writes.back());
  }

 private:
  SaveRecorder() = default;
  std::vector<Write> m_writes;
};

}  // namespace kztest
