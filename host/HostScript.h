#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <utility>
#include <vector>

// The host's input scripts: one command a line, '#' starts a comment, blank lines are
// allowed. Every other line is FRAME COMMAND ARGUMENTS, in frame order; the script is read
// whole and checked before any frame runs.
namespace host {

// Frames run and script frames lie in 1..kMaxFrames (about eleven and a half days at 60 a
// second); --seconds takes at most kMaxSeconds.
constexpr int64_t kMaxFrames = 60000000;
constexpr double kMaxSeconds = 1000000.0;

struct ScriptCommand {
  enum class Kind { Tap, Press, Move, Release, Cancel, Back, ClockJump, ClockSet, Background, Foreground, Page };
  // The cross-promotion web views a page command ends the load of.
  enum class View { Production, Icon };
  int64_t frame = 0;
  Kind kind = Kind::Back;
  int id = 0;          // press, move, release, cancel
  double x = 0, y = 0;  // design points from the top-left, as floats hold them
  int64_t seconds = 0;  // the jump or the value of a clock command
  View view = View::Production;  // page
  bool ok = false;               // page: the load succeeded
  int64_t line = 0;
};

// The name the host prints for a command: "tap", "press", ..., "clock+", "clock=", ...
const char* kindName(ScriptCommand::Kind kind);

struct ScriptFault {
  int64_t line = 0;
  std::string what;
};

// Reads the whole script. `clockNow` is the wall clock the run starts from, so that a jump
// that would carry the clock past what it holds is refused here rather than wrapped later.
// False with the first fault.
bool parseScript(std::istream& in, int64_t clockNow, std::vector<ScriptCommand>& out, ScriptFault& fault);

// Hands out the commands of each frame in order: first the releases of the taps of the
// frame before, then the script's lines of the frame. Frames come one after another from 1.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptCommand> commands) : m_commands(std::move(commands)) {}

  template <class Run>
  void runFrame(int64_t frame, Run run) {
    m_due.swap(m_releases);
    m_releases.clear();
    for (const ScriptCommand& release : m_due) run(release);
    for (; m_next < m_commands.size() && m_commands[m_next].frame <= frame; ++m_next) {
      const ScriptCommand& c = m_commands[m_next];
      run(c);
      if (c.kind == ScriptCommand::Kind::Tap) m_releases.push_back(releaseOf(c, frame + 1));
    }
  }

 private:
  static ScriptCommand releaseOf(const ScriptCommand& tap, int64_t frame);

  std::vector<ScriptCommand> m_commands;
  size_t m_next = 0;
  std::vector<ScriptCommand> m_releases;  // for the next frame
  std::vector<ScriptCommand> m_due;
};

}  // namespace host
