// The stand-in for the phone: loads the game core, runs its real launch and then the main
// loop at a fixed 1/60 s per frame, printing the engine log and every scene change.

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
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

#ifndef KZ_HOST_WRITABLE_DIR
#define KZ_HOST_WRITABLE_DIR "host-writable"
#endif

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

const char kHelp[] =
    "usage: kazaribo_host [options]\n"
    "Runs the game core headless: the application-init hook, the launch, then frames of 1/60 s.\n"
    "Prints the engine log and every scene change, each with its frame number; exits 0.\n"
    "\n"
    "  --writable DIR      the app's writable folder (default: " KZ_HOST_WRITABLE_DIR ")\n"
    "  --assets DIR        the asset root that \"Image/...\" and \"Sound/...\" resolve against (default: .)\n"
    "  --frames N          how many frames to run (default: 600)\n"
    "  --seconds S         how many seconds to run, at 60 frames a second (instead of --frames)\n"
    "  --frame-size WxH    the device's frame in pixels (default: 1080x1920)\n"
    "  --insets T,B,L,R    safe-area insets in pixels; the device then has a cut-out (default: none)\n"
    "  --language en|ja    the device language (default: en)\n"
    "  --script FILE       input to inject; one command a line, '#' starts a comment:\n"
    "                        FRAME tap X Y             press at FRAME, release one frame later\n"
    "                        FRAME press|move|release|cancel ID X Y\n"
    "                        FRAME back                the Android back key\n"
    "                        FRAME clock +N | clock N  move the wall clock by N s, or set it to N\n"
    "                        FRAME background | foreground\n"
    "                      X and Y are design points from the top-left of the 320 x 640 screen\n"
    "                      (world point (X, m_cppy + 640 - Y)); FRAME counts the host's frames from 1.\n"
    "  --help              this text\n";

struct Command {
  long frame = 0;
  std::string verb;
  std::vector<double> args;
  int line = 0;
};

long g_frame = 0;
int64_t g_clock_offset = 0;
bool g_clock_absolute = false;
int64_t g_clock_value = 0;

std::string typeName(const engine::Node* node) {
  if (!node) return "(none)";
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : typeid(*node).name();
}

std::string describe(const engine::Scene* scene) {
  if (!scene || scene->getChildren().empty()) return "empty scene";
  return typeName(scene->getChildren().front());
}

bool parseSize(const std::string& text, float& w, float& h) {
  return std::sscanf(text.c_str(), "%fx%f", &w, &h) == 2 && w > 0 && h > 0;
}

bool parseScript(const std::string& path, std::vector<Command>& out) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "kazaribo_host: cannot read script %s\n", path.c_str());
    return false;
  }
  static const std::map<std::string, size_t> kArgs = {{"tap", 2},   {"press", 3}, {"move", 3},       {"release", 3},
                                                      {"cancel", 3}, {"back", 0}, {"background", 0}, {"foreground", 0}};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    Command c;
    c.line = number;
    if (!(words >> c.frame)) continue;  // blank line
    if (!(words >> c.verb) || c.frame < 1) {
      std::fprintf(stderr, "kazaribo_host: %s:%d: expected FRAME COMMAND\n", path.c_str(), number);
      return false;
    }
    if (c.verb == "clock") {
      std::string value;
      words >> value;
      if (value.empty()) {
        std::fprintf(stderr, "kazaribo_host: %s:%d: clock needs a value\n", path.c_str(), number);
        return false;
      }
      c.verb = value[0] == '+' || value[0] == '-' ? "clock+" : "clock=";
      c.args.push_back(std::strtod(value.c_str(), nullptr));
    } else {
      auto known = kArgs.find(c.verb);
      double v;
      while (words >> v) c.args.push_back(v);
      if (known == kArgs.end() || c.args.size() != known->second) {
        std::fprintf(stderr, "kazaribo_host: %s:%d: unknown command or wrong arguments: %s\n", path.c_str(), number,
                     c.verb.c_str());
        return false;
      }
    }
    out.push_back(c);
  }
  return true;
}

engine::Vec2 fromTop(double x, double y) {
  return engine::Vec2(static_cast<float>(x), ApplicationConfig::getInstance()->m_cppy + 640.0f - static_cast<float>(y));
}

void run(const Command& c, std::vector<Command>& later) {
  engine::Director* director = engine::Director::getInstance();
  auto touch = [&](engine::TouchPhase phase) {
    director->queueTouch(phase, static_cast<int>(c.args[0]), fromTop(c.args[1], c.args[2]));
  };
  if (c.verb == "tap") {
    director->queueTouch(engine::TouchPhase::Began, 0, fromTop(c.args[0], c.args[1]));
    Command up = c;
    up.frame = c.frame + 1;
    up.verb = "release";
    up.args = {0, c.args[0], c.args[1]};
    later.push_back(up);
  } else if (c.verb == "press") {
    touch(engine::TouchPhase::Began);
  } else if (c.verb == "move") {
    touch(engine::TouchPhase::Moved);
  } else if (c.verb == "release") {
    touch(engine::TouchPhase::Ended);
  } else if (c.verb == "cancel") {
    touch(engine::TouchPhase::Cancelled);
  } else if (c.verb == "back") {
    director->queueKey(engine::KeyCode::KEY_BACK, true);
    director->queueKey(engine::KeyCode::KEY_BACK, false);
  } else if (c.verb == "clock+") {
    g_clock_offset += static_cast<int64_t>(c.args[0]);
  } else if (c.verb == "clock=") {
    g_clock_absolute = true;
    g_clock_value = static_cast<int64_t>(c.args[0]);
    g_clock_offset = 0;
  } else if (c.verb == "background") {
    engine::Application::getInstance()->applicationDidEnterBackground();
  } else if (c.verb == "foreground") {
    engine::Application::getInstance()->applicationWillEnterForeground();
  }
  std::printf("[frame %ld] input: %s\n", g_frame, c.verb.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::string writable = KZ_HOST_WRITABLE_DIR;
  std::string assets = ".";
  std::string script;
  long frames = 600;
  float width = 1080, height = 1920;
  bool cutout = false;
  int insets[4] = {0, 0, 0, 0};  // top, bottom, left, right
  engine::Language language = engine::Language::English;

  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "kazaribo_host: %s needs a value\n%s", arg.c_str(), kHelp);
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (arg == "--writable") {
      writable = value();
    } else if (arg == "--assets") {
      assets = value();
    } else if (arg == "--frames") {
      frames = std::strtol(value().c_str(), nullptr, 10);
    } else if (arg == "--seconds") {
      frames = static_cast<long>(std::strtod(value().c_str(), nullptr) * 60.0 + 0.5);
    } else if (arg == "--frame-size") {
      if (!parseSize(value(), width, height)) {
        std::fprintf(stderr, "kazaribo_host: --frame-size takes WxH\n");
        return 2;
      }
    } else if (arg == "--insets") {
      const std::string text = value();
      if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &insets[0], &insets[1], &insets[2], &insets[3]) != 4) {
        std::fprintf(stderr, "kazaribo_host: --insets takes T,B,L,R\n");
        return 2;
      }
      cutout = true;
    } else if (arg == "--language") {
      const std::string text = value();
      if (text != "en" && text != "ja") {
        std::fprintf(stderr, "kazaribo_host: --language takes en or ja\n");
        return 2;
      }
      language = text == "ja" ? engine::Language::Japanese : engine::Language::English;
    } else if (arg == "--script") {
      script = value();
    } else {
      std::fprintf(stderr, "kazaribo_host: unknown option %s\n%s", arg.c_str(), kHelp);
      return 2;
    }
  }

  std::vector<Command> commands;
  if (!script.empty() && !parseScript(script, commands)) return 2;

  std::error_code ignored;
  std::filesystem::create_directories(writable, ignored);
  engine::FileUtils::shared().setWritablePath(writable);
  engine::FileUtils::shared().setAssetRoot(assets);
  engine::setDeviceLanguage(language);
  engine::GLView::setDeviceFrameSize(engine::Size(width, height));
  engine::JavaHelper::setDeviceCutout(cutout, cutout ? std::vector<int>{insets[1], insets[2], insets[3], insets[0]}
                                                     : std::vector<int>{});
  engine::setWallClockSource([] {
    const int64_t now = g_clock_absolute ? g_clock_value
                                         : std::chrono::duration_cast<std::chrono::seconds>(
                                               std::chrono::system_clock::now().time_since_epoch())
                                               .count();
    return now + g_clock_offset;
  });
  engine::setLogSink([](engine::LogPriority, const std::string& tag, const std::string& line) {
    std::printf("[frame %ld] %s: %s\n", g_frame, tag.c_str(), line.c_str());
  });
  engine::setMessageBoxSink([](const engine::MessageBoxCall& call) {
    std::printf("[frame %ld] message box: %s / %s\n", g_frame, call.title.c_str(), call.message.c_str());
  });
  engine::Director* director = engine::Director::getInstance();
  director->setSceneChangeObserver([](const engine::Director::SceneChange& change) {
    using Kind = engine::Director::SceneChange::Kind;
    const char* what = change.kind == Kind::Run               ? "first scene"
                       : change.kind == Kind::Replace         ? "replaced by"
                       : change.kind == Kind::TransitionStart ? "transition to"
                                                              : "transition ended on";
    std::string extra;
    if (change.transition) {
      char text[64];
      std::snprintf(text, sizeof text, " (%s, %.2f s)", typeName(change.transition).c_str(),
                    change.transition->getDuration());
      extra = text;
    }
    std::printf("[frame %ld] scene: %s %s%s\n", g_frame, what, describe(change.scene).c_str(), extra.c_str());
  });

  applicationInitHook();
  // As the engine does: the context attributes are asked for before the launch.
  engine::Application::getInstance()->initGLContextAttrs();
  engine::Application::getInstance()->applicationDidFinishLaunching();

  size_t next = 0;
  for (g_frame = 1; g_frame <= frames; ++g_frame) {
    std::vector<Command> later;
    while (next < commands.size() && commands[next].frame <= g_frame) run(commands[next++], later);
    if (!later.empty()) {
      commands.insert(commands.begin() + static_cast<long>(next), later.begin(), later.end());
      std::stable_sort(commands.begin() + static_cast<long>(next), commands.end(),
                       [](const Command& a, const Command& b) { return a.frame < b.frame; });
    }
    director->stepFrame(kFrameTime);
  }
  g_frame = frames;
  std::printf("[frame %ld] host: ran %ld frames, current screen %s\n", g_frame, frames,
              describe(director->getCurrentScene()).c_str());
  director->reset();
  std::fflush(stdout);
  return 0;
}
