#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/DataPlayer.h"
#include "data/DataPlayerMouso.h"
#include "data/DataSystem.h"
#include "data/MessagepackUtil.h"
#include "engine/Director.h"
#include "engine/SpriteFrame.h"
#include "scenes/album/EndingScene.h"
#include "scenes/album/EndingSceneMouso.h"
#include "tests/support/SceneTest.h"

namespace kztest {

// A record's plain bytes, to compare records member by member at once.
template <class T>
std::vector<char> packed(const T& record) {
  std::vector<char> bytes;
  MessagepackUtil<T>().Pack(record, bytes);
  return bytes;
}

// Each member of a record packed on its own, in file order.
struct MemberPacker {
  std::vector<std::string> members;
  template <class Member>
  void operator()(const Member& member) {
    msgpack_sbuffer buffer;
    msgpack_sbuffer_init(&buffer);
    messagepack::Writer writer(&buffer);
    writer(member);
    members.emplace_back(buffer.data, buffer.size);
    msgpack_sbuffer_destroy(&buffer);
  }
};

// The file-order numbers of the members in which two records differ: empty when equal.
template <class T>
std::vector<int> differingMembers(const T& a, const T& b) {
  MemberPacker left, right;
  a.forEachMember(left);
  b.forEachMember(right);
  std::vector<int> differ;
  for (size_t i = 0; i < left.members.size(); ++i) {
    if (left.members[i] != right.members[i]) differ.push_back(static_cast<int>(i));
  }
  return differ;
}

// What one run of an ending screen showed and did, gathered frame by frame.
struct EndingRun {
  std::set<int> states;              // every state seen at the end of a frame
  std::set<int> tags;                // every child tag seen at the end of a frame
  std::vector<std::string> labels;   // the reward or inheritance labels, when shown
  bool filesKept = true;             // the save files unchanged in every frame before the exit
  std::vector<uint64_t> writeFrames;  // the frame of each recorded write
  uint64_t exitFrame = 0;            // the frame the closing transition started
  engine::Scene* exitScene = nullptr;
  float fadeSeconds = 0.0f;
  bool leftScene = false;
  bool visited(int state) const { return states.count(state) != 0; }
  bool showed(int tag) const { return tags.count(tag) != 0; }
  bool showedAnyOf(int first, int last) const {
    auto it = tags.lower_bound(first);
    return it != tags.end() && *it <= last;
  }
};

// Drives the two ending screens over the ending fixture atlases, with the save recorder and
// the recording platform services. The live records are prepared with a value of its own in
// every member, stored to disk before the screen is entered, and snapshotted there.
class EndingTest : public SceneTest {
 protected:
  void SetUp() override;

  DataPlayer& normal();
  DataPlayerMouso& mouso();
  DataSystem& settings();

  // Every member set away from its default; the ending members as given.
  void prepareNormal(int destiny, const std::vector<int32_t>& endingSeen, int growthRate, int repayRate);
  void prepareMouso(int stage, int level, int branch8, int dollDied);
  // Writes all three records as they are now, then forgets those writes.
  void storeRecords();
  // The three save files' bytes on disk ("" when missing).
  std::map<std::string, std::vector<char>> filesOnDisk() const;
  // The record in a save file, as the game would load it.
  DataPlayer savedNormal() const;
  DataPlayerMouso savedMouso() const;
  DataSystem savedSettings() const;

  void enterNormal();
  void enterMouso();
  EndingScene* normalScreen() const { return currentRootAs<EndingScene>(); }
  EndingSceneMouso* mousoScreen() const { return currentRootAs<EndingSceneMouso>(); }
  // The state of whichever ending screen holds the screen, -1 when none.
  int state() const;
  float timer() const;
  engine::Node* child(int tag) const;
  // Steps until the screen is in the state; the frames stepped, -1 when not within max.
  int stepToState(int target, int maxFrames = 6000);

  // Steps the screen to its exit, touching each button as soon as it answers; with
  // `touchRollEnd` the staff roll's final wait is ended by a touch. Stops when the screen
  // starts its closing transition.
  // `onNewState` runs each time the screen is first seen in a state.
  EndingRun runToExit(bool touchRollEnd = true, int maxFrames = 8000,
                      const std::function<void(int)>& onNewState = nullptr);
  // Nothing reached the disk before the exit frame; then the record file, once, the other
  // mode's never, and the settings only with a review step (savedReviewStage -1: none).
  void expectOneWriteAtTheExit(const EndingRun& run, const std::string& recordFile, int savedReviewStage) const;
  // The three save files stayed as they were when the records were stored.
  bool filesUnchanged() const { return filesOnDisk() == m_stored_files; }
  // Sprite frame shown by a node (null for an empty sprite or a node without one).
  static engine::SpriteFrame* frameOf(const engine::Node* node);
  static engine::SpriteFrame* frameNamed(const std::string& name);
  std::vector<std::string> audioCalls();

  std::map<std::string, std::vector<char>> m_stored_files;
};

}  // namespace kztest
