/*
 * Checks the stored records (account and ranking) and the in-memory tables for the ranking list,
 * the own score and the own rank. The managers build or load a record on first use, so a test sets
 * the clock or writes a file before its first getData. The tables answer reads only after they are
 * marked as loaded, and they ignore kinds and indexes outside their range. Failed lookups are
 * given variables with known values, to show that these stay as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MessagepackUtil.h"
#include "engine/FileUtils.h"
#include "ranking/DB_Login.h"
#include "ranking/DB_Player.h"
#include "ranking/DB_Ranking.h"
#include "ranking/DataQuorvelManager.h"
#include "ranking/DataRankingManager.h"
#include "tests/ranking/RankingTest.h"

namespace {

using Kind = DataRankingManager::Kind;
// Kind 0 is the one kind in the table; the tests use 1 and -1 as values outside it.
constexpr Kind kKind = DataRankingManager::KindDummy;

class RankingRecordsTest : public kztest::RankingTest {};

TEST_F(RankingRecordsTest, AFirstStartHasTheDefaultsAndWritesNoFile) {
  // Must come before the first getData: a new record takes its lastRankingTime from the clock when
  // it is made.
  setClock(1800000000);
  const DataRanking* ranking = DataRankingManager::getInstance()->getData(kKind);
  EXPECT_EQ(ranking->needSubmit, 1);
  EXPECT_EQ(ranking->reservedLong1, -1);
  EXPECT_EQ(ranking->lastRankingTime, 1800000000);
  EXPECT_EQ(ranking->reservedLong2, -1);
  EXPECT_EQ(ranking->reservedScore, 0);
  EXPECT_EQ(ranking->reservedText, "");
  const DataQuorvel* account = DataQuorvelManager::getInstance()->getData();
  EXPECT_EQ(account->reservedInt, 0);
  EXPECT_EQ(account->playerName, "");
  EXPECT_EQ(account->password, "");
  EXPECT_EQ(account->uuid, "");

  std::string uuid = "untouched";
  EXPECT_FALSE(DB_Login::getInstance()->GetUUID(uuid)) << "no Java side here: no identifier";
  EXPECT_EQ(uuid, "untouched");
  EXPECT_TRUE(logContains("uuid = "));
  int64_t rank = 0, score = 0;
  EXPECT_FALSE(DB_Player::getInstance()->GetPlayerRanking(rank, score, kKind));
  // Reading the defaults and failing to get an identifier must not save anything, so neither file
  // may exist yet.
  EXPECT_FALSE(engine::FileUtils::shared().isFileExist(pathInWritable("Quorvel")));
  EXPECT_FALSE(engine::FileUtils::shared().isFileExist(pathInWritable("RankingData_0")));
}

TEST_F(RankingRecordsTest, AStoredAccountIsUsedUnchanged) {
  storeAccount("doll", "secret", "dev-7");
  std::string value;
  ASSERT_TRUE(DB_Login::getInstance()->GetUUID(value));
  EXPECT_EQ(value, "dev-7");
  ASSERT_TRUE(DB_Login::getInstance()->GetPassword(value));
  EXPECT_EQ(value, "secret");
  ASSERT_TRUE(DB_Player::getInstance()->GetPlayerName(value));
  EXPECT_EQ(value, "doll");
  EXPECT_FALSE(logContains("uuid = ")) << "the Java side is not asked";
}

// Saves both records and loads them back from their files, then compares the packed bytes of the
// ranking record. The array holds no field names, so moving, adding or removing a member of
// DataRanking changes the format and makes files already written unreadable or wrong.
TEST_F(RankingRecordsTest, RecordsAreWrittenAsArraysInMemberOrder) {
  storeAccount("doll", "pw", "dev-1");
  DataQuorvel account;
  ASSERT_TRUE(MessagepackUtil<DataQuorvel>().Load(pathInWritable("Quorvel").c_str(), account));
  EXPECT_EQ(account.playerName, "doll");
  EXPECT_EQ(account.password, "pw");
  EXPECT_EQ(account.uuid, "dev-1");

  DataRanking* ranking = DataRankingManager::getInstance()->getData(kKind);
  ranking->needSubmit = 0;
  ranking->lastRankingTime = 1234567890123;
  ranking->reservedText = "kept";
  ASSERT_TRUE(DataRankingManager::getInstance()->Save(kKind));
  std::vector<char> plain;
  ASSERT_TRUE(MessagepackUtil<DataRanking>().Pack(*ranking, plain));
  // Copied to unsigned char because both vectors need the same element type, and values from 0x80
  // up may not fit a plain char.
  const std::vector<unsigned char> bytes(plain.begin(), plain.end());
  // [0, -1, 1234567890123, -1, 0, "kept"]
  const std::vector<unsigned char> want = {0x96, 0x00, 0xff, 0xcf, 0x00, 0x00, 0x01, 0x1f, 0x71, 0xfb, 0x04,
                                           0xcb, 0xff, 0x00, 0xa4, 'k',  'e',  'p',  't'};
  EXPECT_EQ(bytes, want);
  DataRanking stored;
  ASSERT_TRUE(MessagepackUtil<DataRanking>().Load(pathInWritable("RankingData_0").c_str(), stored));
  EXPECT_EQ(stored.lastRankingTime, 1234567890123);
  EXPECT_EQ(stored.reservedText, "kept");
}

TEST_F(RankingRecordsTest, AStoredRankingRecordIsLoadedOnFirstUse) {
  DataRanking stored;
  stored.needSubmit = 0;
  stored.lastRankingTime = 42;
  // Written past the manager and before its first use, so the 42 below can only come from the
  // file; a default record would hold the clock's time.
  ASSERT_TRUE(MessagepackUtil<DataRanking>().Save(stored, pathInWritable("RankingData_0").c_str()));
  EXPECT_EQ(DataRankingManager::getInstance()->getData(kKind)->needSubmit, 0);
  EXPECT_EQ(DataRankingManager::getInstance()->getData(kKind)->lastRankingTime, 42);
}

TEST_F(RankingRecordsTest, TheKindTable) {
  const RankingKindInfo& info = DataRankingManager::GetRankingInfo(kKind);
  EXPECT_EQ(info.kindName, "Dummy");
  EXPECT_EQ(info.id, 0);
  EXPECT_EQ(info.sortFlag, 1);
  // Compares addresses: an unknown kind gets the very entry of kind 0. getData differs, as it
  // answers nullptr for such a kind.
  EXPECT_EQ(&DataRankingManager::GetRankingInfo(static_cast<Kind>(1)), &info) << "outside the table: kind 0";
  EXPECT_EQ(&DataRankingManager::GetRankingInfo(static_cast<Kind>(-1)), &info);
  EXPECT_TRUE(DataRankingManager::GetRankingSort(kKind));
  struct Case {
    std::string name;
    int id;
    bool found;
  };
  // Name and id must both match exactly. Another case, a trailing newline or another id each make
  // the lookup fail.
  for (const Case& c : std::vector<Case>{{"Dummy", 0, true}, {"Dummy", 1, false}, {"dummy", 0, false},
                                         {"DUMMY", 0, false}, {"Dummy\n", 0, false}}) {
    SCOPED_TRACE(c.name + std::to_string(c.id));
    // 7 is no kind of the table, so finding it unchanged proves that a failed lookup does not
    // write its output.
    Kind kind = static_cast<Kind>(7);
    EXPECT_EQ(DataRankingManager::GetRankingKind(c.name, c.id, kind), c.found);
    EXPECT_EQ(kind, c.found ? kKind : static_cast<Kind>(7));
  }
  int64_t score = 5;
  std::string point = "p";
  EXPECT_FALSE(DataRankingManager::getInstance()->GetSubmitScore(kKind, score, point));
  EXPECT_EQ(score, 5);
  EXPECT_EQ(point, "p");
}

TEST_F(RankingRecordsTest, RankingTablesKeepOnlyIndexesOfTheTable) {
  DB_Ranking* table = DB_Ranking::getInstance();
  struct Case {
    int index;
    bool stored;
  };
  // Valid indexes run from 0 to 99, so -1 and 100 are the nearest values refused on either side.
  for (const Case& c : std::vector<Case>{{-1, false}, {100, false}, {0, true}, {99, true}, {5, true}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(table->SetRanking(c.index, 1, 2, "n", kKind), c.stored);
  }
  // Three entries are stored, yet the count is 100: it follows the highest index, 99 + 1, and
  // storing index 5 afterwards does not lower it.
  EXPECT_EQ(table->GetRankingNr(kKind), 100);
  DB_Ranking::_tDB_Ranking entry;
  EXPECT_FALSE(table->GetRanking(0, entry, kKind)) << "not readable before the table is loaded";
  table->SetLoadRanking(true, kKind);
  // A true answer means that the table is loaded and the index is in range, not that the entry
  // holds data. Callers must check valid as well.
  ASSERT_TRUE(table->GetRanking(50, entry, kKind));
  EXPECT_FALSE(entry.valid) << "an entry never stored is read as invalid";
  EXPECT_FALSE(table->GetRanking(100, entry, kKind));

  table->SetMyIndex(99, kKind);
  int me = 0;
  EXPECT_TRUE(table->GetMyIndex(me, kKind));
  // An index out of range also ends the earlier answer of 99: there is no own index afterwards.
  table->SetMyIndex(100, kKind);
  EXPECT_FALSE(table->GetMyIndex(me, kKind));

  table->SetNeedLoadRanking(true, kKind);
  table->FreeRanking(kKind);
  EXPECT_TRUE(table->GetNeedLoadRanking(kKind)) << "emptying keeps the reload flag";
  EXPECT_FALSE(table->IsLoadRanking(kKind));
  EXPECT_EQ(table->GetRankingNr(kKind), 0);
  // Emptying cleared the loaded flag, so it is set again to make the entries readable. Entry 5 is
  // now invalid but still has its old name, which is why valid must be checked before the values
  // are used.
  table->SetLoadRanking(true, kKind);
  ASSERT_TRUE(table->GetRanking(5, entry, kKind));
  EXPECT_FALSE(entry.valid);
  EXPECT_EQ(entry.name, "n") << "values stay in place";
}

// The own score needs a loaded table, an own index and a valid entry at that index. The first
// check fails for lack of the loaded flag; the last one fails because entry 4 was never stored.
TEST_F(RankingRecordsTest, TheOwnScoreNeedsAValidOwnEntry) {
  DB_MyRanking* table = DB_MyRanking::getInstance();
  int64_t score = 0;
  table->SetRanking(3, 10, 77, "me", kKind);
  table->SetMyIndex(3, kKind);
  EXPECT_FALSE(table->GetMyScore(score, kKind));
  table->SetLoadRanking(true, kKind);
  ASSERT_TRUE(table->GetMyScore(score, kKind));
  EXPECT_EQ(score, 77);
  table->SetMyIndex(4, kKind);
  EXPECT_FALSE(table->GetMyScore(score, kKind));
}

TEST_F(RankingRecordsTest, TheOwnRankKeepsItsEntriesUnlessAboveZero) {
  DB_Player* player = DB_Player::getInstance();
  int64_t rank = 0, score = 0, entries = 0;
  player->SetPlayerRanking(5, 50, 300, kKind);
  // Starting from rank 5, score 50 and 300 entries, a count of 0 or -1 still updates the rank to 6
  // and the score to 60 but leaves the 300.
  for (int64_t ignored : {int64_t{0}, int64_t{-1}}) {
    player->SetPlayerRanking(6, 60, ignored, kKind);
    ASSERT_TRUE(player->GetPlayerRanking(rank, score, entries, kKind));
    EXPECT_EQ(rank, 6);
    EXPECT_EQ(score, 60);
    EXPECT_EQ(entries, 300);
  }
  player->SetPlayerRanking(1, 1, 1, static_cast<Kind>(1));  // outside the table: ignored
  ASSERT_TRUE(player->GetPlayerRanking(rank, score, kKind));
  EXPECT_EQ(rank, 6);
  EXPECT_FALSE(player->GetPlayerRanking(rank, score, static_cast<Kind>(1)));
}

// For an unknown kind the setters do nothing and the getters answer false, 0 or nullptr.
TEST_F(RankingRecordsTest, KindsOutsideTheTableTouchNothing) {
  const Kind outside = static_cast<Kind>(1);
  DB_Ranking* table = DB_Ranking::getInstance();
  EXPECT_FALSE(table->SetRanking(0, 1, 1, "x", outside));
  table->SetLoadRanking(true, outside);
  EXPECT_FALSE(table->IsLoadRanking(outside));
  EXPECT_EQ(table->GetRankingNr(outside), 0);
  EXPECT_EQ(DataRankingManager::getInstance()->getData(outside), nullptr);
  EXPECT_FALSE(DataRankingManager::getInstance()->Save(outside));
  // Kind 0 must stay unloaded, which shows that the flag set for the outside kind was dropped and
  // not redirected to kind 0.
  EXPECT_FALSE(table->IsLoadRanking(kKind));
}

}  // namespace
