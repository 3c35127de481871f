// Any bytes as a host script. What is accepted keeps the rules (frames in range and in
// order, numbers finite and in range), reads back the same from its own lines, and the
// player hands out each command once, in order, each tap followed by its release.
#include <cinttypes>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "host/HostScript.h"

namespace {

using host::ScriptCommand;
using Kind = ScriptCommand::Kind;

constexpr int64_t kClockNow = 1700000000;

void check(bool holds) {
  if (!holds) std::abort();
}

std::string lineOf(const ScriptCommand& c) {
  char text[160];
  const long long frame = c.frame;
  switch (c.kind) {
    case Kind::Tap: std::snprintf(text, sizeof text, "%lld tap %.17g %.17g", frame, c.x, c.y); break;
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
    case Kind::Cancel:
      std::snprintf(text, sizeof text, "%lld %s %d %.17g %.17g", frame, host::kindName(c.kind), c.id, c.x, c.y);
      break;
    case Kind::ClockJump: std::snprintf(text, sizeof text, "%lld clock %+" PRId64, frame, c.seconds); break;
    case Kind::ClockSet: std::snprintf(text, sizeof text, "%lld clock %" PRId64, frame, c.seconds); break;
    default: std::snprintf(text, sizeof text, "%lld %s", frame, host::kindName(c.kind)); break;
  }
  return text;
}

bool same(const ScriptCommand& a, const ScriptCommand& b) {
  return a.frame == b.frame && a.kind == b.kind && a.id == b.id && a.x == b.x && a.y == b.y && a.seconds == b.seconds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<ScriptCommand> commands;
  host::ScriptFault fault;
  if (!host::parseScript(in, kClockNow, commands, fault)) {
    check(fault.line >= 1 && !fault.what.empty());
    return 0;
  }

  std::string text;
  for (size_t i = 0; i < commands.size(); ++i) {
    const ScriptCommand& c = commands[i];
    check(c.frame >= 1 && c.frame <= host::kMaxFrames && (i == 0 || commands[i - 1].frame <= c.frame));
    check(std::isfinite(c.x) && std::isfinite(c.y) && c.line >= 1);
    text += lineOf(c) + "\n";
  }
  std::istringstream again(text);
  std::vector<ScriptCommand> reread;
  check(host::parseScript(again, kClockNow, reread, fault) && reread.size() == commands.size());
  for (size_t i = 0; i < commands.size(); ++i) check(same(reread[i], commands[i]));

  // The player against a plain model, on every frame with lines and the frame after it:
  // each frame first gives the releases of the taps of the frame before, then its lines.
  std::vector<int64_t> frames;
  for (const ScriptCommand& c : commands) {
    if (frames.empty() || frames.back() < c.frame) frames.push_back(c.frame);
    if (frames.back() < c.frame + 1) frames.push_back(c.frame + 1);
  }
  host::ScriptPlayer player(commands);
  size_t next = 0;
  std::vector<ScriptCommand> taps;  // of the frame before
  for (const int64_t frame : frames) {
    std::vector<ScriptCommand> expected;
    for (ScriptCommand release : taps) {
      release.frame = frame;
      release.kind = Kind::Release;
      release.id = 0;
      expected.push_back(release);
    }
    taps.clear();
    for (; next < commands.size() && commands[next].frame <= frame; ++next) {
      expected.push_back(commands[next]);
      if (commands[next].kind == Kind::Tap) taps.push_back(commands[next]);
    }
    std::vector<ScriptCommand> given;
    player.runFrame(frame, [&](const ScriptCommand& c) { given.push_back(c); });
    check(given.size() == expected.size());
    for (size_t i = 0; i < given.size(); ++i) check(same(given[i], expected[i]));
  }
  check(next == commands.size());
  return 0;
}
