// Prepares a writable folder for a host run as a player's earlier play would have left it:
// loads the save records from the folder through their managers, sets the members named on
// the command line and saves the records it changed.
//
//   prepare_records DIR [--clock S] RECORD.MEMBER=VALUE | RECORD.LIST[INDEX]=VALUE ...
//
// A list takes one element, [INDEX], or a range of them, [FIRST..LAST]. --clock sets the
// wall clock the records are made at (their creation and candle times), so that the save
// files a run leaves can be compared.
// RECORD is normal, mouso or system; the members are the whole-number ones of the table
// below (langChosen takes 0 or 1). Exits 2 on a word it does not know, 1 when a save did
// not reach the folder.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <climits>
#include <string>
#include <vector>

#include "data/DataPlayerManager.h"
#include "data/DataPlayerMousoManager.h"
#include "data/DataSystemManager.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "platform/FileDispatcher.h"
#include "platform/FileInterfaceEngine.h"

namespace {

enum class Record { Normal, Mouso, System };

// The engine's file layer, counting the saves that were safely stored.
class CountingFiles : public FileInterfaceEngine {
 public:
  bool Save(const void* data, unsigned long size, const char* path) override {
    const bool ok = FileInterfaceEngine::Save(data, size, path);
    m_saved += ok;
    return ok;
  }
  int m_saved = 0;
};

struct Member {
  const char* name;  // "normal.tutorialPending"
  Record record;
  int32_t* value = nullptr;
  std::vector<int32_t>* list = nullptr;
  bool* flag = nullptr;
};

std::vector<Member> members() {
  DataPlayer* n = DataPlayerManager::getInstance()->getData(0);
  DataPlayerMouso* m = DataPlayerMousoManager::getInstance()->getData(0);
  DataSystem* s = DataSystemManager::getInstance()->getData();
  return {
      {"normal.volumeMigrated", Record::Normal, &n->volumeMigrated},
      {"normal.tutorialPending", Record::Normal, &n->tutorialPending},
      {"normal.exp", Record::Normal, &n->exp},
      {"normal.foodStock", Record::Normal, &n->foodStock},
      {"normal.growthRate", Record::Normal, &n->growthRate},
      {"normal.love", Record::Normal, &n->love},
      {"normal.neglect", Record::Normal, &n->neglect},
      {"normal.destiny", Record::Normal, &n->destiny},
      {"normal.generation", Record::Normal, &n->generation},
      {"normal.levelReached", Record::Normal, nullptr, &n->levelReached},
      {"normal.endingSeen", Record::Normal, nullptr, &n->endingSeen},
      {"normal.archiveFlags", Record::Normal, nullptr, &n->archiveFlags},
      {"mouso.tutorialStep", Record::Mouso, &m->tutorialStep},
      {"mouso.level", Record::Mouso, &m->level},
      {"mouso.stage", Record::Mouso, &m->stage},
      {"mouso.growth", Record::Mouso, &m->growth},
      {"mouso.generation", Record::Mouso, &m->generation},
      {"mouso.rareRate", Record::Mouso, &m->rareRate},
      {"mouso.curseScore", Record::Mouso, &m->curseScore},
      {"mouso.dollDied", Record::Mouso, &m->dollDied},
      {"mouso.lastModeDelusion", Record::Mouso, &m->lastModeDelusion},
      {"mouso.endingSeen", Record::Mouso, nullptr, &m->endingSeen},
      {"mouso.levelReached", Record::Mouso, nullptr, &m->levelReached},
      {"mouso.willFlags", Record::Mouso, nullptr, &m->willFlags},
      {"mouso.destinyBranches", Record::Mouso, nullptr, &m->destinyBranches},
      {"mouso.archiveFlags", Record::Mouso, nullptr, &m->archiveFlags},
      {"system.lang", Record::System, &s->lang},
      {"system.langChosen", Record::System, nullptr, nullptr, &s->langChosen},
  };
}

bool parseInt(const std::string& text, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && *end == '\0' && value >= INT32_MIN && value <= INT32_MAX;
}

// Sets one NAME=VALUE or NAME[INDEX]=VALUE; the record it changed, or false.
bool apply(const std::vector<Member>& table, const std::string& word, Record& changed) {
  const size_t equals = word.find('=');
  if (equals == std::string::npos) return false;
  std::string name = word.substr(0, equals);
  long value = 0, index = -1, last = -1;
  if (!parseInt(word.substr(equals + 1), value)) return false;
  const size_t bracket = name.find('[');
  if (bracket != std::string::npos) {
    // [INDEX] or [FIRST..LAST]
    const std::string inside = name.substr(bracket + 1, name.size() - bracket - 2);
    const size_t dots = inside.find("..");
    if (name.back() != ']' || !parseInt(inside.substr(0, dots), index) ||
        !parseInt(dots == std::string::npos ? inside : inside.substr(dots + 2), last) || index < 0 || last < index)
      return false;
    name = name.substr(0, bracket);
  }
  for (const Member& member : table) {
    if (name != member.name) continue;
    if (member.list) {
      if (index < 0 || static_cast<size_t>(last) >= member.list->size()) return false;
      for (long i = index; i <= last; ++i) (*member.list)[static_cast<size_t>(i)] = static_cast<int32_t>(value);
    } else if (index >= 0) {
      return false;
    } else if (member.flag) {
      if (value != 0 && value != 1) return false;
      *member.flag = value != 0;
    } else {
      *member.value = static_cast<int32_t>(value);
    }
    changed = member.record;
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: prepare_records DIR RECORD.MEMBER=VALUE...\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  engine::FileUtils::shared().setWritablePath(folder);
  engine::FileUtils::shared().setOlderDataRoot(folder + "older/");
  auto* files = new CountingFiles;  // the dispatcher keeps it for the run
  FileDispatcher::getInstance()->SetInterface(files);

  int first = 2;
  if (std::string(argv[2]) == "--clock") {
    long clock = 0;
    if (argc < 4 || !parseInt(argv[3], clock)) {
      std::fprintf(stderr, "prepare_records: --clock takes whole seconds\n");
      return 2;
    }
    engine::setWallClockSource([clock] { return static_cast<int64_t>(clock); });
    first = 4;
  }
  const std::vector<Member> table = members();
  bool touched[3] = {false, false, false};
  for (int i = first; i < argc; ++i) {
    Record record = Record::Normal;
    if (!apply(table, argv[i], record)) {
      std::fprintf(stderr, "prepare_records: cannot set %s\n", argv[i]);
      return 2;
    }
    touched[static_cast<int>(record)] = true;
  }
  const struct {
    Record record;
    const char* file;
  } records[] = {{Record::Normal, "PlayLayer_0"}, {Record::Mouso, "PlayLayerMouso_0"}, {Record::System, "System"}};
  for (const auto& f : records) {
    if (!touched[static_cast<int>(f.record)]) continue;
    const int before = files->m_saved;
    switch (f.record) {
      case Record::Normal: DataPlayerManager::getInstance()->Save(0); break;
      case Record::Mouso: DataPlayerMousoManager::getInstance()->Save(0); break;
      case Record::System: DataSystemManager::getInstance()->Save(); break;
    }
    if (files->m_saved != before + 1) {
      std::fprintf(stderr, "prepare_records: %s was not saved\n", f.file);
      return 1;
    }
  }
  return 0;
}
