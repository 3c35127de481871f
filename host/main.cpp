// The stand-in for the phone: loads the game core, runs its real launch and then the main
// loop at a fixed 1/60 s per frame, printing the engine log and every scene change.

#include <cxxabi.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ApplicationConfig.h"
#include "app/GameApplication.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/JavaHelper.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/webview/WebView.h"
#include "helpers/htmlIcon.h"
#include "helpers/htmlProduction.h"
#include "host/HostScript.h"
#include "host/SaveKill.h"
#include "host/SaveRecords.h"
#include "host/SaveTrace.h"
#include "host/StrictNumber.h"

#ifndef KZ_HOST_WRITABLE_DIR
#define KZ_HOST_WRITABLE_DIR "host-writable"
#endif

namespace {

// The step handed to stepFrame each frame, so game time follows the frame count and not the real
// time a run takes: 600 frames are 10 s of play.
constexpr float kFrameTime = 1.0f / 60.0f;
// Larger than any screen; keeps every pixel measure the launch derives within an int.
constexpr double kMaxFramePixels = 65536.0;
// The generator's own default, so a run without --seed draws what it always drew.
constexpr uint32_t kDefaultSeed = 5489;

// The frame and second limits are spliced in from their constants, but 65536, 5489 and the default
// of 600 frames are typed into the text and must be changed together with the code.
std::string helpText() {
  const std::string maxFrames = std::to_string(host::kMaxFrames);
  // The cast drops the decimals that std::to_string prints for a floating-point value.
  const std::string maxSeconds = std::to_string(static_cast<long long>(host::kMaxSeconds));
  return "usage: kazaribo_host [options]\n"
         "Runs the game core headless: the application-init hook, the launch, then frames of 1/60 s.\n"
         "Prints the seed first, then the engine log and every scene change, each with its frame\n"
         "number; exits 0 (1 when --record cannot write its copies).\n"
         "An option or a script line it cannot run is named and the host exits 2 before any frame.\n"
         "\n"
         "  --writable DIR      the app's writable folder, created when missing (default: " KZ_HOST_WRITABLE_DIR ")\n"
         "  --assets DIR        the asset root that \"Image/...\" and \"Sound/...\" resolve against (default: .)\n"
         "  --frames N          how many frames to run, 1 to " + maxFrames + " (default: 600)\n"
         "  --seconds S         how many seconds to run, at 60 frames a second (instead of --frames);\n"
         "                      at least one frame and at most " + maxSeconds + " s\n"
         "  --frame-size WxH    the device's frame in pixels, each side above 0 and at most 65536\n"
         "                      (default: 1080x1920)\n"
         "  --insets T,B,L,R    safe-area insets in whole pixels, T + B below the frame's height and\n"
         "                      L + R below its width; the device then has a cut-out (default: none)\n"
         "  --language en|ja    the device language (default: en)\n"
         "  --seed N            seeds the engine's random generator before the launch, 0 to 4294967295\n"
         "                      (default: 5489, the generator's own), so any run can be repeated\n"
         "  --record DIR        at the end of the run, writes each save file of the writable folder\n"
         "                      deciphered into DIR as FILE.txt, one record member a line in file\n"
         "                      order (DIR is created when missing)\n"
         "  --clock S           the wall clock at the start, whole seconds since 1970 (default: the\n"
         "                      system's); it then moves only by the script's clock lines\n"
         "  --kill-in-save N    for tests: the first save written on or after frame N stops half\n"
         "                      written and the host kills itself with SIGKILL, as a power loss would\n"
         "  --show-saves        prints every save the game completes, as 'host: saved FILE'\n"
         "  --script FILE       input to inject; one command a line, '#' starts a comment:\n"
         "                        FRAME tap X Y             press at FRAME, release one frame later\n"
         "                        FRAME press|move|release|cancel ID X Y\n"
         "                        FRAME back                the Android back key\n"
         "                        FRAME clock +N | clock N  move the wall clock by N s, or set it to N\n"
         "                        FRAME background | foreground\n"
         "                        FRAME page production|icon ok|fail\n"
         "                                                  end the pending load of a cross-promotion\n"
         "                                                  web view, well or not (nothing while none)\n"
         "                      X and Y are design points from the top-left of the 320 x 640 screen\n"
         "                      (world point (X, m_cppy + 640 - Y)), finite numbers; ID is a whole\n"
         "                      number; N whole seconds that keep the clock within 64 bits.\n"
         "                      FRAME counts the host's frames from 1 (up to " + maxFrames + "); lines go in\n"
         "                      frame order.\n"
         "  --help              this text\n";
}

// Stays 0 through the launch, then counts from 1. The log sinks read it, and the save hooks get
// its address, so it has to live as long as the process.
long long g_frame = 0;
// The sum of the script's clock jumps since the last clock set; the wall clock is a base plus this
// offset.
int64_t g_clock_offset = 0;
// Chooses that base: g_clock_value when true, the running system clock when false. Once true it
// stays true, so time then stands still between clock lines.
bool g_clock_absolute = false;
int64_t g_clock_value = 0;

int64_t systemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Gives the class name of the object itself rather than of the pointer's declared type. A name
// that cannot be demangled is returned in its mangled form.
std::string typeName(const engine::Node* node) {
  if (!node) return "(none)";
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it has to be released with std::free and
  // not with delete.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : typeid(*node).name();
}

// Names a scene by the class of its first child; a null scene and one without children read the
// same.
std::string describe(const engine::Scene* scene) {
  if (!scene || scene->getChildren().empty()) return "empty scene";
  return typeName(scene->getChildren().front());
}

// Prints why the host cannot run and gives the exit code for it.
int refuse(const std::string& what) {
  // Goes to stderr, apart from the run's log on stdout. The exit code is returned so that main can
  // write "return refuse(...)" in one step.
  std::fprintf(stderr, "kazaribo_host: %s\n", what.c_str());
  return 2;
}

std::string inQuotes(std::string_view text) { return "'" + std::string(text) + "'"; }

// The range of parseReal includes its ends, so 0 passes there and needs the second test to be
// refused.
bool parseSide(std::string_view text, double& side) {
  return host::parseReal(text, 0.0, kMaxFramePixels, side) && side > 0.0;
}

// Splits at the first 'x': "1080x1920" gives 1080 and 1920, while "10x20x30" leaves "20x30" as the
// second number and is refused. On failure w may already be overwritten, so callers must not go on
// with it.
bool parseSize(std::string_view text, double& w, double& h) {
  const size_t x = text.find('x');
  return x != std::string_view::npos && parseSide(text.substr(0, x), w) && parseSide(text.substr(x + 1), h);
}

// Cuts one number off the front per round. The fourth takes all the remaining text, so a fifth
// value leaves a comma inside it and is refused, and fewer than four run out of commas.
bool parseInsets(std::string_view text, int insets[4]) {
  for (int i = 0; i < 4; ++i) {
    const size_t comma = i < 3 ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return false;
    int64_t value = 0;
    // The upper bound of INT_MAX is what makes the cast to int below lossless.
    if (!host::parseWhole(text.substr(0, comma), 0, INT_MAX, value)) return false;
    insets[i] = static_cast<int>(value);
    // The last round has no comma to skip; removing one character more than the text holds would
    // be undefined behaviour.
    text.remove_prefix(i < 3 ? comma + 1 : comma);
  }
  return true;
}

// Creates the folder when missing and makes sure a file can be written into it.
bool prepareWritable(const std::string& folder, std::string& why) {
  // The error_code overloads report failures here instead of throwing, so each one becomes a
  // reason for the caller to print.
  std::error_code error;
  if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
    why = "not a folder";
    return false;
  }
  // Creates missing parent folders too, and reports no error when the folder already exists.
  std::filesystem::create_directories(folder, error);
  if (error) {
    why = "cannot create the folder: " + error.message();
    return false;
  }
  // mkstemp replaces the six X in place, so afterwards probe holds the real file name that unlink
  // needs. Actually creating a file also catches a folder that exists but is read-only.
  std::string probe = folder + "/.kazaribo_host_XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    why = std::string("cannot write into the folder: ") + std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

// Prints the reason itself, so on false the caller only has to exit with 2. clockNow is the
// clock's starting value, against which the parser checks the script's clock lines.
bool readScript(const std::string& path, int64_t clockNow, std::vector<host::ScriptCommand>& commands) {
  std::error_code error;
  // On Linux a file stream can open a folder and then merely fail to read from it, which would
  // look like an empty script.
  if (std::filesystem::is_directory(path, error)) {
    refuse("cannot read script " + path + ": it is a folder");
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    refuse("cannot read script " + path + ": " + std::strerror(errno));
    return false;
  }
  host::ScriptFault fault;
  if (!host::parseScript(in, clockNow, commands, fault)) {
    refuse(path + ":" + std::to_string(fault.line) + ": " + fault.what);
    return false;
  }
  return true;
}

// Turns a script point, measured down from the top, into a world point measured up. With m_cppy at
// 40, y = 100 becomes 40 + 640 - 100 = 580.
engine::Vec2 fromTop(double x, double y) {
  return engine::Vec2(static_cast<float>(x), ApplicationConfig::getInstance()->m_cppy + 640.0f - static_cast<float>(y));
}

// Carries out one script command; the player calls it before the frame is stepped. Touches and
// keys are only queued on the director, while clock, background, foreground and page commands act
// at once.
void run(const host::ScriptCommand& c) {
  using Kind = host::ScriptCommand::Kind;
  engine::Director* director = engine::Director::getInstance();
  // Worked out for every kind; those without a position just ignore it.
  const engine::Vec2 at = fromTop(c.x, c.y);
  switch (c.kind) {
    case Kind::Tap: director->queueTouch(engine::TouchPhase::Began, 0, at); break;
    case Kind::Press: director->queueTouch(engine::TouchPhase::Began, c.id, at); break;
    case Kind::Move: director->queueTouch(engine::TouchPhase::Moved, c.id, at); break;
    case Kind::Release: director->queueTouch(engine::TouchPhase::Ended, c.id, at); break;
    case Kind::Cancel: director->queueTouch(engine::TouchPhase::Cancelled, c.id, at); break;
    case Kind::Back:
      // Both halves of the key press are queued within one frame, down before up.
      director->queueKey(engine::KeyCode::KEY_BACK, true);
      director->queueKey(engine::KeyCode::KEY_BACK, false);
      break;
    // The script was checked against the clock's range, so the offset does not overflow.
    case Kind::ClockJump: g_clock_offset += c.seconds; break;
    case Kind::ClockSet:
      // The offset is cleared because earlier jumps would otherwise be added to the new time:
      // after +50, setting 1000 gives 1000, and a later +5 gives 1005.
      g_clock_absolute = true;
      g_clock_value = c.seconds;
      g_clock_offset = 0;
      break;
    case Kind::Background: engine::Application::getInstance()->applicationDidEnterBackground(); break;
    case Kind::Foreground: engine::Application::getInstance()->applicationWillEnterForeground(); break;
    case Kind::Page: {
      // The casts give both branches the common base type that the conditional operator needs.
      BasehtmlHelper* page = c.view == host::ScriptCommand::View::Production
                                 ? static_cast<BasehtmlHelper*>(htmlProduction::getInstance())
                                 : static_cast<BasehtmlHelper*>(htmlIcon::getInstance());
      // Without a helper or an open view nothing is ended, yet the input line below is still
      // printed.
      if (page && page->getView()) page->getView()->finishLoading(c.ok);
      break;
    }
  }
  // Printed after the command has run, so lines logged directly by its effect come before it.
  std::printf("[frame %lld] input: %s\n", g_frame, host::kindName(c.kind));
}

}  // namespace

// Checks the options, the script and the folders before it touches the engine, so bad input ends
// with 2 and no frame run. Then it sets up the device and the sinks, launches the game, steps the
// frames and finally copies the saves. The launch must come after the setup, since it runs with
// whatever folder, language, frame size and clock are set by then.
int main(int argc, char** argv) {
  std::string writable = KZ_HOST_WRITABLE_DIR;
  std::string assets = ".";
  std::string script;
  int64_t frames = 600;
  double width = 1080, height = 1920;
  std::string insetsText;  // checked against the frame once every option is read
  int insets[4] = {0, 0, 0, 0};  // top, bottom, left, right
  engine::Language language = engine::Language::English;
  // Wider than the generator's 32-bit seed, so the range is checked before the value is narrowed.
  int64_t seed = kDefaultSeed;
  std::string record;  // where the save files' copies go; none when empty
  int64_t killFrame = 0;  // none when 0
  bool showSaves = false;

  // Options are handled from left to right and a later one overrides an earlier one. --frames and
  // --seconds write the same variable, so the last of the two decides.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(helpText().c_str(), stdout);
      return 0;
    }
    if (arg == "--show-saves") {
      showSaves = true;
      continue;
    }
    // Each name listed here needs its own branch below, because the final else treats whatever is
    // left as --script.
    const bool takesValue = arg == "--writable" || arg == "--assets" || arg == "--frames" || arg == "--seconds" ||
                            arg == "--frame-size" || arg == "--insets" || arg == "--language" || arg == "--script" ||
                            arg == "--seed" || arg == "--record" || arg == "--clock" || arg == "--kill-in-save";
    if (!takesValue) return refuse("unknown option " + arg + "\n" + helpText());
    // The next argument is taken as the value whatever it looks like, even if it begins with
    // dashes.
    if (i + 1 >= argc) return refuse(arg + " needs a value\n" + helpText());
    const std::string value = argv[++i];
    if (arg == "--writable") {
      writable = value;
    } else if (arg == "--assets") {
      assets = value;
    } else if (arg == "--frames") {
      if (!host::parseWhole(value, 1, host::kMaxFrames, frames))
        return refuse("--frames takes a whole number from 1 to " + std::to_string(host::kMaxFrames) + ", not " +
                      inQuotes(value));
    } else if (arg == "--seconds") {
      double seconds = 0;
      // Adding 0.5 before the cut to an integer rounds to the nearest frame, and the test refuses
      // what would round to none: 0.01 s gives 1.1 and so one frame, 0.008 s gives 0.98 and is
      // refused.
      if (!host::parseReal(value, 0.0, host::kMaxSeconds, seconds) || seconds * 60.0 + 0.5 < 1.0)
        return refuse("--seconds takes a number of seconds of at least one frame (1/120 s) and at most " +
                      std::to_string(static_cast<long long>(host::kMaxSeconds)) + ", not " + inQuotes(value));
      frames = static_cast<int64_t>(seconds * 60.0 + 0.5);
    } else if (arg == "--frame-size") {
      if (!parseSize(value, width, height))
        return refuse("--frame-size takes WxH in pixels, each side above 0 and at most 65536, not " + inQuotes(value));
    } else if (arg == "--insets") {
      insetsText = value;
    } else if (arg == "--seed") {
      if (!host::parseWhole(value, 0, UINT32_MAX, seed))
        return refuse("--seed takes a whole number from 0 to 4294967295, not " + inQuotes(value));
    } else if (arg == "--record") {
      record = value;
    } else if (arg == "--clock") {
      if (!host::parseWhole(value, INT64_MIN, INT64_MAX, g_clock_value))
        return refuse("--clock takes whole seconds, not " + inQuotes(value));
      // From here on the system clock is no longer read for the game's time, so a run does not
      // depend on when it is started.
      g_clock_absolute = true;
    } else if (arg == "--kill-in-save") {
      if (!host::parseWhole(value, 1, host::kMaxFrames, killFrame))
        return refuse("--kill-in-save takes a frame from 1 to " + std::to_string(host::kMaxFrames) + ", not " +
                      inQuotes(value));
    } else if (arg == "--language") {
      if (value != "en" && value != "ja") return refuse("--language takes en or ja, not " + inQuotes(value));
      language = value == "ja" ? engine::Language::Japanese : engine::Language::English;
    } else {
      script = value;
    }
  }
  // An empty --insets value counts as no option at all, while 0,0,0,0 still reports a cut-out.
  const bool cutout = !insetsText.empty();
  // parseInsets has to come first, as it fills the values compared after it. The sums are made in
  // 64 bits because two insets near INT_MAX would overflow an int. At a height of 1920, T + B may
  // reach 1919.
  if (cutout && (!parseInsets(insetsText, insets) || insets[0] + int64_t(insets[1]) >= height ||
                 insets[2] + int64_t(insets[3]) >= width))
    return refuse("--insets takes T,B,L,R in whole pixels of 0 or more, T + B below the frame's height and L + R "
                  "below its width, not " + inQuotes(insetsText));

  std::vector<host::ScriptCommand> commands;
  // Read only after all options, so --clock counts wherever it stands on the command line.
  if (!script.empty() && !readScript(script, g_clock_absolute ? g_clock_value : systemSeconds(), commands)) return 2;
  std::string why;
  if (!prepareWritable(writable, why)) return refuse("--writable " + writable + ": " + why);
  // Tried before the run, so a folder that cannot be written is reported now and not after the
  // last frame.
  if (!record.empty() && !prepareWritable(record, why)) return refuse("--record " + record + ": " + why);

  std::printf("[frame 0] host: seed %lld\n", static_cast<long long>(seed));
  // Seeding before the launch makes the launch's own draws from this generator repeatable too.
  engine::RandomEngine::shared().seed(static_cast<uint32_t>(seed));

  engine::FileUtils::shared().setWritablePath(writable);
  engine::FileUtils::shared().setAssetRoot(assets);
  engine::setDeviceLanguage(language);
  engine::GLView::setDeviceFrameSize(engine::Size(width, height));
  // The device takes the insets as bottom, left, right, top, while the option gives top, bottom,
  // left, right: 80,40,0,0 is passed on as {40, 0, 0, 80}.
  engine::JavaHelper::setDeviceCutout(cutout, cutout ? std::vector<int>{insets[1], insets[2], insets[3], insets[0]}
                                                     : std::vector<int>{});
  // Evaluated at each call from the clock globals, so a clock line in the script shows at the next
  // reading.
  engine::setWallClockSource([] {
    int64_t now = 0;
    // Checked against the clock at the start; the system clock may have moved on since.
    if (__builtin_add_overflow(g_clock_absolute ? g_clock_value : systemSeconds(), g_clock_offset, &now))
      now = g_clock_offset > 0 ? INT64_MAX : INT64_MIN;
    return now;
  });
  // Installed before the launch so that the launch's log lines are printed as well, under frame 0.
  engine::setLogSink([](engine::LogPriority, const std::string& tag, const std::string& line) {
    std::printf("[frame %lld] %s: %s\n", g_frame, tag.c_str(), line.c_str());
  });
  engine::setMessageBoxSink([](const engine::MessageBoxCall& call) {
    std::printf("[frame %lld] message box: %s / %s\n", g_frame, call.title.c_str(), call.message.c_str());
  });
  engine::Director* director = engine::Director::getInstance();
  director->setSceneChangeObserver([](const engine::Director::SceneChange& change) {
    using Kind = engine::Director::SceneChange::Kind;
    // The last text is the fallback for any kind other than the three tested.
    const char* what = change.kind == Kind::Run               ? "first scene"
                       : change.kind == Kind::Replace         ? "replaced by"
                       : change.kind == Kind::TransitionStart ? "transition to"
                                                              : "transition ended on";
    std::string extra;
    if (change.transition) {
      // snprintf cuts the text at 63 characters, so a very long class name shortens the line
      // instead of overrunning the buffer.
      char text[64];
      std::snprintf(text, sizeof text, " (%s, %.2f s)", typeName(change.transition).c_str(),
                    change.transition->getDuration());
      extra = text;
    }
    std::printf("[frame %lld] scene: %s %s%s\n", g_frame, what, describe(change.scene).c_str(), extra.c_str());
  });

  applicationInitHook();
  // As the engine does: the context attributes are asked for before the launch.
  engine::Application::getInstance()->initGLContextAttrs();
  engine::Application::getInstance()->applicationDidFinishLaunching();
  // Both hooks take the address of g_frame, not its value, so they can follow the count as the
  // loop advances.
  if (killFrame > 0) host::armSaveKill(killFrame, &g_frame);
  if (showSaves) host::traceSaves(&g_frame);

  host::ScriptPlayer player(std::move(commands));
  // Input goes in before the step, so a command for frame N is already in place when frame N is
  // stepped.
  for (g_frame = 1; g_frame <= frames; ++g_frame) {
    player.runFrame(g_frame, run);
    director->stepFrame(kFrameTime);
  }
  // The loop ends with g_frame one too high; putting it back makes the closing line and anything
  // logged by the reset carry the last frame run.
  g_frame = frames;
  std::printf("[frame %lld] host: ran %lld frames, current screen %s\n", g_frame, static_cast<long long>(frames),
              describe(director->getCurrentScene()).c_str());
  // Must follow the line above, which still describes the current scene.
  director->reset();
  std::fflush(stdout);
  // Comes after the reset, so a save written during that teardown is copied as well. The run
  // itself is complete by now, hence exit code 1 and not 2.
  if (!record.empty() && !host::recordSaveFiles(engine::FileUtils::shared().getWritablePath(), record + "/", why)) {
    std::fprintf(stderr, "kazaribo_host: --record %s: %s\n", record.c_str(), why.c_str());
    return 1;
  }
  return 0;
}
