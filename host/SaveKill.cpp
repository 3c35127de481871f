/*
 * Replaces the file layer with one whose open and write calls are wrapped, the rest staying the
 * POSIX ones. The open wrapper keeps the path because the write wrapper receives only a
 * descriptor. Each write compares the current frame, read through the caller's pointer, with the
 * armed one; that pointer must stay valid for the run.
 */
#include "host/SaveKill.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/FileDispatcher.h"
#include "platform/FileInterfaceEngine.h"

namespace host {
namespace {

int64_t g_kill_frame = 0;
const long long* g_frame = nullptr;
std::string g_writing;  // the temporary file of the save in progress

int openRemembered(const char* path) {
  g_writing = path;
  return FileInterfaceEngine::posixCalls().open(path);
}

long writeOrDie(int fd, const void* bytes, size_t count) {
  if (*g_frame < g_kill_frame) return FileInterfaceEngine::posixCalls().write(fd, bytes, count);
  // Half is rounded down: of 1001 bytes, 500 are asked for.
  const long written = FileInterfaceEngine::posixCalls().write(fd, bytes, count / 2);
  const size_t slash = g_writing.find_last_of('/');
  std::printf("[frame %lld] host: SIGKILL while writing %s (%ld of %zu bytes)\n", *g_frame,
              g_writing.substr(slash + 1).c_str(), written, count);
  // SIGKILL ends the process without flushing stdio, so the line would be lost if still buffered.
  std::fflush(stdout);
  ::raise(SIGKILL);
  return -1;
}

}  // namespace

void armSaveKill(int64_t frame, const long long* currentFrame) {
  g_kill_frame = frame;
  g_frame = currentFrame;
  FileInterfaceEngine::SystemCalls calls = FileInterfaceEngine::posixCalls();
  calls.open = openRemembered;
  calls.write = writeOrDie;
  auto* layer = new FileInterfaceEngine;
  layer->setSystemCalls(calls);
  // The dispatcher owns the new layer; the one the launch registered is done with.
  delete FileDispatcher::getInstance()->ReplaceInterface(layer);
}

}  // namespace host
