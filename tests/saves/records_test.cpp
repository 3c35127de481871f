/*
 * Follows records between memory and disk: which file a manager loads, what it fills in, and what
 * a save leaves behind. A load tries the writable folder, turns to the older folder if that fails,
 * and pads short lists in memory. A save writes to the writable folder only and first moves a file
 * that failed to load to a .damaged name. The tests therefore put files, clock and device language
 * in place before they first ask a manager for its record. The last tests cover how the stored
 * language, the player's choice and the device language combine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "data/DataPlayerManager.h"
#include "data/DataPlayerMousoManager.h"
#include "data/DataSystemManager.h"
#include "data/RecordFile.h"
#include "engine/FileUtils.h"
#include "platform/FileInterfaceEngine.h"
#include "tests/saves/SavesTest.h"

namespace kztest {
namespace {

// The process's peak resident memory so far.
long peakResidentKiB() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives this in kibibytes. It is a high-water mark that does not fall when memory is
  // freed, so only the difference between two readings tells anything.
  return usage.ru_maxrss;
}

class SaveRecords : public SavesTest {
 protected:
  // Writes the file without going through a manager, so the record is stored exactly as given,
  // with no padding. A failed ASSERT leaves only this helper; the calling test goes on.
  template <class T>
  void storeRecord(const std::string& path, const T& record) {
    std::vector<char> plain;
    ASSERT_TRUE(MessagepackUtil<T>().Pack(record, plain));
    storePlain(path, plain);
  }
  // Reads one path directly, with no fallback to the older folder and no padding, so a test sees
  // what the file really holds.
  template <class T>
  T loadRecord(const std::string& path) {
    T record;
    // EXPECT because this function returns a value, which ASSERT does not allow.
    EXPECT_TRUE(MessagepackUtil<T>().Load(path.c_str(), record)) << path;
    return record;
  }
};

TEST_F(SaveRecords, NormalRecordStartsWithItsDefaultsAndPaddedLists) {
  setClock(1800000000);
  const DataPlayer& p = *DataPlayerManager::getInstance()->getData(0);
  EXPECT_EQ(p.farmSlots, std::vector<int32_t>(84, 3));
  EXPECT_EQ(p.archiveFlags, std::vector<int32_t>(310, 0));
  EXPECT_EQ(p.endingSeen, std::vector<int32_t>(4, 0));
  std::vector<int32_t> levels(62, 0);
  // In a record that stored no levels, the first entry is filled with 1 and the rest with 0.
  levels[0] = 1;
  EXPECT_EQ(p.levelReached, levels);
  EXPECT_EQ(p.tutorialPending, 1);
  EXPECT_EQ(p.destiny, -1);
  EXPECT_EQ(p.generation, 1);
  EXPECT_EQ(p.growthRate, 100);
  EXPECT_EQ(p.repayRate, 100);
  EXPECT_EQ(p.reservedTime, -1);
  EXPECT_EQ(p.oldSeVolume, 1.0f);
  EXPECT_EQ(p.createdTime, 1800000000);
  EXPECT_EQ(p.lastSpawnTime, 1800000000);
  EXPECT_FALSE(fileExists(pathInWritable("PlayLayer_0"))) << "loading writes nothing";
}

TEST_F(SaveRecords, DelusionRecordStartsWithItsDefaultsAndPaddedLists) {
  const DataPlayerMouso& m = *DataPlayerMousoManager::getInstance()->getData(0);
  EXPECT_TRUE(m.reservedList.empty());
  EXPECT_EQ(m.archiveFlags.size(), 185u);
  EXPECT_EQ(m.levelReached, std::vector<int32_t>(37, 0));
  EXPECT_EQ(m.willFlags.size(), 37u);
  EXPECT_EQ(m.endingSeen.size(), 5u);
  EXPECT_EQ(m.destinyBranches.size(), 10u);
  EXPECT_EQ(m.questionAsked.size(), 128u);
  EXPECT_EQ(m.rareDestinyUnlocked.size(), 9u);
  EXPECT_EQ(m.level, -1);
  EXPECT_EQ(m.rareDestinyRoll, -1);
  EXPECT_EQ(m.rareRate, 100);
  EXPECT_EQ(m.survivalRate, 100);
  EXPECT_EQ(m.generation, 1);
}

TEST_F(SaveRecords, ShortStoredListsArePaddedAndLongOnesKeptWhole) {
  DataPlayer stored;
  // Padding appends the missing entries and leaves stored ones alone, so the first level is 1 only
  // when the stored list was empty. 90 farm slots are more than the usual 84 and are not cut,
  // which would lose saved data.
  stored.levelReached.assign(10, 0);  // entry 0 stored as 0 stays 0
  stored.farmSlots.assign(90, 5);
  stored.archiveFlags = {2, 1};
  storeRecord(pathInWritable("PlayLayer_0"), stored);

  const DataPlayer& p = *DataPlayerManager::getInstance()->getData(0);
  EXPECT_EQ(p.levelReached, std::vector<int32_t>(62, 0));
  EXPECT_EQ(p.farmSlots, std::vector<int32_t>(90, 5));
  ASSERT_EQ(p.archiveFlags.size(), 310u);
  EXPECT_EQ(p.archiveFlags[0], 2);
  EXPECT_EQ(p.archiveFlags[1], 1);
  EXPECT_EQ(p.archiveFlags[2], 0);
}

TEST_F(SaveRecords, DelusionReservedListStaysAsStored) {
  DataPlayerMouso stored;
  stored.stage = 4;
  storeRecord(pathInWritable("PlayLayerMouso_0"), stored);
  const DataPlayerMouso& m = *DataPlayerMousoManager::getInstance()->getData(0);
  EXPECT_EQ(m.stage, 4);
  // The other lists of this record are padded on loading; this one has no target length and stays
  // empty.
  EXPECT_TRUE(m.reservedList.empty());
}

TEST_F(SaveRecords, SavedChangesComeBackAfterARestart) {
  DataPlayer* p = DataPlayerManager::getInstance()->getData(0);
  p->foodStock = 42;
  p->farmSlots[7] = 1;
  p->reservedText3 = "note";
  DataPlayerManager::getInstance()->Save(0);
  // Reading the file directly stands for the restart, because the manager would answer from the
  // record it already holds.
  const DataPlayer back = loadRecord<DataPlayer>(pathInWritable("PlayLayer_0"));
  EXPECT_EQ(back.foodStock, 42);
  EXPECT_EQ(back.farmSlots[7], 1);
  EXPECT_EQ(back.reservedText3, "note");
  EXPECT_EQ(p->foodStock, 42) << "the live record is not touched by saving";
}

TEST_F(SaveRecords, TheOlderDataFolderIsTriedAndTheNextSaveCarriesItOver) {
  DataPlayer old;
  old.foodStock = 77;
  old.generation = 3;
  storeRecord(olderFolder() + "PlayLayer_0", old);
  DataPlayer* p = DataPlayerManager::getInstance()->getData(0);
  EXPECT_EQ(p->foodStock, 77);
  EXPECT_EQ(p->generation, 3);
  // The stored record had no farm slots; the 84 exist only in memory until the next save.
  EXPECT_EQ(p->farmSlots.size(), 84u);
  EXPECT_FALSE(fileExists(pathInWritable("PlayLayer_0")));

  DataPlayerManager::getInstance()->Save(0);
  EXPECT_EQ(loadRecord<DataPlayer>(pathInWritable("PlayLayer_0")).foodStock, 77);
  // The empty list is the sign: a save into the older folder would have written the 84 padded
  // slots there.
  EXPECT_EQ(loadRecord<DataPlayer>(olderFolder() + "PlayLayer_0").farmSlots.size(), 0u) << "the older file is never written";
}

TEST_F(SaveRecords, TheWritableFolderWinsOverTheOlderOne) {
  DataSystem newer, older;
  newer.reviewStage = 2;
  older.reviewStage = 1;
  storeRecord(pathInWritable("System"), newer);
  storeRecord(olderFolder() + "System", older);
  EXPECT_EQ(DataSystemManager::getInstance()->getData()->reviewStage, 2);
}

TEST_F(SaveRecords, APartlyConvertedFileKeepsItsConvertedMembersUnderTheOlderAttempt) {
  // volumeMigrated 1, farmSlots of 2, then archiveFlags given a string: a failed load.
  storePlain(pathInWritable("PlayLayer_0"), hexBytes("93 01 92 00 00 a0"));
  // The older file's array stops after exp (55).
  storePlain(olderFolder() + "PlayLayer_0", hexBytes("98 00 94 00 00 00 00 90 90 a0 a0 a0 37"));

  const DataPlayer& p = *DataPlayerManager::getInstance()->getData(0);
  EXPECT_EQ(p.volumeMigrated, 0) << "the older file converts over the first";
  // The older file has four slots of 0, which replace the two from the first file. Padding with 3
  // follows only after both attempts, so it fills entries 4 to 83.
  std::vector<int32_t> slots(84, 3);
  std::fill(slots.begin(), slots.begin() + 4, 0);
  EXPECT_EQ(p.farmSlots, slots);
  EXPECT_EQ(p.exp, 55);
  // Lies beyond the end of the older file's array, so it keeps its default.
  EXPECT_EQ(p.generation, 1);
}

TEST_F(SaveRecords, APartlyConvertedFileWithoutAnOlderFileKeepsWhatConverted) {
  // The fourth element is a string where levelReached expects a list, so the load fails with three
  // members converted. There is no older file to try, and those three are kept: farmSlots starts
  // with the stored 2, 2 and is padded with 3 from entry 2, while the empty archiveFlags and the
  // unconverted levelReached get their usual padding.
  storePlain(pathInWritable("PlayLayer_0"), hexBytes("94 01 92 02 02 90 a0"));
  const DataPlayer& p = *DataPlayerManager::getInstance()->getData(0);
  EXPECT_EQ(p.volumeMigrated, 1);
  EXPECT_EQ(p.farmSlots[0], 2);
  EXPECT_EQ(p.farmSlots[2], 3);
  EXPECT_EQ(p.archiveFlags.size(), 310u);
  EXPECT_EQ(p.levelReached[0], 1);
  EXPECT_EQ(p.tutorialPending, 1);
}

TEST_F(SaveRecords, AnEmptyArrayIsASuccessfulLoadWithoutFallBack) {
  // An array of no elements is well formed and has no mismatch, so it counts as loaded. The older
  // file is not tried, and reviewStage keeps its default 0 rather than becoming 3.
  storePlain(pathInWritable("System"), hexBytes("90"));
  DataSystem older;
  older.reviewStage = 3;
  storeRecord(olderFolder() + "System", older);
  EXPECT_EQ(DataSystemManager::getInstance()->getData()->reviewStage, 0);
}

TEST_F(SaveRecords, ADamagedFileIsMovedAsideBeforeTheFirstSave) {
  // The stored length is 9 but only 8 bytes follow.
  const std::vector<char> garbage = hexBytes("09 00 00 00 01 02 03 04 05 06 07 08");  // length above the body
  writeWhole(pathInWritable("PlayLayer_0"), garbage);
  DataPlayer* p = DataPlayerManager::getInstance()->getData(0);
  EXPECT_EQ(p->generation, 1);
  EXPECT_EQ(readWhole(pathInWritable("PlayLayer_0")), garbage) << "loading moves nothing";

  p->foodStock = 3;
  // The first save moves the unreadable file away before it writes the new one, so the bytes the
  // player had stay available.
  DataPlayerManager::getInstance()->Save(0);
  EXPECT_EQ(readWhole(pathInWritable("PlayLayer_0.damaged")), garbage);
  EXPECT_EQ(loadRecord<DataPlayer>(pathInWritable("PlayLayer_0")).foodStock, 3);

  // Only once: later saves leave the kept file alone and replace the good one.
  p->foodStock = 4;
  DataPlayerManager::getInstance()->Save(0);
  EXPECT_EQ(readWhole(pathInWritable("PlayLayer_0.damaged")), garbage);
  EXPECT_EQ(loadRecord<DataPlayer>(pathInWritable("PlayLayer_0")).foodStock, 4);
}

// Each run that finds a damaged file keeps it; the copies of earlier runs move on, and
// only the fourth drops the oldest.
TEST_F(SaveRecords, DamagedFilesOfEarlierRunsAreKeptToo) {
  const std::string path = pathInWritable("PlayLayer_0");
  std::vector<std::vector<char>> damaged;
  for (int run = 0; run < 4; ++run) {
    SCOPED_TRACE(run);
    // The last byte is the run number, which tells the four files apart.
    damaged.push_back(hexBytes("09 00 00 00 01 02 03 04 05 06 07 0" + std::to_string(run)));
    writeWhole(path, damaged.back());
    // A new object for each run, because moving a damaged file aside happens once per object that
    // found it.
    RecordFile<DataPlayer> file("PlayLayer_0");  // what a new run's manager holds
    DataPlayer record;
    file.load(record);
    record.foodStock = run;
    ASSERT_TRUE(file.save(record));
    EXPECT_EQ(loadRecord<DataPlayer>(path).foodStock, run);
    // Age 0 is the newest copy, named .damaged, and a higher age is an older one, so the file from
    // run r has age run - r. After run 3 the ages 0, 1 and 2 hold the files of runs 3, 2 and 1,
    // and that of run 0 is gone.
    for (int age = 0; age < RecordFile<DataPlayer>::kDamagedCopies; ++age) {
      const std::string copy = RecordFile<DataPlayer>::damagedPathFor(path, age);
      if (age <= run) {
        EXPECT_EQ(readWhole(copy), damaged[run - age]) << copy;
      } else {
        EXPECT_FALSE(fileExists(copy)) << copy;
      }
    }
  }
  EXPECT_EQ(RecordFile<DataPlayer>::damagedPathFor(path, 2), path + ".damaged.2");
  EXPECT_FALSE(fileExists(path + ".damaged.3"));
}

// A copy that cannot move on stops the save before anything is replaced; the next save,
// once it can, keeps every copy.
TEST_F(SaveRecords, ADamagedCopyThatCannotMoveOnStopsTheSave) {
  const std::string path = pathInWritable("PlayLayer_0");
  const std::vector<char> newest = hexBytes("09 00 00 00 01 02 03 04 05 06 07 08");
  const std::vector<char> older = hexBytes("0a");
  const std::vector<char> oldest = hexBytes("0b");
  writeWhole(path + ".damaged", older);
  writeWhole(path + ".damaged.1", oldest);
  // The directory is not empty, so .damaged.1 cannot be renamed onto it, even by a user with full
  // rights, which taking away write permission would not ensure.
  std::filesystem::create_directories(path + ".damaged.2/in the way");  // a rename cannot replace it
  writeWhole(path, newest);
  RecordFile<DataPlayer> file("PlayLayer_0");
  DataPlayer record;
  file.load(record);
  // The oldest copy has to move first. Had the newest moved first, it would have replaced .damaged
  // before the blocked step was found, and that copy would be lost.
  EXPECT_FALSE(file.save(record));
  EXPECT_EQ(readWhole(path), newest);
  EXPECT_EQ(readWhole(path + ".damaged"), older);
  EXPECT_EQ(readWhole(path + ".damaged.1"), oldest);

  std::filesystem::remove_all(path + ".damaged.2");
  // The same object saves again: after the failed attempt it must still know that the file on disk
  // is damaged, or it would overwrite it here.
  ASSERT_TRUE(file.save(record));
  EXPECT_EQ(readWhole(path + ".damaged"), newest);
  EXPECT_EQ(readWhole(path + ".damaged.1"), older);
  EXPECT_EQ(readWhole(path + ".damaged.2"), oldest);
}

// A file longer than the cap is damaged whatever it holds, even a good record followed by
// blocks past its stored length; one just within the cap loads.
TEST_F(SaveRecords, AFileOverTheCapLoadsAsDamagedAndIsKeptAside) {
  DataPlayer good;
  good.foodStock = 7;
  for (const bool over : {false, true}) {
    SCOPED_TRACE(over ? "over the cap" : "at the cap");
    // The record is a DataPlayer under both names; two names keep the files of the two rounds
    // apart.
    const std::string name = over ? "PlayLayerMouso_0" : "PlayLayer_0";
    storeRecord(pathInWritable(name), good);
    std::vector<char> file = readWhole(pathInWritable(name));
    const size_t cap = FileInterfaceEngine::kMaxFileBytes;
    // The zeros come after the stored length, so within the cap the record still loads with
    // foodStock 7. Over the cap the size alone decides and foodStock stays 0.
    file.resize(over ? cap + 4 : cap - 4, 0);  // whole blocks just over or just within the cap
    writeWhole(pathInWritable(name), file);
    RecordFile<DataPlayer> record(name);
    DataPlayer loaded;
    record.load(loaded);
    EXPECT_EQ(loaded.foodStock, over ? 0 : 7);
    ASSERT_TRUE(record.save(loaded));
    EXPECT_EQ(fileExists(pathInWritable(name + ".damaged")), over);
    if (over) {
      // The copy is the whole oversized file, added zeros included, so it was moved rather than
      // rewritten from what could be read.
      EXPECT_EQ(readWhole(pathInWritable(name + ".damaged")), file);
    }
  }
}

// A 100 MB file is refused unread, and the longest file the cap lets through (one array of
// 65 523 small elements) is parsed in a few megabytes: the peak resident memory of the
// process hardly rises.
TEST_F(SaveRecords, LoadingAnyFileTakesAFewMegabytesAtMost) {
  const long before = peakResidentKiB();
  const std::string huge = pathInWritable("PlayLayer_0");
  writeWhole(huge, hexBytes("00 00 00 00"));
  ASSERT_EQ(::truncate(huge.c_str(), 100l * 1000 * 1000), 0);  // sparse: costs no memory itself
  EXPECT_EQ(DataPlayerManager::getInstance()->getData(0)->foodStock, 0);

  // The header announces 65523 elements (ff f3); with its own five bytes that makes the 65528
  // bytes of the next line, each element being the one-byte integer 1.
  std::vector<char> plain = hexBytes("dd 00 00 ff f3");
  plain.resize(65528, 0x01);
  storePlain(pathInWritable("System"), plain);
  ASSERT_EQ(readWhole(pathInWritable("System")).size(), FileInterfaceEngine::kMaxFileBytes - 4);
  // The 1 shows that the whole array passed the check for damage, since nothing is converted
  // before that. The next element is an integer for the float seVolume, so the conversion stops
  // there and reservedInt keeps its new value.
  EXPECT_EQ(DataSystemManager::getInstance()->getData()->reservedInt, 1);
  // The bound is 8 MiB, in the kibibytes peakResidentKiB returns.
  EXPECT_LT(peakResidentKiB() - before, 8 * 1024);
}

TEST_F(SaveRecords, AFileWithAWrongMemberIsKeptAsideToo) {
  // Well-formed bytes, but the second member is a float and gets the integer 1. A mismatch counts
  // as a failed load just like damage, so the file must be kept.
  storePlain(pathInWritable("System"), hexBytes("92 00 01"));
  const std::vector<char> before = readWhole(pathInWritable("System"));
  // Nothing asks for the record first: saving alone must also find out that the existing file does
  // not load.
  DataSystemManager::getInstance()->Save();
  EXPECT_EQ(readWhole(pathInWritable("System.damaged")), before);
}

TEST_F(SaveRecords, AGoodFileIsNeverMovedAside) {
  storeRecord(pathInWritable("System"), DataSystem());
  DataSystemManager::getInstance()->Save();
  EXPECT_FALSE(fileExists(pathInWritable("System.damaged")));
}

TEST_F(SaveRecords, WithoutAPackageNameNoBareFileNameIsRead) {
  // A bare name would be read from the working folder.
  const std::string cwd = writableDir() + "cwd/";
  std::filesystem::create_directories(cwd);
  // With an empty folder name, the path to the older file would shrink to "PlayLayer_0", which the
  // system resolves here. A record with foodStock 99 waits at that place, so reading it would
  // show.
  ASSERT_EQ(::chdir(cwd.c_str()), 0);
  DataPlayer stray;
  stray.foodStock = 99;
  storeRecord(cwd + "PlayLayer_0", stray);
  engine::FileUtils::shared().setPackageName("");
  EXPECT_EQ(engine::FileUtils::shared().getOlderDataPath(), "");
  EXPECT_EQ(DataPlayerManager::getInstance()->getData(0)->foodStock, 0);
}

TEST_F(SaveRecords, TheOlderFolderIsBuiltFromThePackageName) {
  engine::FileUtils::shared().setOlderDataRoot("/data/data/");
  engine::FileUtils::shared().setPackageName("com.example.doll");
  // Ends with a slash because file names are appended to it directly.
  EXPECT_EQ(engine::FileUtils::shared().getOlderDataPath(), "/data/data/com.example.doll/");
}

// Language rules of the settings record.
struct LangCase {
  const char* what;
  engine::Language device;
  bool fileExists;
  // This and storedChosen matter only when fileExists is true.
  int storedLang;
  bool storedChosen;
  int langAfterLoad;   // the member, before anyone asks GetLang
  int answeredLang;    // the first GetLang
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LangCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LangCase& c, std::ostream* os) { *os << c.what; }

class SettingsLanguage : public SaveRecords, public ::testing::WithParamInterface<LangCase> {};

TEST_P(SettingsLanguage, FollowsTheDeviceUntilThePlayerChooses) {
  const LangCase& c = GetParam();
  engine::setDeviceLanguage(c.device);
  if (c.fileExists) {
    DataSystem stored;
    stored.lang = c.storedLang;
    stored.langChosen = c.storedChosen;
    storeRecord(pathInWritable("System"), stored);
  }
  DataSystem* s = DataSystemManager::getInstance()->getData();
  // Has to come before GetLang, which can change the member. Loading replaces an unchosen language
  // with the device's, so a stored 5 becomes 0 on an English device. A chosen one is left as
  // stored, even 5 or -1, until GetLang finds it unsupported and answers with the device's: 5 on a
  // Japanese device becomes 1.
  EXPECT_EQ(s->lang, c.langAfterLoad);
  EXPECT_EQ(s->GetLang(), c.answeredLang);
  EXPECT_EQ(s->lang, c.answeredLang) << "the answer stays in the record";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLanguage,
    ::testing::Values(LangCase{"no file, English device", engine::Language::English, false, 0, false, 0, 0},
                      LangCase{"no file, Japanese device", engine::Language::Japanese, false, 0, false, 1, 1},
                      LangCase{"no file, other device", engine::Language::Other, false, 0, false, 0, 0},
                      LangCase{"unchosen Japanese on an English device", engine::Language::English, true, 1, false, 0, 0},
                      LangCase{"chosen Japanese on an English device", engine::Language::English, true, 1, true, 1, 1},
                      LangCase{"chosen 5 on a Japanese device", engine::Language::Japanese, true, 5, true, 5, 1},
                      LangCase{"chosen -1 on an English device", engine::Language::English, true, -1, true, -1, 0},
                      LangCase{"unchosen 5 on an English device", engine::Language::English, true, 5, false, 0, 0}),
    [](const ::testing::TestParamInfo<LangCase>& info) { return "Case" + std::to_string(info.index); });

TEST(SettingsLanguageChoice, OnlyEnglishAndJapaneseAreStored) {
  DataSystem s;
  // Starting from 1 rather than the default 0 tells an ignored id from one that resets the
  // language.
  s.SetLang(1);
  for (int id : {2, -1, 5, 1000}) {
    s.SetLang(id);
    EXPECT_EQ(s.lang, 1) << id;
    EXPECT_FALSE(s.checkLang(id)) << id;
  }
  s.SetLang(0);
  EXPECT_EQ(s.lang, 0);
  EXPECT_TRUE(s.checkLang(0));
  EXPECT_TRUE(s.checkLang(1));
}

TEST_F(SaveRecords, ASettingsSaveReachesTheFileWithTheReplacedLanguage) {
  engine::setDeviceLanguage(engine::Language::Japanese);
  DataSystem stored;
  stored.lang = 7;
  stored.langChosen = true;
  storeRecord(pathInWritable("System"), stored);
  DataSystem* s = DataSystemManager::getInstance()->getData();
  // Needed before the save: loading keeps the chosen 7, and it is this call that puts 1 into the
  // record, which Save then writes.
  EXPECT_EQ(s->GetLang(), 1);
  DataSystemManager::getInstance()->Save();
  EXPECT_EQ(loadRecord<DataSystem>(pathInWritable("System")).lang, 1);
}

}  // namespace
}  // namespace kztest
