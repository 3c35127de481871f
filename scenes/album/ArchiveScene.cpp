/*
 * Supplies what the shared collection needs for the normal mode: constants, record, names,
 * pictures, save and album, which ArchiveScreen<ArchiveScene> calls on this class. archiveFlags()
 * hands out a reference into the record of index 0, so a flag change is live at once, and
 * saveRecord() stores that same index.
 */
#include "scenes/album/ArchiveScene.h"

#include "app/ScreenScene.h"
#include "data/ArchiveData.h"
#include "data/DataPlayerManager.h"
#include "play/PlayLayout.h"
#include "scenes/album/ThumbnailScene.h"

// At 25 cells a page, page 12 starts at treasure 300 and ends with 309 in its tenth cell.
const ArchiveTwinConstants ArchiveScene::kConstants = {
    309,          // lastIndex
    12,           // lastPage
    "treasure",   // atlasFolder
    "treasure%d",  // atlasFormat
    true,         // swapEveryTurn
};

engine::Scene* ArchiveScene::scene() { return makeScreenScene<ArchiveScene>(); }

ArchiveScene::ArchiveScene() : m_player_data(DataPlayerManager::getInstance()->getData(0)) {}

// The children go in the destructor's body, while m_textures and the other members still exist.
ArchiveScene::~ArchiveScene() { removeAllChildrenWithCleanup(true); }

std::vector<int32_t>& ArchiveScene::archiveFlags() { return m_player_data->archiveFlags; }

const std::string* ArchiveScene::treasureName(int index) { return ArchiveData::getInstance()->GetInfo(index); }

// The level's picture, shared by its five treasures.
std::string ArchiveScene::dollFrame(int index) { return PlayLayout::format("treasure_doll_%d.png", index / 5); }

void ArchiveScene::saveRecord() { DataPlayerManager::getInstance()->Save(0); }

engine::Scene* ArchiveScene::albumScene() { return ThumbnailScene::scene(); }
