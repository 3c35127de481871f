// The host's readers of numbers and scripts, and the order in which a script's commands run.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "host/HostScript.h"
#include "host/StrictNumber.h"

namespace {

using host::ScriptCommand;
using Kind = ScriptCommand::Kind;

// The range is -1000 to 1000 with both ends included, so 1000 passes and 1001 fails. The whole
// text has to be the number: strtol alone would skip the space of ' 5' and stop quietly at the x
// of '5x'.
TEST(StrictNumberTest, TakesOnlyAWholeDecimalNumberWithinItsRange) {
  const struct {
    const char* text;
    bool ok;
    int64_t value;
  } cases[] = {
      {"0", true, 0},
      {"600", true, 600},
      {"+5", true, 5},
      {"-5", true, -5},
      {"1000", true, 1000},
      {"-1000", true, -1000},
      {"1001", false, 0},  // outside the range
      {"-1001", false, 0},
      {"", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"+-5", false, 0},
      {"++5", false, 0},
      {" 5", false, 0},
      {"5 ", false, 0},
      {"5x", false, 0},
      {"1e3", false, 0},
      {"1.0", false, 0},
      {"0x10", false, 0},
      {"99999999999999999999", false, 0},  // past 64 bits
  };
  for (const auto& c : cases) {
    // 42 is a value no case expects, so a refused text that still wrote to the output would show.
    int64_t value = 42;
    EXPECT_EQ(host::parseWhole(c.text, -1000, 1000, value), c.ok) << "'" << c.text << "'";
    EXPECT_EQ(value, c.ok ? c.value : 42) << "'" << c.text << "'";
  }
  // The lowest 64-bit value has a magnitude one above the highest, so a reader that gathered the
  // digits as a positive int64_t and negated them at the end would overflow on it.
  int64_t value = 0;
  EXPECT_TRUE(host::parseWhole("-9223372036854775808", INT64_MIN, INT64_MAX, value));
  EXPECT_EQ(value, INT64_MIN);
  EXPECT_FALSE(host::parseWhole("9223372036854775808", INT64_MIN, INT64_MAX, value));
}

// Unlike the whole-number reader this one takes a point and an exponent, so '1e2' is 100. It still
// refuses some texts strtod would take: inf, nan, hex such as '0x10' and a leading space.
TEST(StrictNumberTest, TakesOnlyAFiniteRealWithinItsRange) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"1080", true, 1080.0}, {"1080.5", true, 1080.5}, {".5", true, 0.5},     {"+2", true, 2.0},
      {"-2", true, -2.0},     {"1e2", true, 100.0},     {"2000", true, 2000.0}, {"2000.001", false, 0},
      {"inf", false, 0},      {"-inf", false, 0},       {"nan", false, 0},     {"infinity", false, 0},
      {"1e400", false, 0},    {"", false, 0},           {"1,5", false, 0},     {"1.5.", false, 0},
      {" 1", false, 0},       {"1 ", false, 0},         {"0x10", false, 0},
  };
  for (const auto& c : cases) {
    double value = 42;
    EXPECT_EQ(host::parseReal(c.text, -2000.0, 2000.0, value), c.ok) << "'" << c.text << "'";
    EXPECT_EQ(value, c.ok ? c.value : 42.0) << "'" << c.text << "'";
  }
}

// For scripts that must be accepted. It uses EXPECT because gtest's ASSERT macros need a void
// function, so after a fault the test goes on with whatever was parsed.
std::vector<ScriptCommand> parsed(const std::string& text, int64_t clockNow = 1700000000) {
  std::istringstream in(text);
  std::vector<ScriptCommand> commands;
  host::ScriptFault fault;
  EXPECT_TRUE(host::parseScript(in, clockNow, commands, fault)) << fault.line << ": " << fault.what;
  return commands;
}

TEST(HostScriptTest, ReadsEveryCommandWithItsArguments) {
  const std::vector<ScriptCommand> commands = parsed(
      "# a comment\n"
      "\n"
      " \t \r\n"
      "1 tap 160 300.5   # the rest of the line\r\n"
      "2 press -1 -3.5 1e2\n"
      "2 move 2147483647 0 0\n"
      "3 release 1 1 2\n"
      "3 cancel 1 1 2\n"
      "4 back\n"
      "5 clock +3600\n"
      "5 clock -60\n"
      "6 clock 1750000000\n"
      "7 background\n"
      "7 foreground\n"
      "8 page production ok\n"
      "8 page icon fail\n");
  ASSERT_EQ(commands.size(), 13u);
  // Fields a command does not use stay 0. A clock value with a sign is a jump, as +3600 and -60,
  // and one without a sign sets the clock; both land in seconds, and the kind tells them apart.
  const struct {
    int64_t frame;
    Kind kind;
    int id;
    double x, y;
    int64_t seconds;
    int64_t line;
  } expected[] = {
      {1, Kind::Tap, 0, 160, 300.5, 0, 4},     {2, Kind::Press, -1, -3.5, 100, 0, 5},
      {2, Kind::Move, 2147483647, 0, 0, 0, 6}, {3, Kind::Release, 1, 1, 2, 0, 7},
      {3, Kind::Cancel, 1, 1, 2, 0, 8},        {4, Kind::Back, 0, 0, 0, 0, 9},
      {5, Kind::ClockJump, 0, 0, 0, 3600, 10}, {5, Kind::ClockJump, 0, 0, 0, -60, 11},
      {6, Kind::ClockSet, 0, 0, 0, 1750000000, 12}, {7, Kind::Background, 0, 0, 0, 0, 13},
      {7, Kind::Foreground, 0, 0, 0, 0, 14},        {8, Kind::Page, 0, 0, 0, 0, 15},
      {8, Kind::Page, 0, 0, 0, 0, 16},
  };
  for (size_t i = 0; i < commands.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(commands[i].frame, expected[i].frame);
    EXPECT_EQ(commands[i].kind, expected[i].kind);
    EXPECT_EQ(commands[i].id, expected[i].id);
    EXPECT_EQ(commands[i].x, expected[i].x);
    EXPECT_EQ(commands[i].y, expected[i].y);
    EXPECT_EQ(commands[i].seconds, expected[i].seconds);
    EXPECT_EQ(commands[i].line, expected[i].line);
  }
  EXPECT_EQ(commands[11].view, ScriptCommand::View::Production);
  EXPECT_TRUE(commands[11].ok);
  EXPECT_EQ(commands[12].view, ScriptCommand::View::Icon);
  EXPECT_FALSE(commands[12].ok);
}

// Jumps are checked against the clock they start from: from an absolute value, or from the
// clock at the start of the run.
TEST(HostScriptTest, AJumpPastTheClocksRangeIsRefused) {
  // In the fourth case the clock goes from 0 to the lowest value, then to -1, then to 0, and fits
  // at each step. In the seventh the absolute 0 starts the sum afresh, so a second jump of the
  // full size fits again. In the eighth two jumps of 2^62 add up to 2^63, one past the highest
  // value.
  const struct {
    const char* script;
    int64_t clockNow;
    int64_t faultLine;  // 0: accepted
  } cases[] = {
      {"1 clock 9223372036854775807\n2 clock +1\n", 0, 2},
      {"1 clock 9223372036854775806\n2 clock +1\n", 0, 0},
      {"1 clock -9223372036854775808\n2 clock -1\n", 0, 2},
      {"1 clock -9223372036854775808\n2 clock +9223372036854775807\n3 clock +1\n", 0, 0},
      {"1 clock +9223372036854775807\n", 1, 1},
      {"1 clock +9223372036854775806\n", 1, 0},
      {"1 clock +9223372036854775807\n2 clock 0\n3 clock +9223372036854775807\n", 0, 0},
      {"1 clock +4611686018427387904\n2 clock +4611686018427387904\n", 0, 2},  // the offset itself
      {"1 clock -9223372036854775808\n", -1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    std::istringstream in(c.script);
    std::vector<ScriptCommand> commands;
    host::ScriptFault fault;
    EXPECT_EQ(host::parseScript(in, c.clockNow, commands, fault), c.faultLine == 0);
    // An accepted script has to leave the fault's line at 0, so the 0 in the table serves both
    // checks.
    EXPECT_EQ(fault.line, c.faultLine);
    if (c.faultLine) {
      EXPECT_NE(fault.what.find("past what it holds"), std::string::npos) << fault.what;
    }
  }
}

// A tap's release comes first in the next frame, before that frame's own lines; frames
// without lines still hand out the releases due.
TEST(HostScriptTest, ThePlayerRunsReleasesBeforeTheFramesLines) {
  host::ScriptPlayer player(parsed("1 tap 1 2\n2 press 3 4 5\n2 tap 6 7\n5 back\n5 tap 8 9\n"));
  std::vector<std::string> ran;
  // Frame 6 lies past the last line and is there to hand out the release of the tap in frame 5.
  // Frame 4 has nothing to run.
  for (int64_t frame = 1; frame <= 6; ++frame) {
    player.runFrame(frame, [&](const ScriptCommand& c) {
      ran.push_back(std::to_string(frame) + " " + host::kindName(c.kind) + " " + std::to_string(c.id) + " " +
                    std::to_string(static_cast<int>(c.x)));
    });
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"1 tap 0 1", "2 release 0 1", "2 press 3 4", "2 tap 0 6",
                                           "3 release 0 6", "5 back 0 0", "5 tap 0 8", "6 release 0 8"}));
}

}  // namespace
