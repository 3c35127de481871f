// Runs the host program on scripts, one run after another in one writable folder, and
// compares what each run printed, filtered, with its checked-in expected file.
//
//   golden_run --sources DIR --writable DIR [--log PREFIX]... -- HOST [HOST ARGS]... -- STEP...
//
// Steps, in order:
//   empty                       removes the writable folder and creates it again
//   prepare PROGRAM [ARG]... end runs PROGRAM with the writable folder as its first argument
//   run FRAMES SCRIPT EXPECTED  runs the host for FRAMES frames on SCRIPT (--writable,
//                               --script and --record are added), filters its output and
//                               compares it; EXPECTED "-" compares nothing
//   killed FRAMES FROM SCRIPT EXPECTED
//                               the same with --kill-in-save FROM: the host must die of
//                               SIGKILL in a save
//   records EXPECTED            compares the save files the last run left, as the host's
//                               --record writes them, each under a "# FILE" line
//   files EXPECTED              compares the names of the files in the writable folder
// SCRIPT and EXPECTED are relative to --sources. The filter keeps, in order: the scene
// changes, the inputs, the host's last line ("host: ran ...") or its kill, its saves ("host:
// saved FILE", with --show-saves), the engine log lines whose text starts with one of the
// --log prefixes ("%d" stands for the lines that are one whole number), and the platform
// calls, which reach the Java bridge as "No Java VM: cannot call CLASS.METHOD" and are kept
// as "platform: METHOD".
//
// A difference prints both sides whole and fails. With KZ_GOLDEN_REGENERATE set to a
// non-empty value the expected files are rewritten instead (tools/regenerate_golden.sh).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Options {
  std::string sources;
  std::string writable;
  std::vector<std::string> logPrefixes;
  std::vector<std::string> host;
  std::vector<std::string> steps;
};

int usage(const std::string& why) {
  std::cerr << "golden_run: " << why << "\n"
            << "usage: golden_run --sources DIR --writable DIR [--log PREFIX]... -- HOST [ARGS]... -- STEP...\n";
  return 2;
}

// Runs the program and gives its exit status, 128 + the signal when a signal ended it (as
// a shell says), -1 when it could not start; its standard output goes to `output` when given.
int runProgram(const std::vector<std::string>& command, std::string* output) {
  std::vector<char*> argv;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int pipeFds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output) {
    if (::pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  }
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (output) {
    ::close(pipeFds[1]);
    if (spawned == 0) {
      char buffer[4096];
      ssize_t n = 0;
      while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) output->append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
  }
  if (spawned != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// "[frame N] TAG: TEXT" split into the frame part ("[frame N]"), the tag and the text; false
// for any other line.
bool splitLine(const std::string& line, std::string& frame, std::string& tag, std::string& text) {
  if (line.rfind("[frame ", 0) != 0) return false;
  const size_t close = line.find("] ");
  if (close == std::string::npos) return false;
  const size_t colon = line.find(": ", close + 2);
  if (colon == std::string::npos) return false;
  frame = line.substr(0, close + 1);
  tag = line.substr(close + 2, colon - close - 2);
  text = line.substr(colon + 2);
  return true;
}

std::vector<std::string> filter(const std::vector<std::string>& lines, const std::vector<std::string>& logPrefixes) {
  static const std::string kBridge = "No Java VM: cannot call ";
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    std::string frame, tag, text;
    if (!splitLine(line, frame, tag, text)) continue;
    if (tag == "scene" || tag == "input" ||
        (tag == "host" && (text.rfind("ran ", 0) == 0 || text.rfind("SIGKILL ", 0) == 0 ||
                           text.rfind("saved ", 0) == 0))) {
      kept.push_back(line);
    } else if (text.rfind(kBridge, 0) == 0) {
      // The activity's class is a setting of the build; the method says what was asked.
      const std::string target = text.substr(kBridge.size());
      kept.push_back(frame + " platform: " + target.substr(target.rfind('.') + 1));
    } else if (tag == "engine") {
      const bool number = !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos;
      for (const std::string& prefix : logPrefixes) {
        if (prefix == "%d" ? number : text.rfind(prefix, 0) == 0) {
          kept.push_back(line);
          break;
        }
      }
    }
  }
  return kept;
}

bool readLines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  lines = linesOf(text.str());
  return true;
}

void printSide(const char* title, const std::vector<std::string>& lines) {
  std::cout << "--- " << title << " (" << lines.size() << " lines)\n";
  for (const std::string& line : lines) std::cout << line << "\n";
}

// Compares lines with the expected file `expectedName`, or rewrites the file when
// KZ_GOLDEN_REGENERATE is set; `what` names the lines in the messages. True when they
// matched (or were rewritten).
bool compareWithExpected(const Options& options, const std::string& what, const std::vector<std::string>& actual,
                         const std::string& expectedName) {
  const std::string expectedPath = options.sources + "/" + expectedName;
  const char* regenerate = std::getenv("KZ_GOLDEN_REGENERATE");
  if (regenerate && *regenerate) {
    std::ofstream out(expectedPath, std::ios::trunc);
    for (const std::string& line : actual) out << line << "\n";
    out.close();
    if (!out) {
      std::cout << "golden_run: cannot write " << expectedPath << "\n";
      return false;
    }
    std::cout << "golden_run: rewrote " << expectedPath << " (" << actual.size() << " lines)\n";
    return true;
  }
  std::vector<std::string> expected;
  if (!readLines(expectedPath, expected)) {
    std::cout << "golden_run: cannot read " << expectedPath << "\n";
    printSide("actual", actual);
    return false;
  }
  if (expected == actual) {
    std::cout << "golden_run: " << what << " matches " << expectedName << " (" << actual.size() << " lines)\n";
    return true;
  }
  size_t first = 0;
  while (first < expected.size() && first < actual.size() && expected[first] == actual[first]) ++first;
  std::cout << "golden_run: " << what << " differs from " << expectedName << " at line " << first + 1 << "\n"
            << "expected: " << (first < expected.size() ? expected[first] : "(end)") << "\n"
            << "actual:   " << (first < actual.size() ? actual[first] : "(end)") << "\n";
  printSide(("expected, " + expectedName).c_str(), expected);
  printSide("actual", actual);
  return false;
}

// Where the host writes the readable copies of the save files at the end of each run.
std::string recordsFolder(const Options& options) { return options.writable + "-records"; }

// One run step, or with `killFrom` a killed one; true when the host ended as it should and
// its output matched (or was rewritten).
bool runStep(const Options& options, const std::string& frames, const std::string& killFrom,
             const std::string& script, const std::string& expectedName) {
  std::error_code error;
  std::filesystem::remove_all(recordsFolder(options), error);
  std::vector<std::string> command = options.host;
  for (const std::string& arg :
       {std::string("--writable"), options.writable, std::string("--script"), options.sources + "/" + script,
        std::string("--frames"), frames, std::string("--record"), recordsFolder(options)})
    command.push_back(arg);
  if (!killFrom.empty()) {
    command.push_back("--kill-in-save");
    command.push_back(killFrom);
  }
  std::string output;
  const int status = runProgram(command, &output);
  const int wanted = killFrom.empty() ? 0 : 128 + SIGKILL;
  if (status != wanted) {
    std::cout << "golden_run: the host exited with " << status << ", not " << wanted << ", on " << script << "\n"
              << output;
    return false;
  }
  if (expectedName == "-") return true;
  return compareWithExpected(options, script, filter(linesOf(output), options.logPrefixes), expectedName);
}

// The readable save files of the last run, each under a "# FILE" line, in the order of their
// names; true when they match the expected file (or it was rewritten).
bool recordsStep(const Options& options, const std::string& expectedName) {
  std::vector<std::filesystem::path> copies;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(recordsFolder(options), error))
    copies.push_back(entry.path());
  std::sort(copies.begin(), copies.end());
  std::vector<std::string> lines;
  for (const std::filesystem::path& copy : copies) {
    std::vector<std::string> record;
    if (!readLines(copy.string(), record)) {
      std::cout << "golden_run: cannot read " << copy << "\n";
      return false;
    }
    lines.push_back("# " + copy.stem().string());
    lines.insert(lines.end(), record.begin(), record.end());
  }
  return compareWithExpected(options, "the saved records", lines, expectedName);
}

// The names of the files in the writable folder, in order.
bool filesStep(const Options& options, const std::string& expectedName) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(options.writable, error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return compareWithExpected(options, "the writable folder", names, expectedName);
}

bool emptyFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  if (error) return false;
  return std::filesystem::create_directories(folder, error) && !error;
}

int runSteps(const Options& options) {
  const std::vector<std::string>& steps = options.steps;
  bool ok = true;
  for (size_t i = 0; i < steps.size();) {
    const std::string& step = steps[i];
    if (step == "empty") {
      if (!emptyFolder(options.writable)) return usage("cannot empty " + options.writable);
      i += 1;
    } else if (step == "prepare") {
      std::vector<std::string> command;
      size_t j = i + 1;
      for (; j < steps.size() && steps[j] != "end"; ++j) command.push_back(steps[j]);
      if (command.empty() || j == steps.size()) return usage("prepare needs a program and an end");
      command.insert(command.begin() + 1, options.writable);
      const int status = runProgram(command, nullptr);
      if (status != 0) {
        std::cout << "golden_run: " << command[0] << " exited with " << status << "\n";
        return 1;
      }
      i = j + 1;
    } else if (step == "records" || step == "files") {
      if (i + 1 >= steps.size()) return usage(step + " needs EXPECTED");
      ok = (step == "records" ? recordsStep(options, steps[i + 1]) : filesStep(options, steps[i + 1])) && ok;
      i += 2;
    } else if (step == "run") {
      if (i + 3 >= steps.size()) return usage("run needs FRAMES SCRIPT EXPECTED");
      ok = runStep(options, steps[i + 1], "", steps[i + 2], steps[i + 3]) && ok;
      i += 4;
    } else if (step == "killed") {
      if (i + 4 >= steps.size()) return usage("killed needs FRAMES FROM SCRIPT EXPECTED");
      ok = runStep(options, steps[i + 1], steps[i + 2], steps[i + 3], steps[i + 4]) && ok;
      i += 5;
    } else {
      return usage("unknown step " + step);
    }
  }
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage(arg + " needs a value");
    if (arg == "--sources") {
      options.sources = argv[++i];
    } else if (arg == "--writable") {
      options.writable = argv[++i];
    } else if (arg == "--log") {
      options.logPrefixes.push_back(argv[++i]);
    } else {
      return usage("unknown option " + arg);
    }
  }
  for (++i; i < argc && std::strcmp(argv[i], "--") != 0; ++i) options.host.push_back(argv[i]);
  for (++i; i < argc; ++i) options.steps.push_back(argv[i]);
  if (options.sources.empty() || options.writable.empty() || options.host.empty() || options.steps.empty())
    return usage("--sources, --writable, the host and the steps are needed");
  return runSteps(options);
}
