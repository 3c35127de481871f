// The host program refuses what it cannot run, naming the option or the script's file and
// line, with exit code 2 and before any frame; what it can run runs as before.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/BuildSettings.h"
#include "data/DataPlayerManager.h"
#include "data/DataPlayerMousoManager.h"
#include "data/DataSystemManager.h"
#include "engine/FileUtils.h"
#include "platform/FileDispatcher.h"
#include "platform/FileInterfaceEngine.h"
#include "tests/support/GameTest.h"

extern char** environ;

namespace {

struct Outcome {
  int exitCode = -1;  // -1: ended by a signal, which is never a refusal
  std::string output;
};

// Runs the host as a child process and judges it by its exit code, its output and the files it
// leaves. The paths have fixed names, so a second run within one test meets what the first left
// there.
class HostProgramTest : public kztest::GameTest {
 protected:
  // Blocks until the child ends and returns standard output and standard error as one text. The
  // arguments are taken by value because argv points into the strings and needs them writable.
  Outcome runHost(std::vector<std::string> args) {
    args.insert(args.begin(), KZ_HOST_PROGRAM);
    // The pointers stay valid only while args is left alone, so the program's path goes in before
    // this loop.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string outputPath = pathInWritable("output.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the child in the order they were added. Standard output must be opened
    // on the file first: copying it to standard error before that would send the errors to the
    // test's own output. O_TRUNC drops the text of the run before.
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    Outcome outcome;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      // ADD_FAILURE notes the failure without leaving the function, so the return is needed; the
      // caller gets -1 and an empty text.
      ADD_FAILURE() << "cannot start " << argv[0];
      return outcome;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    std::ifstream in(outputPath);
    outcome.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return outcome;
  }

  std::string writeScript(const std::string& text) {
    const std::string path = pathInWritable("script.txt");
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before the host opens it. Each call replaces the script before.
    std::ofstream(path) << text;
    return path;
  }
  // Gives only the path. The host makes the folder, or saveRecords does when a test wants saves in
  // place first.
  std::string writable() { return pathInWritable("writable"); }
  std::string recordFolder() { return pathInWritable("record"); }

  // Saves the three records into the host's writable folder through the managers, under the
  // build's key, as the game writes them.
  void saveRecords() {
    std::filesystem::create_directories(writable());
    engine::FileUtils::shared().setWritablePath(writable());
    FileDispatcher::getInstance()->SetInterface(new FileInterfaceEngine);
    DataSystemManager::getInstance()->Save();
    DataPlayerManager::getInstance()->Save();
    DataPlayerMousoManager::getInstance()->Save();
  }
  // A missing copy gives a marker instead of an empty text, so it differs from a copy that is
  // there but empty.
  std::string recordCopy(const std::string& file) {
    std::ifstream in(recordFolder() + "/" + file + ".txt");
    return in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) : "(no copy)";
  }
};

// The members of the three records in file order.
const std::vector<std::string> kSystemMembers = {
    "reservedInt", "seVolume", "bgmVolume", "reviewStage", "lang", "langChosen"};
// A member's place counted from 0 is also its line in the record copy, which the record test uses:
// reservedText1 is 4, foodStock 8, endingSeen 18. A member added to or moved in the record has to
// follow here.
const std::vector<std::string> kNormalMembers = {
    "volumeMigrated", "farmSlots", "archiveFlags", "levelReached", "reservedText1", "reservedText2",
    "reservedText3", "exp", "foodStock", "reservedInt1", "createdTime", "lastSpawnTime", "reservedTime",
    "oldSeVolume", "oldBgmVolume", "tutorialPending", "love", "neglect", "endingSeen", "destiny", "generation",
    "growthRate", "repayRate", "reservedInt2"};
const std::vector<std::string> kMousoMembers = {
    "reservedInt", "reservedList", "archiveFlags", "levelReached", "willFlags", "growth", "love", "neglect",
    "endingSeen", "destinyBranches", "level", "stage", "generation", "questionAsked", "curseScore", "rareRate",
    "survivalRate", "rareDestinyUnlocked", "rareDestinyRoll", "dollDied", "lastModeDelusion", "finalQuestion",
    "tutorialStep"};

// The title flow's test assets, which every screen from the start-up screen to the hub needs.
std::string titleAssets() {
  // Cuts this source file's path at the last 'host/': /src/tests/host/host_program_test.cpp gives
  // /src/tests/fixtures/title. The path is fixed when the test is built, so the source tree must
  // still be there when it runs.
  const std::string file = __FILE__;
  return file.substr(0, file.rfind("host/")) + "fixtures/title";
}

// A first start on an English device, the clock set: the language panel, the opening's three
// pages, the quiet hub, start into play.
const char* const kFirstStartScript =
    "1 clock 1750000000\n20 tap 160 316.5\n100 tap 160 320\n140 tap 160 320\n180 tap 160 320\n250 tap 160 381\n";

// Splits at line ends and keeps empty lines within the text. A final line end opens no further
// line: 'a\n\nb\n' gives 'a', '' and 'b'.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  for (size_t at = 0; at < text.size();) {
    // Without another line end find gives npos; the smaller of the two is then the end of the
    // text, and the step past it ends the loop.
    const size_t end = std::min(text.find('\n', at), text.size());
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

std::vector<std::string> namesOf(const std::string& text) {
  std::vector<std::string> names;
  // A line without ' = ' is kept whole, as substr takes npos for the rest, so a note in place of a
  // record fails the comparison of names.
  for (const std::string& line : lines(text)) names.push_back(line.substr(0, line.find(" = ")));
  return names;
}

TEST_F(HostProgramTest, BadOptionsAreNamedAndRefusedBeforeAnyFrame) {
  // Each message is a part the output must hold. 0.008 s is below 1/120 s, about 0.00833. '0x100'
  // is a frame 0 wide and 100 high, not a hex number. Insets of 1000 and 920 use up the 1920
  // pixels of the height, and 540 and 540 the 1080 of the width. The case with --frame-size after
  // --insets needs the insets judged once all options are read.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--frames", "-5"}, "--frames takes a whole number from 1 to 60000000, not '-5'"},
      {{"--frames", "0"}, "--frames takes"},
      {{"--frames", "60000001"}, "--frames takes"},
      {{"--frames", "99999999999999999999"}, "--frames takes"},
      {{"--frames", "12abc"}, "--frames takes"},
      {{"--frames", "1.5"}, "--frames takes"},
      {{"--frames"}, "--frames needs a value"},
      {{"--seconds", "-1"}, "--seconds takes a number of seconds of at least one frame (1/120 s) and at most 1000000"},
      {{"--seconds", "0.008"}, "--seconds takes"},
      {{"--seconds", "1000001"}, "--seconds takes"},
      {{"--seconds", "inf"}, "--seconds takes"},
      {{"--seconds", "nan"}, "--seconds takes"},
      {{"--seconds", "1e308"}, "--seconds takes"},
      {{"--frame-size", "infxinf"}, "--frame-size takes WxH in pixels, each side above 0 and at most 65536"},
      {{"--frame-size", "nanx100"}, "--frame-size takes"},
      {{"--frame-size", "0x100"}, "--frame-size takes"},
      {{"--frame-size", "100x-5"}, "--frame-size takes"},
      {{"--frame-size", "65537x100"}, "--frame-size takes"},
      {{"--frame-size", "1080x1920x3"}, "--frame-size takes"},
      {{"--frame-size", "1080"}, "--frame-size takes"},
      {{"--insets", "99999999999,0,0,0"}, "--insets takes T,B,L,R in whole pixels of 0 or more"},
      {{"--insets", "-1,0,0,0"}, "--insets takes"},
      {{"--insets", "1,2,3"}, "--insets takes"},
      {{"--insets", "1,2,3,4,5"}, "--insets takes"},
      {{"--insets", "1.5,0,0,0"}, "--insets takes"},
      {{"--insets", "1000,920,0,0"}, "--insets takes"},  // as tall as the 1920-pixel frame
      {{"--insets", "0,0,540,540"}, "--insets takes"},
      {{"--insets", "100,0,0,0", "--frame-size", "1080x100"}, "--insets takes"},
      {{"--language", "fr"}, "--language takes en or ja, not 'fr'"},
      {{"--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295, not '-1'"},
      {{"--seed", "4294967296"}, "--seed takes"},
      {{"--seed", "0x10"}, "--seed takes"},
      {{"--seed"}, "--seed needs a value"},
      {{"--clock", "1.5"}, "--clock takes whole seconds, not '1.5'"},
      {{"--clock", "99999999999999999999"}, "--clock takes"},
      {{"--clock"}, "--clock needs a value"},
      {{"--kill-in-save", "0"}, "--kill-in-save takes a frame from 1 to 60000000, not '0'"},
      {{"--kill-in-save", "60000001"}, "--kill-in-save takes"},
      {{"--record"}, "--record needs a value"},
      {{"--record", "/etc/hostname"}, "--record /etc/hostname: not a folder"},
      {{"--record", "/proc"}, "--record /proc: cannot write into the folder"},
      {{"--speed", "2"}, "unknown option --speed"},
      {{"--script", "/"}, "cannot read script /: it is a folder"},
      {{"--script", "/nonexistent/script.txt"}, "cannot read script /nonexistent/script.txt: No such file"},
      {{"--writable", "/etc/hostname"}, "--writable /etc/hostname: not a folder"},
      {{"--writable", "/proc/kazaribo"}, "--writable /proc/kazaribo: cannot create the folder"},
      {{"--writable", "/proc"}, "--writable /proc: cannot write into the folder"},
  };
  for (const auto& c : cases) {
    // The case's words come last, so an option without its value really ends the command line. In
    // the --writable cases the folder is given twice, and the message has to name the second.
    std::vector<std::string> args = {"--writable", writable()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : std::string()));
    const Outcome outcome = runHost(args);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.output.find(std::string("kazaribo_host: ") + c.message), std::string::npos) << outcome.output;
    // Even the seed is printed under frame 0, so a run that got as far as its first line would be
    // caught.
    EXPECT_EQ(outcome.output.find("[frame"), std::string::npos) << "nothing ran";
  }
}

TEST_F(HostProgramTest, BadScriptLinesAreNamedByFileAndLine) {
  // The messages start at the colon, as the script's path goes before them below. 1e39 fits a
  // double but not a float, whose limit is about 3.4e38. The jump of -1 after the lowest one fails
  // although the host's clock starts above 0, because the two offsets no longer add up within 64
  // bits.
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"abc tap 1 2\n", ":1: FRAME must be a whole number from 1 to 60000000, not 'abc'"},
      {"# fine\n\ntap 1 2\n", ":3: FRAME must be"},
      {"0 back\n", ":1: FRAME must be"},
      {"-3 back\n", ":1: FRAME must be"},
      {"60000001 back\n", ":1: FRAME must be"},
      {"99999999999999999999 back\n", ":1: FRAME must be"},
      {"1.5 back\n", ":1: FRAME must be"},
      {"5\n", ":1: expected FRAME COMMAND"},
      {"5 jump 1 2\n", ":1: unknown command or wrong arguments: jump"},
      {"5 tap 1 2 3\n", ":1: unexpected word after the command: '3'"},
      {"5 back now\n", ":1: unexpected word after the command: 'now'"},
      {"5 clock +1 +2\n", ":1: unexpected word after the command: '+2'"},
      {"5 tap 1\n", ":1: tap takes X Y"},
      {"5 press 1 2\n", ":1: press takes ID X Y"},
      {"5 tap x 2\n", ":1: tap: X must be a finite number within a float's range, not 'x'"},
      {"5 tap 1 nan\n", ":1: tap: Y must be a finite number"},
      {"5 move 1 1e39 0\n", ":1: move: X must be a finite number"},
      {"5 release 1 0 -inf\n", ":1: release: Y must be a finite number"},
      {"5 press 1.5 1 2\n", ":1: press: ID must be a whole number from -2147483648 to 2147483647, not '1.5'"},
      {"5 cancel 2147483648 1 2\n", ":1: cancel: ID must be a whole number"},
      {"5 clock\n", ":1: clock needs a value"},
      {"5 page production\n", ":1: page takes production|icon ok|fail"},
      {"5 page banner ok\n", ":1: page: the view is production or icon, not 'banner'"},
      {"5 page icon yes\n", ":1: page: the outcome is ok or fail, not 'yes'"},
      {"5 page icon ok now\n", ":1: unexpected word after the command: 'now'"},
      {"5 clock 1.5\n", ":1: clock takes +N, -N or N whole seconds within 64 bits, not '1.5'"},
      {"5 clock now\n", ":1: clock takes"},
      {"5 clock +99999999999999999999\n", ":1: clock takes"},
      {"1 clock 9223372036854775807\n2 clock +1\n", ":2: clock +1 would carry the clock past what it holds"},
      {"1 clock -9223372036854775808\n2 clock -1\n", ":2: clock -1 would carry the clock past what it holds"},
      {"1 clock +9223372036854775807\n", ":1: clock +9223372036854775807 would carry the clock past"},
      {"1 back\n10 back\n5 back\n", ":3: frame 5 comes after frame 10 of line 2: lines go in frame order"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const std::string script = writeScript(c.script);
    // The run is three frames long while many of the bad lines name frame 5, so they are found
    // only if the whole script is read before the first frame.
    const Outcome outcome = runHost({"--frames", "3", "--writable", writable(), "--script", script});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.output.find("kazaribo_host: " + script + c.message), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("[frame"), std::string::npos) << "nothing ran";
    // The cases share one path, so a single case that made the folder would fail the later ones
    // here too.
    EXPECT_FALSE(std::filesystem::exists(writable())) << "refused before the writable folder is made";
  }
}

// Values at the ends of what each option and script field takes still run.
TEST_F(HostProgramTest, TheEndsOfEveryRangeRun) {
  // Jumping by the lowest value and then by the highest leaves an offset of -1, so neither step
  // overflows. The last line is for the highest frame, far past the end of a two-frame run: it
  // must be accepted, though it is never reached.
  const std::string script = writeScript(
      "# edge values\n"
      "1 tap -3.4e38 3.4e38\n"
      "1 press -2147483648 0 0\n"
      "2 clock -9223372036854775808\n"
      "2 clock +9223372036854775807\n"
      "2 release -2147483648 0 0\n"
      "60000000 back\n");
  // At 60 frames a second 0.0084 s is 0.504 of a frame and runs as one, while 0.05 s is 3. Insets
  // of 2159 and 1079 leave one pixel of the 1080x2160 frame on each axis. A leading + and a frame
  // side of half a pixel are taken.
  const struct {
    std::vector<std::string> args;
    const char* ran;
  } cases[] = {
      {{"--frames", "1"}, "host: ran 1 frames"},
      {{"--frames", "+2"}, "host: ran 2 frames"},
      {{"--seconds", "0.0084"}, "host: ran 1 frames"},
      {{"--seconds", "0.05"}, "host: ran 3 frames"},
      {{"--frames", "2", "--frame-size", "0.5x65536"}, "host: ran 2 frames"},
      {{"--frames", "2", "--frame-size", "1080x2160", "--insets", "2159,0,1079,0"}, "host: ran 2 frames"},
      {{"--frames", "2", "--insets", "0,0,0,0", "--script", script}, "input: release"},
      {{"--frames", "1", "--seed", "0"}, "[frame 0] host: seed 0\n"},
      {{"--frames", "1", "--seed", "4294967295"}, "[frame 0] host: seed 4294967295\n"},
      // Armed but never reached: the run ends as usual, and under the leak checker the
      // file layer it replaced must have been freed.
      {{"--frames", "2", "--kill-in-save", "60000000"}, "host: ran 2 frames"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--writable", writable()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.args[1] + (c.args.size() > 2 ? " " + c.args[3] : std::string()));
    const Outcome outcome = runHost(args);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_NE(outcome.output.find(c.ran), std::string::npos) << outcome.output;
  }
}

// A tap's release comes first in the next frame, before the lines of that frame, as it
// always did.
TEST_F(HostProgramTest, ScriptInputRunsInFrameOrder) {
  const std::string script = writeScript("1 tap 10 10\n2 press 1 5 5\n2 back\n3 clock +60\r\n3 clock 100\n");
  const Outcome outcome = runHost({"--frames", "3", "--writable", writable(), "--script", script});
  EXPECT_EQ(outcome.exitCode, 0);
  std::string inputs;
  // Each find lands on the end of a '[frame N]' mark; rfind goes back to its start and the cut
  // runs to the line end. Other output lines are passed over, so only the inputs and their order
  // are compared.
  for (size_t at = outcome.output.find("] input: "); at != std::string::npos;
       at = outcome.output.find("] input: ", at + 1)) {
    const size_t start = outcome.output.rfind("[frame ", at);
    inputs += outcome.output.substr(start, outcome.output.find('\n', at) - start) + "|";
  }
  EXPECT_EQ(inputs,
            "[frame 1] input: tap|[frame 2] input: release|[frame 2] input: press|[frame 2] input: back|"
            "[frame 3] input: clock+|[frame 3] input: clock=|");
}

// The seed is the first line, and nothing else tells two runs of one seed and script apart.
TEST_F(HostProgramTest, TheSameSeedAndScriptPrintTheSameRun) {
  const Outcome unseeded = runHost({"--frames", "2", "--writable", writable()});
  // rfind with position 0 can match only at the start, so the seed has to be the very first
  // output. Without --seed it is 5489.
  EXPECT_EQ(unseeded.output.rfind("[frame 0] host: seed 5489\n", 0), 0u) << unseeded.output;

  const std::string script = writeScript(kFirstStartScript);
  std::vector<Outcome> runs;
  for (int run = 0; run < 2; ++run) {
    // The first run leaves saves that would let the second one begin past the first start, so the
    // folder is removed before both.
    std::filesystem::remove_all(writable());
    runs.push_back(runHost({"--frames", "600", "--seed", "77", "--assets", titleAssets(), "--writable", writable(),
                            "--script", script}));
  }
  EXPECT_EQ(runs[0].exitCode, 0);
  // Shows that the run got into play. Two runs that stopped early in the same way would be equal
  // as well and prove little.
  EXPECT_NE(runs[0].output.find("scene: transition ended on GameScene"), std::string::npos) << runs[0].output;
  EXPECT_EQ(runs[0].output.rfind("[frame 0] host: seed 77\n", 0), 0u) << runs[0].output;
  EXPECT_EQ(runs[0].output, runs[1].output);
}

TEST_F(HostProgramTest, RecordCopiesEveryMemberOfTheThreeRecordsInFileOrder) {
  DataPlayer* player = DataPlayerManager::getInstance()->getData(0);
  player->volumeMigrated = 1;  // the start-up screen then writes nothing
  player->foodStock = 1234;
  // A quote, a line end and a backslash: the copy writes them as \", \x0a and \\, so a text with a
  // line end in it still takes one line.
  player->reservedText1 = "a \"b\"\n\\";
  player->oldSeVolume = 0.1f;
  saveRecords();
  const Outcome outcome = runHost({"--frames", "1", "--writable", writable(), "--record", recordFolder()});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;

  EXPECT_EQ(recordCopy("System"),
            "reservedInt = 0\nseVolume = 1\nbgmVolume = 1\nreviewStage = 0\nlang = 0\nlangChosen = false\n");
  const std::string normal = recordCopy("PlayLayer_0");
  EXPECT_EQ(namesOf(normal), kNormalMembers);
  const std::vector<std::string> normalLines = lines(normal);
  ASSERT_EQ(normalLines.size(), 24u);
  EXPECT_EQ(normalLines[4], "reservedText1 = \"a \\\"b\\\"\\x0a\\\\\"");
  EXPECT_EQ(normalLines[8], "foodStock = 1234");
  EXPECT_EQ(normalLines[12], "reservedTime = -1");
  // 0.1 has no exact float; nine significant digits, which are enough to tell any two floats
  // apart, show the stored value.
  EXPECT_EQ(normalLines[13], "oldSeVolume = 0.100000001");
  EXPECT_EQ(normalLines[18], "endingSeen = [0, 0, 0, 0]");
  EXPECT_EQ(namesOf(recordCopy("PlayLayerMouso_0")), kMousoMembers);
}

// A file the layer refuses is named as such; a record without a file gets no copy. The
// normal record says the volumes were migrated, so the start-up screen writes nothing.
TEST_F(HostProgramTest, RecordNamesARefusedFileAndSkipsAMissingOne) {
  DataPlayerManager::getInstance()->getData(0)->volumeMigrated = 1;
  saveRecords();
  // Spoiled after saveRecords, which would otherwise write a good file over it. This file is there
  // but is no save, unlike the one removed next.
  std::ofstream(writable() + "/PlayLayerMouso_0", std::ios::trunc) << "not a save";
  std::filesystem::remove(writable() + "/System");
  const Outcome outcome = runHost({"--frames", "1", "--writable", writable(), "--record", recordFolder()});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_EQ(recordCopy("PlayLayerMouso_0"), "(unreadable: the file layer refuses it)\n");
  EXPECT_EQ(recordCopy("System"), "(no copy)");
  EXPECT_NE(recordCopy("PlayLayer_0"), "(no copy)");
}

// The title's test assets hold no doll atlas, so each face change of the idle doll prints its
// missing instant face: the frame of the first change shows where the seed's draws put it.
TEST_F(HostProgramTest, TwoSeedsChangeTheDollsFaceAtDifferentFrames) {
  DataPlayer* player = DataPlayerManager::getInstance()->getData(0);
  // With no tutorial pending and the language chosen, the run reaches the hub without the panel
  // and the opening, so the script needs one tap where the first start needs five.
  player->tutorialPending = 0;
  player->volumeMigrated = 1;
  DataSystemManager::getInstance()->getData()->langChosen = true;
  saveRecords();
  const std::string script = writeScript("1 clock 1750003600\n200 tap 160 381\n");  // start on the hub
  auto run = [&](const char* seed) {
    const std::string folder = pathInWritable(std::string("run-") + seed);
    // Seed 1 runs twice, and copy refuses to write over files that exist, so the folder goes
    // first. Each run gets its own copy of the saves, so what one run writes cannot reach the
    // next.
    std::filesystem::remove_all(folder);
    std::filesystem::copy(writable(), folder);
    const Outcome outcome =
        runHost({"--frames", "1200", "--seed", seed, "--assets", titleAssets(), "--writable", folder, "--script", script});
    EXPECT_NE(outcome.output.find("scene: transition ended on GameScene"), std::string::npos) << outcome.output;
    return outcome.output;
  };
  // Gives the frame mark of the first face change, such as '[frame 412]', or '(no change)'. The
  // mark alone is compared, since the message after it is the same for both seeds.
  auto firstChange = [](const std::string& output) {
    const size_t change = output.find("frame missing, frame kept: doll_instant_0.png");
    if (change == std::string::npos) return std::string("(no change)");
    const size_t start = output.rfind("[frame ", change);
    return output.substr(start, output.find(']', start) - start + 1);
  };
  const std::string one = run("1");
  // The whole output must repeat for one seed, so that a difference between two seeds can be put
  // down to the seed.
  EXPECT_EQ(run("1"), one);
  const std::string two = firstChange(run("2"));
  // Both runs must show a change; otherwise '(no change)' against a frame would pass the last
  // check.
  EXPECT_NE(firstChange(one), "(no change)");
  EXPECT_NE(two, "(no change)");
  EXPECT_NE(two, firstChange(one));
}

// A first start from an empty folder, through the language panel, the opening's three pages and
// the quiet hub into play, leaves all three records.
TEST_F(HostProgramTest, RecordOfAFreshFirstStartNamesEveryMemberOfTheThreeRecordsInFileOrder) {
  const std::string script = writeScript(kFirstStartScript);
  // The last tap of the script is in frame 250, which leaves 50 frames for the transition into
  // play. No records were saved beforehand, so the host makes the folder and the files itself.
  const Outcome outcome = runHost({"--frames", "300", "--assets", titleAssets(), "--writable", writable(), "--script",
                                   script, "--record", recordFolder()});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("scene: transition ended on GameScene"), std::string::npos) << outcome.output;
  EXPECT_EQ(namesOf(recordCopy("System")), kSystemMembers);
  EXPECT_EQ(namesOf(recordCopy("PlayLayer_0")), kNormalMembers);
  EXPECT_EQ(namesOf(recordCopy("PlayLayerMouso_0")), kMousoMembers);
}

// The save-file key reaches neither the host's output nor any file of the run: the save
// files, their temporary files and the record copies.
TEST_F(HostProgramTest, TheSaveFileKeyIsNeitherPrintedNorWritten) {
  const std::string key = BuildSettings::kSaveFileKey;
  // find matches an empty text at position 0 of anything, so the checks below need a key with
  // characters in it.
  ASSERT_FALSE(key.empty());
  const std::string script = writeScript(kFirstStartScript);
  const Outcome outcome = runHost({"--frames", "300", "--assets", titleAssets(), "--writable", writable(), "--script",
                                   script, "--record", recordFolder(), "--show-saves"});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  // Shows that saving took place; a run that saved nothing would say little about the key.
  EXPECT_NE(outcome.output.find("host: saved PlayLayerMouso_0"), std::string::npos) << outcome.output;
  EXPECT_EQ(outcome.output.find(key), std::string::npos);
  int files = 0;
  for (const std::string& folder : {writable(), recordFolder()}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      // The extra brackets keep this from being read as the declaration of a function. The file is
      // opened as binary so that its bytes are searched unchanged.
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(bytes.find(key), std::string::npos) << entry.path();
      ++files;
    }
  }
  // The count fails when the folders were empty and the search had nothing to do, and also when a
  // temporary file was left behind.
  EXPECT_EQ(files, 6);  // three save files and their three copies
}

}  // namespace
