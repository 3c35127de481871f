/*
 * Checks that a failed or interrupted save leaves the previous file on disk whole and loadable.
 * The tests reach failures in several ways: system calls swapped for ones that fail at a chosen
 * step, a missing folder, a real file-size limit, a leftover temporary file and a process killed
 * in the middle of saving. Most follow one pattern: save a known record, disturb the next save,
 * then compare the bytes or load the file again. The swapped calls read their orders from globals,
 * so a test has to choose the step before it saves.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "data/DataPlayerManager.h"
#include "data/DataSystem.h"
#include "data/MessagepackUtil.h"
#include "engine/FileUtils.h"
#include "platform/FileInterfaceEngine.h"
#include "tests/saves/SavesTest.h"

namespace kztest {
namespace {

// One step of a save fails the way the system reports it: an error code, and for a write
// that runs out of room, part of the bytes really written first.
enum class Failing { Open, Write, WriteAfterPart, Fsync, Close, Rename };

// Read by the replacement calls below, which are plain functions and carry no state of their own.
Failing g_failing;
int g_writes;

const FileInterfaceEngine::SystemCalls& real() { return FileInterfaceEngine::posixCalls(); }

int failingOpen(const char* path) {
  // The comma expression sets errno first and then yields -1, which is how a POSIX call reports an
  // error.
  if (g_failing == Failing::Open) return errno = EACCES, -1;
  return real().open(path);
}
long failingWrite(int fd, const void* bytes, size_t count) {
  if (g_failing == Failing::Write) return errno = EIO, -1;
  // The first write stores half the bytes and returns that shorter count, which POSIX counts as
  // success. The caller has to write the rest, and that second call fails. With 3000 bytes, 1500
  // reach the file before ENOSPC.
  if (g_failing == Failing::WriteAfterPart) {
    if (g_writes++ > 0) return errno = ENOSPC, -1;
    return real().write(fd, bytes, count / 2);
  }
  return real().write(fd, bytes, count);
}
int failingFsync(int fd) {
  if (g_failing == Failing::Fsync) return errno = EIO, -1;
  return real().fsync(fd);
}
// The real close runs before the error is reported, otherwise the failing round would leak a
// descriptor.
int failingClose(int fd) {
  const int result = real().close(fd);
  if (g_failing == Failing::Close) return errno = EIO, -1;  // the descriptor is gone either way
  return result;
}
// EXDEV is the error for a rename across file systems. The real rename is not called, so the
// complete temporary file is still there for the save to remove.
int failingRename(const char* from, const char* to) {
  if (g_failing == Failing::Rename) return errno = EXDEV, -1;
  return real().rename(from, to);
}

const char* nameOf(Failing f) {
  switch (f) {
    case Failing::Open: return "open";
    case Failing::Write: return "write";
    case Failing::WriteAfterPart: return "write after part of the bytes";
    case Failing::Fsync: return "fsync";
    case Failing::Close: return "close";
    case Failing::Rename: return "rename";
  }
  return "?";
}

class SaveReliability : public SavesTest {
 protected:
  // The real calls return before the base class cleans up, so a failure set by a test can't reach
  // that cleanup or the next test.
  void TearDown() override {
    fileLayer().setSystemCalls(FileInterfaceEngine::posixCalls());
    SavesTest::TearDown();
  }
  // Resets the write count as well, so that WriteAfterPart again lets its first write through.
  void failAt(Failing step) {
    g_failing = step;
    g_writes = 0;
    fileLayer().setSystemCalls({failingOpen, failingWrite, failingFsync, failingClose, failingRename});
  }
};

TEST_F(SaveReliability, AFailedStepLeavesThePreviousFileLoadingAsBefore) {
  for (Failing step : {Failing::Open, Failing::Write, Failing::WriteAfterPart, Failing::Fsync, Failing::Close,
                       Failing::Rename}) {
    const std::string path = pathInWritable("PlayLayer_0");
    DataPlayer first;
    first.foodStock = 10;
    // The previous round left its failing calls installed; without this the first save of the next
    // round would fail too.
    fileLayer().setSystemCalls(FileInterfaceEngine::posixCalls());
    ASSERT_TRUE(MessagepackUtil<DataPlayer>().Save(first, path.c_str()));
    const std::vector<char> before = readWhole(path);

    DataPlayer second = first;
    second.foodStock = 11;
    second.reservedText1.assign(3000, 'z');  // a longer file, so a torn write would show
    failAt(step);
    EXPECT_FALSE(MessagepackUtil<DataPlayer>().Save(second, path.c_str())) << nameOf(step);
    EXPECT_EQ(readWhole(path), before) << nameOf(step);
    EXPECT_FALSE(fileExists(FileInterfaceEngine::temporaryPathFor(path))) << nameOf(step) << " left its temporary file";
    DataPlayer loaded;
    EXPECT_TRUE(MessagepackUtil<DataPlayer>().Load(path.c_str(), loaded)) << nameOf(step);
    EXPECT_EQ(loaded.foodStock, 10) << nameOf(step);
  }
}

TEST_F(SaveReliability, TheManagerKeepsItsRecordAndTheNextSaveTriesAgain) {
  DataPlayerManager* manager = DataPlayerManager::getInstance();
  manager->getData(0)->foodStock = 1;
  manager->Save(0);
  manager->getData(0)->foodStock = 2;
  failAt(Failing::Rename);
  manager->Save(0);
  // The failed save must not roll the record in memory back: it holds 2 while the disk still holds
  // 1.
  EXPECT_EQ(manager->getData(0)->foodStock, 2);
  DataPlayer onDisk;
  ASSERT_TRUE(MessagepackUtil<DataPlayer>().Load(pathInWritable("PlayLayer_0").c_str(), onDisk));
  EXPECT_EQ(onDisk.foodStock, 1);

  fileLayer().setSystemCalls(FileInterfaceEngine::posixCalls());
  manager->Save(0);
  ASSERT_TRUE(MessagepackUtil<DataPlayer>().Load(pathInWritable("PlayLayer_0").c_str(), onDisk));
  EXPECT_EQ(onDisk.foodStock, 2);
}

TEST_F(SaveReliability, AMissingFolderFailsTheSaveAndCreatesNothing) {
  const std::string path = writableDir() + "gone/System";
  DataSystem settings;
  EXPECT_FALSE(MessagepackUtil<DataSystem>().Save(settings, path.c_str()));
  EXPECT_FALSE(fileExists(writableDir() + "gone"));
}

// A real short write: the file-size limit stops the write part-way, as a full disk would.
TEST_F(SaveReliability, AWriteStoppedByTheFileSizeLimitKeepsThePreviousFile) {
  const std::string path = pathInWritable("PlayLayer_0");
  DataPlayer first;
  first.foodStock = 10;
  ASSERT_TRUE(MessagepackUtil<DataPlayer>().Save(first, path.c_str()));
  const std::vector<char> before = readWhole(path);

  // The size limit and the ignored signal belong to a process, so a child takes them and the test
  // runner stays unaffected.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that the
    // save can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    // The 3000 characters of text alone exceed these 200 bytes, so the save can't fit.
    const rlimit limit{200, 200};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    DataPlayer second = first;
    second.foodStock = 11;
    second.reservedText1.assign(3000, 'z');
    ::_exit(MessagepackUtil<DataPlayer>().Save(second, path.c_str()) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // The child exits with 0 when its save failed, as wanted, and with 1 when it succeeded.
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
  EXPECT_EQ(readWhole(path), before);
  EXPECT_FALSE(fileExists(FileInterfaceEngine::temporaryPathFor(path)));
}

TEST_F(SaveReliability, AStaleTemporaryFileDoesNotDisturbTheNextSave) {
  const std::string path = pathInWritable("System");
  // If the save did not replace the old content, leftover x bytes could end up in the saved file.
  writeWhole(FileInterfaceEngine::temporaryPathFor(path), std::vector<char>(5000, 'x'));
  DataSystem settings;
  settings.reviewStage = 2;
  ASSERT_TRUE(MessagepackUtil<DataSystem>().Save(settings, path.c_str()));
  EXPECT_FALSE(fileExists(FileInterfaceEngine::temporaryPathFor(path)));
  DataSystem loaded;
  ASSERT_TRUE(MessagepackUtil<DataSystem>().Load(path.c_str(), loaded));
  EXPECT_EQ(loaded.reviewStage, 2);
}

// A child saves in a loop and is killed at random moments: whatever instant the kill hits,
// the file on disk is always one whole save.
TEST_F(SaveReliability, AProcessKilledWhileSavingNeverLeavesAnUnloadableFile) {
  const std::string path = pathInWritable("PlayLayer_0");
  // The text follows from the counter alone, so a loaded record can be checked against its own
  // foodStock. Counter 1000 gives three letters 'm': 1000 % 997 is 3 and 1000 % 26 is 12.
  auto recordFor = [](int counter) {
    DataPlayer record;
    record.foodStock = counter;
    // The size changes from save to save, so a file cut or mixed between two saves shows.
    record.reservedText1.assign(static_cast<size_t>(counter % 997), static_cast<char>('a' + counter % 26));
    return record;
  };
  ASSERT_TRUE(MessagepackUtil<DataPlayer>().Save(recordFor(0), path.c_str()));

  std::mt19937 moments(20260101u);
  int advanced = 0;
  constexpr int kRounds = 40;
  for (int round = 0; round < kRounds; ++round) {
    // The child reports each finished save; the kill comes at a random moment after the
    // first, second or third, so the kills also land in later saves on a slow disk.
    int saved[2];
    ASSERT_EQ(::pipe(saved), 0);
    // Each round has its own range of counters, 1000000 to 1999999 in round 0, so a record left by
    // an earlier round is below start.
    const int start = (round + 1) * 1000000;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(saved[0]);
      ::fcntl(saved[1], F_SETFL, O_NONBLOCK);
      for (int i = 0; i < 1000000; ++i) {
        MessagepackUtil<DataPlayer>().Save(recordFor(start + i), path.c_str());
        // The pipe doesn't block, so once it is full later reports are dropped and saving goes on.
        // Only a failed first report ends the child, since the parent waits for it.
        if (::write(saved[1], "s", 1) < 0 && i == 0) ::_exit(2);
      }
      ::_exit(0);
    }
    ::close(saved[1]);
    const int savesFirst = 1 + round % 3;
    char byte;
    for (int k = 0; k < savesFirst; ++k) ASSERT_EQ(::read(saved[0], &byte, 1), 1) << "round " << round;
    ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(moments));
    ::kill(child, SIGKILL);
    // Waiting until the child is gone ensures that it can't change the file while it is being
    // loaded.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(saved[0]);

    DataPlayer loaded;
    ASSERT_TRUE(MessagepackUtil<DataPlayer>().Load(path.c_str(), loaded)) << "round " << round;
    ASSERT_EQ(loaded.reservedText1, recordFor(loaded.foodStock).reservedText1) << "round " << round;
    // With savesFirst 3, the saves start, start + 1 and start + 2 were reported, so the file must
    // hold at least start + 2.
    ASSERT_GE(loaded.foodStock, start + savesFirst - 1) << "round " << round << ": a reported save is on disk";
    if (loaded.foodStock > start) ++advanced;
  }
  EXPECT_GT(advanced, 0);
}

}  // namespace
}  // namespace kztest
