/*
 * Turns script text into a checked list of commands and supplies the release that ends each tap.
 * parseScript cuts every line into words and hands them to one LineReader, which fills a command
 * or words the fault; the frame order is checked afterwards, against the last command kept. The
 * reader lives for the whole script because it carries the clock from line to line, so the lines
 * must reach it in file order. Reading stops at the first fault, with the commands before it still
 * in the output list.
 */
#include "host/HostScript.h"

#include <cfloat>
#include <climits>
#include <cstdio>
#include <string_view>

#include "host/StrictNumber.h"

namespace host {
namespace {

using Kind = ScriptCommand::Kind;

struct Verb {
  const char* name;
  Kind kind;
  const char* arguments;  // as --help names them; their count is the number of words
};

// Verbs whose arguments are nothing, a point, or an id and a point; the reader tells these shapes
// apart by the word count 0, 2 or 3 alone. A verb with another shape needs its own branch before
// the table is searched, as clock and page have.
constexpr Verb kVerbs[] = {
    {"tap", Kind::Tap, "X Y"},          {"press", Kind::Press, "ID X Y"},     {"move", Kind::Move, "ID X Y"},
    {"release", Kind::Release, "ID X Y"}, {"cancel", Kind::Cancel, "ID X Y"}, {"back", Kind::Back, ""},
    {"background", Kind::Background, ""}, {"foreground", Kind::Foreground, ""},
};

// The words are views into the caller's text and hold only while that text is unchanged. A
// carriage return separates words too, so lines ending in CR LF read the same. No word is ever
// empty, which lets callers look at the first character unchecked.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::string inQuotes(std::string_view word) { return "'" + std::string(word) + "'"; }

size_t countWords(const char* text) { return wordsOf(text).size(); }

// Reads one line after the other, following the clock as the lines leave it so that every
// jump can be checked before the run.
class LineReader {
 public:
  explicit LineReader(int64_t clockNow) : m_clock_now(clockNow) {}

  // False with `what` set when the line is not a command.
  bool read(const std::vector<std::string_view>& words, ScriptCommand& c, std::string& what) {
    // Kept for fail(), which writes through it; it points at the caller's string and is set anew
    // for each line.
    m_what = &what;
    int64_t frame = 0;
    // words[0] exists because parseScript skips lines without words.
    if (!parseWhole(words[0], 1, kMaxFrames, frame))
      return fail("FRAME must be a whole number from 1 to " + std::to_string(kMaxFrames) + ", not " +
                  inQuotes(words[0]));
    if (words.size() < 2) return fail("expected FRAME COMMAND");
    c.frame = frame;
    const std::string_view verb = words[1];
    const std::vector<std::string_view> args(words.begin() + 2, words.end());
    if (verb == "clock") return readClock(args, c);
    if (verb == "page") return readPage(args, c);
    for (const Verb& v : kVerbs) {
      if (verb != v.name) continue;
      c.kind = v.kind;
      const size_t wanted = countWords(v.arguments);
      if (args.size() < wanted) return fail(std::string(v.name) + " takes " + v.arguments);
      if (args.size() > wanted) return fail("unexpected word after the command: " + inQuotes(args[wanted]));
      size_t next = 0;
      // Only the three-word verbs start with an id. Reading it moves next on, so the coordinates
      // come from words 1 and 2 here and from words 0 and 1 for tap.
      if (wanted == 3) {
        int64_t id = 0;
        if (!parseWhole(args[next++], INT_MIN, INT_MAX, id))
          return fail(std::string(v.name) + ": ID must be a whole number from " + std::to_string(INT_MIN) + " to " +
                      std::to_string(INT_MAX) + ", not " + inQuotes(args[0]));
        c.id = static_cast<int>(id);
      }
      if (wanted >= 2) {
        for (double* coordinate : {&c.x, &c.y}) {
          const std::string_view word = args[next++];
          // Parsed as a double but held to a float's range: 1e39 is a valid double and is refused.
          if (!parseReal(word, -FLT_MAX, FLT_MAX, *coordinate))
            return fail(std::string(v.name) + ": " + (coordinate == &c.x ? "X" : "Y") +
                        " must be a finite number within a float's range, not " + inQuotes(word));
        }
      }
      return true;
    }
    return fail("unknown command or wrong arguments: " + std::string(verb));
  }

 private:
  // Returns false so that a caller can report and leave in one statement.
  bool fail(std::string what) {
    *m_what = std::move(what);
    return false;
  }

  bool readClock(const std::vector<std::string_view>& args, ScriptCommand& c) {
    if (args.empty()) return fail("clock needs a value");
    if (args.size() > 1) return fail("unexpected word after the command: " + inQuotes(args[1]));
    const std::string_view value = args[0];
    // The sign alone makes a jump, so \"-5\" means five seconds back and a negative time cannot be
    // set.
    const bool jump = value[0] == '+' || value[0] == '-';
    if (!parseWhole(value, INT64_MIN, INT64_MAX, c.seconds))
      return fail("clock takes +N, -N or N whole seconds within 64 bits, not " + inQuotes(value));
    if (!jump) {
      c.kind = Kind::ClockSet;
      // Setting the clock drops the jumps made so far; later ones count from the new value.
      m_clock = Clock{true, c.seconds, 0};
      return true;
    }
    c.kind = Kind::ClockJump;
    int64_t offset = 0;
    int64_t now = 0;
    // Both sums are checked, the jumps added up and the time they lead to. From a start of 1000,
    // \"+5\" then \"-2\" gives offset 3 and time 1003; after \"500\", \"+5\" gives 505.
    if (__builtin_add_overflow(m_clock.offset, c.seconds, &offset) ||
        __builtin_add_overflow(m_clock.absolute ? m_clock.value : m_clock_now, offset, &now))
      return fail("clock " + std::string(value) + " would carry the clock past what it holds (64-bit seconds)");
    m_clock.offset = offset;
    return true;
  }

  bool readPage(const std::vector<std::string_view>& args, ScriptCommand& c) {
    if (args.size() < 2) return fail("page takes production|icon ok|fail");
    if (args.size() > 2) return fail("unexpected word after the command: " + inQuotes(args[2]));
    if (args[0] == "production") {
      c.view = ScriptCommand::View::Production;
    } else if (args[0] == "icon") {
      c.view = ScriptCommand::View::Icon;
    } else {
      return fail("page: the view is production or icon, not " + inQuotes(args[0]));
    }
    if (args[1] != "ok" && args[1] != "fail") return fail("page: the outcome is ok or fail, not " + inQuotes(args[1]));
    c.kind = Kind::Page;
    c.ok = args[1] == "ok";
    return true;
  }

  // The clock as the lines read so far leave it: value plus offset once a line has set it,
  // otherwise the start time plus offset.
  struct Clock {
    bool absolute = false;
    int64_t value = 0;
    int64_t offset = 0;
  };

  int64_t m_clock_now;
  Clock m_clock;
  std::string* m_what = nullptr;
};

}  // namespace

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Tap: return "tap";
    case Kind::Press: return "press";
    case Kind::Move: return "move";
    case Kind::Release: return "release";
    case Kind::Cancel: return "cancel";
    case Kind::Back: return "back";
    case Kind::ClockJump: return "clock+";
    case Kind::ClockSet: return "clock=";
    case Kind::Background: return "background";
    case Kind::Foreground: return "foreground";
    case Kind::Page: return "page";
  }
  // Reached only by a value outside the enum; the switch has no default.
  return "?";
}

bool parseScript(std::istream& in, int64_t clockNow, std::vector<ScriptCommand>& out, ScriptFault& fault) {
  out.clear();
  LineReader reader(clockNow);
  std::string line;
  int64_t number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string_view text = line;
    // Without a '#', find gives npos and substr keeps the whole line. With one, the rest of the
    // line goes, so a comment may follow a command.
    text = text.substr(0, text.find('#'));
    const std::vector<std::string_view> words = wordsOf(text);
    if (words.empty()) continue;
    ScriptCommand c;
    c.line = number;
    if (!reader.read(words, c, fault.what)) {
      fault.line = number;
      return false;
    }
    // Equal frames are allowed and keep their file order. ScriptPlayer walks the list once with a
    // single index and depends on this order.
    if (!out.empty() && c.frame < out.back().frame) {
      fault.line = number;
      fault.what = "frame " + std::to_string(c.frame) + " comes after frame " + std::to_string(out.back().frame) +
                   " of line " + std::to_string(out.back().line) + ": lines go in frame order";
      return false;
    }
    out.push_back(c);
  }
  // The end of the input also ends the loop but does not set bad(); only a read error does. The
  // fault names the line after the last one read.
  if (in.bad()) {
    fault.line = number + 1;
    fault.what = "the script cannot be read";
    return false;
  }
  return true;
}

ScriptCommand ScriptPlayer::releaseOf(const ScriptCommand& tap, int64_t frame) {
  // The copy keeps the tap's position and line number, so the release lands where the tap did and
  // still points back to its script line.
  ScriptCommand release = tap;
  release.frame = frame;
  release.kind = Kind::Release;
  release.id = 0;
  return release;
}

}  // namespace host
