/*
 * Pins the on-disk form of a save file: a four-byte little-endian length, then the zero-padded
 * record in enciphered eight-byte blocks. Most tests save or load through an engine of their own
 * and compare with raw bytes read or written beside it, so an error that Save and Load share still
 * shows. Others cover refused input, the size cap and separation between keys. The last ones turn
 * to the dispatcher, which forwards to a registered layer and deletes it at process end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/CBlowFish.h"
#include "platform/FileDispatcher.h"
#include "platform/FileInterfaceEngine.h"
#include "tests/saves/SavesTest.h"

namespace kztest {
namespace {

class SaveFileLayout : public SavesTest {
 protected:
  // A separate layer under the same key as the registered one, so tests can call it without
  // passing through the dispatcher.
  FileInterfaceEngine engine{kTestKey};
};

// Bytes count up from 0x41 and wrap after 0xff, so short records hold no zero that could be
// mistaken for padding. A shorter result is always a prefix of a longer one.
std::vector<char> plainOf(size_t n) {
  std::vector<char> plain(n);
  for (size_t i = 0; i < n; ++i) plain[i] = static_cast<char>(0x41 + i);
  return plain;
}

// Each byte is made unsigned before it is widened, or one above 0x7f would smear its sign over the
// higher bits. For example, 2c 01 00 00 reads as 300. The file must hold at least four bytes.
uint32_t storedLength(const std::vector<char>& file) {
  return uint32_t(uint8_t(file[0])) | uint32_t(uint8_t(file[1])) << 8 | uint32_t(uint8_t(file[2])) << 16 |
         uint32_t(uint8_t(file[3])) << 24;
}

// The file size is 4 plus n rounded up to a multiple of 8: 9 gives 4 + 16 = 20, and 300 gives 4 +
// 304 = 308.
TEST_F(SaveFileLayout, FileIsTheLengthThenWholeEncipheredBlocks) {
  struct Case {
    size_t n, fileBytes;
  };
  for (Case c : {Case{0, 4}, Case{1, 12}, Case{2, 12}, Case{7, 12}, Case{8, 12}, Case{9, 20}, Case{300, 308}}) {
    const std::string path = pathInWritable("layout");
    const std::vector<char> plain = plainOf(c.n);
    const char none = 0;
    ASSERT_TRUE(engine.Save(c.n ? plain.data() : &none, c.n, path.c_str())) << c.n;
    const std::vector<char> file = readWhole(path);
    ASSERT_EQ(file.size(), c.fileBytes) << "n = " << c.n;
    EXPECT_EQ(storedLength(file), c.n);

    // The body is the plain bytes padded with zeros, each block enciphered alone.
    CBlowFish cipher;
    const std::string key = kTestKey;
    // The length includes the terminating NUL, 66 bytes in all, to match the key the layer uses.
    cipher.Initialize(reinterpret_cast<const unsigned char*>(key.c_str()), static_cast<int>(key.size() + 1));
    std::vector<unsigned char> body(file.begin() + 4, file.end());
    cipher.Decode(body.data(), body.data(), static_cast<unsigned int>(body.size()));
    for (size_t i = 0; i < body.size(); ++i)
      EXPECT_EQ(body[i], i < c.n ? static_cast<unsigned char>(plain[i]) : 0) << "n = " << c.n << " byte " << i;

    // Starting from an unrelated number proves that Load sets the size, even when the record is
    // empty.
    unsigned long size = 12345;
    char* loaded = engine.Load(path.c_str(), size);
    ASSERT_NE(loaded, nullptr) << "n = " << c.n;
    EXPECT_EQ(size, c.n);
    EXPECT_EQ(std::vector<char>(loaded, loaded + size), plain);
    delete[] loaded;
  }
}

// The whole file of fresh settings (English device) under the tests' key, enciphered by a
// separate Blowfish: it pins the header, the zero padding, the little-endian halves and
// the 66-byte key at once, without trusting this cipher.
TEST_F(SaveFileLayout, FreshSettingsFileIsExactlyTheseBytes) {
  const std::vector<char> file = hexBytes("0f 00 00 00 e4 d8 fc 49 03 13 07 99 62 5f 05 cb cf 91 b9 e4");
  const std::vector<char> plain = hexBytes("96 00 ca 3f 80 00 00 ca 3f 80 00 00 00 00 c2");
  const std::string path = pathInWritable("System");
  ASSERT_TRUE(engine.Save(plain.data(), plain.size(), path.c_str()));
  EXPECT_EQ(toHex(readWhole(path)), toHex(file));

  // Writing the expected bytes by hand tests Load on its own, without relying on what Save has
  // just produced.
  writeWhole(path, file);
  unsigned long size = 0;
  char* loaded = engine.Load(path.c_str(), size);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(std::vector<char>(loaded, loaded + size), plain);
  delete[] loaded;
}

TEST_F(SaveFileLayout, EmptyRecordIsFourZeroBytesAndLoadsAsEmpty) {
  const std::string path = pathInWritable("empty");
  const char none = 0;
  ASSERT_TRUE(engine.Save(&none, 0, path.c_str()));
  EXPECT_EQ(readWhole(path), hexBytes("00 00 00 00"));
  unsigned long size = 99;
  char* loaded = engine.Load(path.c_str(), size);
  // An empty record gives a non-null buffer of size 0, which the caller must still free; null is
  // kept for refused files.
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(size, 0u);
  delete[] loaded;
}

TEST_F(SaveFileLayout, TheBodyDependsOnlyOnThePlainBytes) {
  const std::vector<char> plain = hexBytes("01 02 03 04 05 06 07 08 01 02 03 04 05 06 07 08 09");
  ASSERT_TRUE(engine.Save(plain.data(), plain.size(), pathInWritable("a").c_str()));
  ASSERT_TRUE(engine.Save(plain.data(), plain.size(), pathInWritable("b").c_str()));
  const std::vector<char> a = readWhole(pathInWritable("a"));
  EXPECT_EQ(a, readWhole(pathInWritable("b")));
  // The plain text starts with the same eight bytes twice, so file bytes 4 to 11 must equal bytes
  // 12 to 19.
  EXPECT_TRUE(std::equal(a.begin() + 4, a.begin() + 12, a.begin() + 12));
}

TEST_F(SaveFileLayout, DamagedHeadersLoadAsNothing) {
  struct Case {
    const char* what;
    std::vector<char> file;
  };
  // Each case breaks one rule: a whole header, a body of whole blocks, or a length that fits the
  // body. With 2^32 - 1, rounding up to a block in 32 bits would wrap to 0 and seem to match the
  // empty body.
  const Case cases[] = {
      {"three bytes", hexBytes("01 00 00")},
      {"a body of twelve bytes", hexBytes("04 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")},
      {"a stored length of 24 over a 16-byte body", [] {
         std::vector<char> f = hexBytes("18 00 00 00");
         f.resize(20, 0);
         return f;
       }()},
      {"a stored length of 9 over an 8-byte body", hexBytes("09 00 00 00 00 00 00 00 00 00 00 00")},
      {"a stored length of 2^32 - 1 over no body", hexBytes("ff ff ff ff")},
      {"an empty file", {}},
  };
  for (const Case& c : cases) {
    const std::string path = pathInWritable("damaged");
    writeWhole(path, c.file);
    // A refused load must leave the caller's size alone, so 777 has to survive every case.
    unsigned long size = 777;
    EXPECT_EQ(engine.Load(path.c_str(), size), nullptr) << c.what;
    EXPECT_EQ(size, 777u) << c.what;
  }
  unsigned long size = 777;
  EXPECT_EQ(engine.Load(pathInWritable("missing").c_str(), size), nullptr);
  EXPECT_EQ(engine.Load(nullptr, size), nullptr);
  EXPECT_EQ(size, 777u);
}

// A save file is at most 64 KiB: a longer one is refused without being read, and no save
// writes one that no load would read.
TEST_F(SaveFileLayout, FilesUpToTheCapLoadAndLongerOnesAreRefused) {
  ASSERT_EQ(FileInterfaceEngine::kMaxFileBytes, 65536u);
  const std::string path = pathInWritable("cap");
  // 65528 is 8191 whole blocks, so with the header the file takes 65532 bytes, four below the cap.
  const std::vector<char> longest = plainOf(65528);
  ASSERT_TRUE(engine.Save(longest.data(), longest.size(), path.c_str()));
  std::vector<char> file = readWhole(path);
  ASSERT_EQ(file.size(), 65532u);  // the longest file of whole blocks within the cap
  bool loaded = false;
  EXPECT_EQ(loadPlain(path, &loaded), longest);
  EXPECT_TRUE(loaded);

  // One more byte needs another block: 65536 + 4 = 65540 bytes, which is over the cap. Save has to
  // find this out before it opens the file for writing, or the earlier record would be lost.
  const std::vector<char> tooLong = plainOf(65529);
  EXPECT_FALSE(engine.Save(tooLong.data(), tooLong.size(), path.c_str()));
  EXPECT_EQ(readWhole(path), file) << "the file on disk stays as it was";

  file.resize(file.size() + 8, 0);  // one block more, 65 540 bytes; the stored length still fits
  writeWhole(path, file);
  unsigned long size = 777;
  EXPECT_EQ(engine.Load(path.c_str(), size), nullptr);
  EXPECT_EQ(size, 777u);
  // Decode applies the cap to bytes already in memory too, so the limit does not rest on Load's
  // check of the file.
  EXPECT_EQ(engine.Decode(reinterpret_cast<const unsigned char*>(file.data()), file.size(), size), nullptr);
}

TEST_F(SaveFileLayout, AStoredLengthShorterThanTheBodyIsKept) {
  const std::string path = pathInWritable("short");
  const std::vector<char> plain = plainOf(8);
  ASSERT_TRUE(engine.Save(plain.data(), 8, path.c_str()));
  std::vector<char> file = readWhole(path);
  // Lowers the stored length from 8 to 5 while the body stays one whole block. Load accepts this
  // and returns just the first five plain bytes; only a length beyond the body is refused.
  file[0] = 5;
  writeWhole(path, file);
  unsigned long size = 0;
  char* loaded = engine.Load(path.c_str(), size);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(std::vector<char>(loaded, loaded + 5), plainOf(5));
  delete[] loaded;
}

TEST_F(SaveFileLayout, FilesWrittenUnderOneKeyDoNotReadUnderAnother) {
  const std::vector<char> plain = plainOf(16);
  ASSERT_TRUE(engine.Save(plain.data(), plain.size(), pathInWritable("k").c_str()));
  FileInterfaceEngine other("another key");
  unsigned long size = 0;
  char* loaded = other.Load(pathInWritable("k").c_str(), size);
  ASSERT_NE(loaded, nullptr);  // the layout carries no check; the record layer sees garbage
  // The length is stored unenciphered, so the other key still yields 16 bytes; only their content
  // differs.
  EXPECT_NE(std::vector<char>(loaded, loaded + size), plain);
  delete[] loaded;
}

// Saves and loads of one layer, between those of a layer under another key, write the bytes
// that the first save under that key always wrote.
TEST_F(SaveFileLayout, EverySaveOfALayerWritesTheSameBytesBetweenOtherKeysAndLoads) {
  // The header 2b is 43, and 43 bytes pad to 48, so the file has 52 bytes.
  const std::vector<char> expected = hexBytes(
      "2b 00 00 00 54 c8 64 6c 52 ee b6 44 74 81 df 6b 7c 20 b2 0c e5 98 e5 2d 78 54 4d 62 bb cf 2c 72 b8 97 8b b5"
      " 68 ae 14 2c 37 25 e6 ac 88 6e c4 e5 9c f2 50 a7");
  std::vector<char> plain(43);
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(i * 29 + 3);
  FileInterfaceEngine other("another key");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const std::string path = pathInWritable("same" + std::to_string(round));
    ASSERT_TRUE(engine.Save(plain.data(), plain.size(), path.c_str()));
    EXPECT_EQ(toHex(readWhole(path)), toHex(expected));
    // Using the other layer between rounds would change the next round's bytes if the two shared
    // any key state.
    ASSERT_TRUE(other.Save(plain.data(), plain.size(), pathInWritable("other").c_str()));
    unsigned long size = 0;
    // The smart pointer frees the buffer with delete[] even if an assertion leaves the test early.
    std::unique_ptr<char[]> loaded(engine.Load(path.c_str(), size));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(std::vector<char>(loaded.get(), loaded.get() + size), plain);
    EXPECT_NE(readWhole(pathInWritable("other")), expected);
  }
}

TEST_F(SaveFileLayout, NullArgumentsWriteNothing) {
  const std::vector<char> plain = plainOf(4);
  EXPECT_FALSE(engine.Save(nullptr, 4, pathInWritable("n").c_str()));
  EXPECT_FALSE(engine.Save(plain.data(), 4, nullptr));
  // Refusing the null data must come before the file is created, so not even an empty file may
  // remain.
  EXPECT_FALSE(fileExists(pathInWritable("n")));
}

TEST_F(SaveFileLayout, TheDispatcherForwardsToTheRegisteredLayer) {
  const std::vector<char> plain = plainOf(10);
  // Both helpers go through the dispatcher to the shared layer, so the fixture's own engine plays
  // no part here.
  storePlain(pathInWritable("d"), plain);
  EXPECT_EQ(loadPlain(pathInWritable("d")), plain);
}

// Runs in a process where nothing was registered.
TEST(FileDispatcherAlone, AnswersNullAndFalseWithoutAnImplementation) {
  // A plain TEST has no fixture, so no SetUp registers a layer first. Sharing a process with an
  // earlier SavesTest would break this.
  unsigned long size = 42;
  const char data[] = "x";
  EXPECT_EQ(FileDispatcher::getInstance()->Load("/tmp/anything", size), nullptr);
  EXPECT_EQ(size, 42u);
  // A name of this process's own, so no earlier run's file can answer for it.
  const std::string never = "/tmp/kz-never-written-" + std::to_string(::getpid());
  ::unlink(never.c_str());
  EXPECT_FALSE(FileDispatcher::getInstance()->Save(data, 1, never.c_str()));
  EXPECT_FALSE(fileExists(never));
}

// The dispatcher owns what it holds and deletes it when the process's static objects go.
TEST(FileDispatcherAlone, DeletesItsImplementationOnceAtProcessEnd) {
  // The deletion happens while the child process is ending, after its last statement, so it is
  // reported through a pipe that the parent reads.
  int deletions[2];
  ASSERT_EQ(::pipe(deletions), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(deletions[0]);
    struct Counted : FileInterface {
      explicit Counted(int fd) : fd(fd) {}
      ~Counted() override { (void)!::write(fd, "d", 1); }
      char* Load(const char*, unsigned long&) override { return nullptr; }
      bool Save(const void*, unsigned long, const char*) override { return true; }
      int fd;
    };
    FileDispatcher::getInstance()->SetInterface(new Counted(deletions[1]));
    const char byte = 0;
    // std::exit runs the destructors of static objects, which is where the dispatcher deletes what
    // it holds; _exit would skip them. The exit code also tells whether Save reached Counted,
    // which answers true.
    std::exit(FileDispatcher::getInstance()->Save(&byte, 1, "unused") ? 0 : 1);
  }
  ::close(deletions[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The parent has closed its own write end, so reading stops once the child is gone; with that
  // end open, the loop would wait forever.
  std::string seen;
  char byte;
  while (::read(deletions[0], &byte, 1) == 1) seen += byte;
  ::close(deletions[0]);
  // One letter means one deletion: an empty string would mean none, and "dd" two.
  EXPECT_EQ(seen, "d");
}

}  // namespace
}  // namespace kztest
