// Cost of one save and one load of the normal-mode record, and the cipher's block
// throughput next to OpenSSL's Blowfish (when the build found it).
#ifdef KZ_BENCH_OPENSSL
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>
#endif

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/DataPlayer.h"
#include "data/MessagepackUtil.h"
#include "engine/FileUtils.h"
#include "platform/CBlowFish.h"
#include "platform/FileDispatcher.h"
#include "platform/FileInterfaceEngine.h"

namespace {

const char* const kBenchKey = "benchkey0123456789abcdefghijklmnopqrstuvwxyz0123456789abcdefghijk";

// Creates the file layer on the first call and registers it with the dispatcher. It is never
// deleted, so the dispatcher's pointer holds until the process ends. A bench that saves or loads
// has to call this first; saveRecord and BM_DataPlayerLoad do so through setSyncToDisk.
FileInterfaceEngine& layer() {
  static FileInterfaceEngine* const engine = [] {
    auto* e = new FileInterfaceEngine(kBenchKey);
    FileDispatcher::getInstance()->SetInterface(e);
    return e;
  }();
  return *engine;
}

// One fresh directory per process, made on the first call. mkdtemp overwrites the X's in place, so
// the pattern has to be a writable array and not a pointer to a literal. The added slash lets
// callers append a bare file name.
const std::string& folder() {
  static const std::string path = [] {
    char pattern[] = "/tmp/kzbench-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) std::abort();
    return std::string(made) + "/";
  }();
  return path;
}

// padLists runs before the loop because the loop takes its bound from the size of archiveFlags.
// Flags 0, 3, 6 and so on become 2, so the list is not one uniform value.
DataPlayer playedRecord() {
  DataPlayer record;
  record.padLists();
  record.foodStock = 1234;
  record.exp = 56789;
  for (size_t i = 0; i < record.archiveFlags.size(); i += 3) record.archiveFlags[i] = 2;
  return record;
}

// Shared body of the two save benches; durable alone tells them apart. Each iteration overwrites
// the same file.
void saveRecord(benchmark::State& state, bool durable) {
  layer().setSyncToDisk(durable);
  const std::string path = folder() + "PlayLayer_0";
  DataPlayer record = playedRecord();
  for (auto _ : state) {
    // Changes one field, so that no two successive saves carry the same record.
    ++record.foodStock;
    if (!MessagepackUtil<DataPlayer>().Save(record, path.c_str())) state.SkipWithError("save failed");
  }
  // The sync setting lives in the shared layer and outlasts this function, so it is put back to
  // true for whatever runs next.
  layer().setSyncToDisk(true);
}

void BM_DataPlayerSave(benchmark::State& state) { saveRecord(state, false); }
BENCHMARK(BM_DataPlayerSave);

// The same with the fsync of the file and its folder, as the game runs it.
void BM_DataPlayerSaveDurable(benchmark::State& state) { saveRecord(state, true); }
BENCHMARK(BM_DataPlayerSaveDurable);

// Writes its own file once, outside the timed loop, so it does not depend on a save bench having
// run before, for instance when a filter selects this one alone.
void BM_DataPlayerLoad(benchmark::State& state) {
  layer().setSyncToDisk(false);
  const std::string path = folder() + "PlayLayer_load";
  MessagepackUtil<DataPlayer>().Save(playedRecord(), path.c_str());
  for (auto _ : state) {
    // A new record each time, so no load reuses lists filled by the one before; its construction
    // is part of the measured time.
    DataPlayer record;
    if (!MessagepackUtil<DataPlayer>().Load(path.c_str(), record)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(record.foodStock);
  }
  layer().setSyncToDisk(true);
}
BENCHMARK(BM_DataPlayerLoad);

// Serialises into memory without a path. The gap between this and BM_DataPlayerSave is what the
// rest of a save costs.
void BM_DataPlayerPack(benchmark::State& state) {
  const DataPlayer record = playedRecord();
  std::vector<char> bytes;
  for (auto _ : state) {
    MessagepackUtil<DataPlayer>().Pack(record, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_DataPlayerPack);

// Packs once before the loop and then reads the same bytes each time, as the in-memory counterpart
// of BM_DataPlayerLoad.
void BM_DataPlayerUnpack(benchmark::State& state) {
  std::vector<char> bytes;
  MessagepackUtil<DataPlayer>().Pack(playedRecord(), bytes);
  for (auto _ : state) {
    DataPlayer record;
    MessagepackUtil<DataPlayer>().Unpack(bytes.data(), bytes.size(), record);
    benchmark::DoNotOptimize(record.foodStock);
  }
}
BENCHMARK(BM_DataPlayerUnpack);

// Has to stay a multiple of the 8-byte Blowfish block: 4096 / 8 = 512 blocks a pass, the figure
// the item counters use.
constexpr size_t kBufferBytes = 4096;

// The + 1 takes in the terminating zero, so the key is 66 bytes long. Both ciphers get these same
// bytes, which keeps their timings comparable.
std::vector<unsigned char> keyBytes() { return std::vector<unsigned char>(kBenchKey, kBenchKey + std::strlen(kBenchKey) + 1); }

void BM_CBlowFishKeySchedule(benchmark::State& state) {
  const std::vector<unsigned char> key = keyBytes();
  CBlowFish cipher;
  for (auto _ : state) {
    // Only the key setup is inside the loop; the block benches do it once beforehand, so its cost
    // does not show in their figures.
    cipher.Initialize(key.data(), static_cast<int>(key.size()));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CBlowFishKeySchedule);

// Blocks from bytes to bytes, as a save enciphers its body.
void BM_CBlowFishBlocks(benchmark::State& state) {
  const std::vector<unsigned char> key = keyBytes();
  CBlowFish cipher;
  cipher.Initialize(key.data(), static_cast<int>(key.size()));
  std::vector<unsigned char> buffer(kBufferBytes, 0x5a);
  for (auto _ : state) {
    // Source and destination are the same buffer, so each pass enciphers the output of the one
    // before; the 0x5a fill is only the first input.
    cipher.Encode(buffer.data(), buffer.data(), kBufferBytes);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kBufferBytes / 8));
  state.SetBytesProcessed(state.iterations() * kBufferBytes);
}
BENCHMARK(BM_CBlowFishBlocks);

// The bare block function on two words.
void BM_CBlowFishEncipherWords(benchmark::State& state) {
  const std::vector<unsigned char> key = keyBytes();
  CBlowFish cipher;
  cipher.Initialize(key.data(), static_cast<int>(key.size()));
  uint32_t left = 1, right = 2;
  for (auto _ : state) {
    // Both words are replaced in place and feed the next call. The calls therefore form a
    // dependent chain and cannot overlap, and the time is that of one block after another.
    cipher.Blowfish_encipher(&left, &right);
    benchmark::DoNotOptimize(left);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CBlowFishEncipherWords);

#ifdef KZ_BENCH_OPENSSL
// The same three through OpenSSL, in the same run.
void BM_OpenSSLKeySchedule(benchmark::State& state) {
  const std::vector<unsigned char> key = keyBytes();
  BF_KEY schedule;
  for (auto _ : state) {
    // OpenSSL takes the length before the key pointer, the reverse of CBlowFish::Initialize.
    BF_set_key(&schedule, static_cast<int>(key.size()), key.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OpenSSLKeySchedule);

void BM_OpenSSLBlocks(benchmark::State& state) {
  const std::vector<unsigned char> key = keyBytes();
  BF_KEY schedule;
  BF_set_key(&schedule, static_cast<int>(key.size()), key.data());
  std::vector<unsigned char> buffer(kBufferBytes, 0x5a);
  for (auto _ : state) {
    // BF_ecb_encrypt handles exactly one 8-byte block a call, so the loop steps by 8 and its last
    // block starts at 4088.
    for (size_t k = 0; k < kBufferBytes; k += 8) BF_ecb_encrypt(&buffer[k], &buffer[k], &schedule, BF_ENCRYPT);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kBufferBytes / 8));
  state.SetBytesProcessed(state.iterations() * kBufferBytes);
}
BENCHMARK(BM_OpenSSLBlocks);

void BM_OpenSSLEncipherWords(benchmark::State& state) {
  const std::vector<unsigned char> key = keyBytes();
  BF_KEY schedule;
  BF_set_key(&schedule, static_cast<int>(key.size()), key.data());
  BF_LONG words[2] = {1, 2};
  for (auto _ : state) {
    // Works on two words directly, with no conversion from bytes, which makes it the counterpart
    // of Blowfish_encipher above.
    BF_encrypt(words, &schedule);
    benchmark::DoNotOptimize(words[0]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenSSLEncipherWords);
#endif

}  // namespace
