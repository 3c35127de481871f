/*
 * Supplies the delusion mode's constants, record, names, pictures, save and album to
 * ArchiveScreen<ArchiveSceneMouso>. It differs from the normal twin mainly in its picture numbers
 * and in keeping a page atlas loaded while the next page uses the same one.
 */
#include "scenes/album/ArchiveSceneMouso.h"

#include "app/ScreenScene.h"
#include "data/ArchiveDataMouso.h"
#include "data/DataPlayerMousoManager.h"
#include "play/PlayLayout.h"
#include "scenes/album/ThumbnailSceneMouso.h"

namespace {

constexpr int kSpecialTreasure = 184;
constexpr int kSpecialPicture = 46;

}  // namespace

int treasureDollNumberMouso(int e) {
  // This test must come first: the kind-4 rule below would give 184 the number 9 * 5 + 4 = 49
  // instead of 46.
  if (e == kSpecialTreasure) return kSpecialPicture;
  // Treasure 24 gives 1 * 5 + 4 = 9, and so do 29, 34 and 39.
  if (e % 5 == 4) return (e / 20) * 5 + 4;
  // Treasure 23 gives 4 + 1 = 5; the added e / 20 skips the number that kind 4 takes in each
  // earlier group.
  return e / 5 + e / 20;
}

const ArchiveTwinConstants ArchiveSceneMouso::kConstants = {
    184,                   // lastIndex
    7,                     // lastPage
    "treasure_delusion",   // atlasFolder
    "treasure_delusion%d",  // atlasFormat
    false,                 // swapEveryTurn
};

engine::Scene* ArchiveSceneMouso::scene() { return makeScreenScene<ArchiveSceneMouso>(); }

ArchiveSceneMouso::ArchiveSceneMouso() : m_mouso_data(DataPlayerMousoManager::getInstance()->getData(0)) {}

ArchiveSceneMouso::~ArchiveSceneMouso() { removeAllChildrenWithCleanup(true); }

std::vector<int32_t>& ArchiveSceneMouso::archiveFlags() { return m_mouso_data->archiveFlags; }

const std::string* ArchiveSceneMouso::treasureName(int index) {
  return ArchiveDataMouso::getInstance()->GetInfo(index);
}

std::string ArchiveSceneMouso::dollFrame(int index) {
  return PlayLayout::format("treasure_doll_delusion_%d.png", treasureDollNumberMouso(index));
}

void ArchiveSceneMouso::saveRecord() { DataPlayerMousoManager::getInstance()->Save(0); }

engine::Scene* ArchiveSceneMouso::albumScene() { return ThumbnailSceneMouso::scene(); }
