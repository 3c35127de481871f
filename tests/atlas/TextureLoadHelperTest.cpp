/*
 * Drives a screen's atlas loading against the fixture images and checks what ends up in the frame
 * cache, the texture cache and the loader's log. A TextureLoadHelper stands for one screen: its
 * Load and Release resolve folder, name and flags to a path, while TLHelperLoader keeps the
 * reference count per path that the screens share. Most tests select a language, load, look for
 * frames by name, then release or destroy the helper and look again. The language must be selected
 * before Load or Release, as the path depends on it at that moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/DataSystemManager.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "helpers/LocalizeConfig.h"
#include "helpers/TLHelperLoader.h"
#include "helpers/TextureConfig.h"
#include "helpers/TextureLoadHelper.h"
#include "tests/support/SceneTest.h"

namespace {

// Atlases of tests/fixtures/Image: "atlas/shared" without language; "lo_both" in English
// and Japanese, "lo_enonly" and "lo_jaonly" in one language each. Each frame is named
// after its atlas and language, so a test sees which variant loaded.
const std::string kShared = "Image/atlas/shared@2x";

// The helpers take paths without an extension, in the form the loader counts and logs them;
// hasTexture adds ".png" itself because the texture cache is keyed by file name. Language 0 is
// English and 1 is Japanese throughout.
class AtlasTest : public kztest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    useFixtureAssets();
  }
  static void selectLanguage(int lang) { DataSystemManager::getInstance()->getData()->SetLang(lang); }
  static bool hasFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
  }
  static bool hasTexture(const std::string& path) {
    return engine::TextureCache::getInstance()->getTextureForKey(path + ".png") != nullptr;
  }
  static int count(const std::string& path) { return TLHelperLoader::getInstance()->GetCount(path); }
  // The paths of the log lines that carry `marker`, in order.
  std::vector<std::string> loggedPaths(const std::string& marker) const {
    // Keeps what follows the marker up to the end of the line, so "TLHelperLoader Release:Image/a"
    // yields "Image/a". Lines without the marker are skipped and log order is kept, which the
    // tests on the order of tried paths depend on.
    std::vector<std::string> paths;
    for (const std::string& line : logLines()) {
      const auto at = line.find(marker);
      if (at != std::string::npos) paths.push_back(line.substr(at + marker.size()));
    }
    return paths;
  }
};

// A value of -1 leaves its folder out: language -1 gives no "en/" or "ja/", kind -1 no "basic/".
// With both given, kind comes before language, as in "lo_title/basic/en/". Kinds 0 and 3 both
// resolve to "basic" for these folders.
TEST(TextureConfigTest, PathsFollowFolderKindLanguageAndName) {
  const struct {
    const char* folder;
    const char* name;
    int lang;
    int kind;
    const char* path;
  } cases[] = {
      {"common", "common1", -1, -1, "Image/common/common1@2x"},
      {"lo_common", "lo_common1", 1, -1, "Image/localize/lo_common/ja/lo_common1@2x"},
      {"lo_common", "lo_common1", 0, -1, "Image/localize/lo_common/en/lo_common1@2x"},
      {"doll", "doll12", -1, 0, "Image/doll/basic/doll12@2x"},
      {"lo_title", "lo_title", 0, 3, "Image/localize/lo_title/basic/en/lo_title@2x"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TextureConfig::getInstance()->GetPath(c.folder, c.name, c.lang, c.kind), c.path);
}

// These names carry no "@2x" and take no language argument; the same call changes its result once
// the language setting changes, from "title/ja/logo" to "title/en/logo".
TEST_F(AtlasTest, TheOlderLocalizedNamesFollowTheCurrentLanguage) {
  selectLanguage(1);
  LocalizeConfig* config = LocalizeConfig::getInstance();
  EXPECT_EQ(config->GetTextureAtlasName("title", "logo"), "Image/localize/title/ja/logo");
  EXPECT_EQ(config->GetTextureAtlasPlistName("title", "logo"), "Image/localize/title/ja/logo.plist");
  selectLanguage(0);
  EXPECT_EQ(config->GetTextureAtlasPngName("title", "logo"), "Image/localize/title/en/logo.png");
}

TEST_F(AtlasTest, TwoScreensShareOneAtlasUntilTheLastLetsGo) {
  // Held by unique_ptr so that reset() runs each destructor at a chosen point. The destructor
  // gives back what the helper still holds, so no Release call is needed here.
  auto first = std::make_unique<TextureLoadHelper>();
  auto second = std::make_unique<TextureLoadHelper>();
  EXPECT_TRUE(first->Load("atlas", "shared", false, false));
  EXPECT_EQ(count(kShared), 1);
  EXPECT_TRUE(second->Load("atlas", "shared", false, false));
  EXPECT_EQ(count(kShared), 2);
  EXPECT_TRUE(logContains("TLHelperLoader CntUp" + kShared + " => 2"));
  first.reset();
  EXPECT_EQ(count(kShared), 1);
  // With the count down from 2 to 1 the frames must survive, since the second screen may still
  // draw them.
  EXPECT_TRUE(hasFrame("atlas_shared_0.png"));
  second.reset();
  EXPECT_EQ(count(kShared), 0);
  EXPECT_FALSE(hasFrame("atlas_shared_0.png"));
  EXPECT_FALSE(hasFrame("atlas_shared_1.png"));
  EXPECT_FALSE(hasTexture(kShared));
  EXPECT_TRUE(logContains("TLHelperLoader Release:" + kShared));
}

// The count is per screen, not per call: a second Load by the same helper succeeds but leaves the
// count at 1. One Release therefore brings it to 0 and removes the frames, however often the
// screen asked.
TEST_F(AtlasTest, AScreenAskingTwiceCountsOnceAndReleasesOnce) {
  TextureLoadHelper screen;
  EXPECT_TRUE(screen.Load("atlas", "shared", false, false));
  EXPECT_TRUE(screen.Load("atlas", "shared", false, false));
  EXPECT_EQ(count(kShared), 1);
  EXPECT_TRUE(screen.Release("atlas", "shared", false, false));
  EXPECT_EQ(count(kShared), 0);
  EXPECT_FALSE(hasFrame("atlas_shared_0.png"));
  EXPECT_FALSE(screen.IsHeld(kShared));
}

TEST_F(AtlasTest, LocalizedAtlasesFallBackToTheOtherLanguage) {
  const struct {
    int lang;
    const char* atlas;
    const char* loadedFrame;
    const char* absentFrame;  // the variant that must not load as well
  } cases[] = {
      {1, "lo_enonly", "lo_enonly_en.png", nullptr},  // Japanese asked, only English made
      {0, "lo_jaonly", "lo_jaonly_ja.png", nullptr},  // English asked, only Japanese made
      {1, "lo_both", "lo_both_ja.png", "lo_both_en.png"},
      {0, "lo_both", "lo_both_en.png", "lo_both_ja.png"},
  };
  // The caches are shared between rows, so each row releases its atlas before the next one.
  // Otherwise the "lo_both_ja.png" left by the third row would fail the absence check of the
  // fourth.
  for (const auto& c : cases) {
    selectLanguage(c.lang);
    TextureLoadHelper screen;
    EXPECT_TRUE(screen.Load(c.atlas, c.atlas, true, false)) << c.atlas;
    EXPECT_TRUE(hasFrame(c.loadedFrame)) << c.atlas;
    // Null marks an atlas made in one language, where there is no second variant to rule out.
    if (c.absentFrame) {
      EXPECT_FALSE(hasFrame(c.absentFrame)) << "only one variant loads";
    }
    EXPECT_TRUE(screen.Release(c.atlas, c.atlas, true, false));
    EXPECT_FALSE(hasFrame(c.loadedFrame));
  }
}

TEST_F(AtlasTest, ReleasingWithJapaneseTriesTheJapanesePathFirst) {
  selectLanguage(1);
  TextureLoadHelper screen;
  // Japanese is asked for but just the English variant exists, so the screen ends up holding the
  // English path. The release below still has to reach it by way of the Japanese one.
  ASSERT_TRUE(screen.Load("lo_enonly", "lo_enonly", true, false));
  const std::string ja = "Image/localize/lo_enonly/ja/lo_enonly@2x";
  const std::string en = "Image/localize/lo_enonly/en/lo_enonly@2x";
  // Another screen's direct release of the missing Japanese variant finds no frame list.
  TextureLoadHelper other;
  EXPECT_FALSE(other.Release(ja));
  EXPECT_TRUE(hasFrame("lo_enonly_en.png"));
  // Taken after the other screen's release, which has already logged the Japanese path. Cutting
  // this many entries off the later list leaves just the paths logged by the release under test.
  const std::vector<std::string> before = loggedPaths("TLHelperLoader Release:");
  EXPECT_TRUE(screen.Release("lo_enonly", "lo_enonly", true, false));
  std::vector<std::string> released = loggedPaths("TLHelperLoader Release:");
  released.erase(released.begin(), released.begin() + static_cast<long>(before.size()));
  // The Japanese path is logged although nothing was loaded from it: a release attempt is logged
  // before its outcome is known, and failing there moves on to the English path.
  EXPECT_EQ(released, (std::vector<std::string>{ja, en})) << "the Japanese path first, then the English one";
  EXPECT_TRUE(logContains("TLHelperLoader CntDown" + en + " => 0"));
  EXPECT_FALSE(hasFrame("lo_enonly_en.png"));
}

// A screen's flags pick the path: the language folder and code only with the language flag,
// "basic/" only with the kind flag. Atlases that exist in no variant show every path tried.
TEST_F(AtlasTest, AScreensFlagsResolveToThePathsTriedInOrder) {
  // The language value matters where useLang is set: the "common" row runs in Japanese, yet its
  // path has no language folder. With the flag, the current language is tried first and the other
  // second, so "lo_common" gives ja, en in language 1 and en, ja in language 0.
  const struct {
    const char* folder;
    const char* name;
    bool useLang;
    bool useKind;
    int lang;
    std::vector<std::string> tried;
  } cases[] = {
      {"common", "common1", false, false, 1, {"Image/common/common1@2x"}},
      {"lo_common", "lo_common1", true, false, 1,
       {"Image/localize/lo_common/ja/lo_common1@2x", "Image/localize/lo_common/en/lo_common1@2x"}},
      {"lo_common", "lo_common1", true, false, 0,
       {"Image/localize/lo_common/en/lo_common1@2x", "Image/localize/lo_common/ja/lo_common1@2x"}},
      {"doll", "doll12", false, true, 0, {"Image/doll/basic/doll12@2x"}},
      {"lo_title", "lo_title", true, true, 1,
       {"Image/localize/lo_title/basic/ja/lo_title@2x", "Image/localize/lo_title/basic/en/lo_title@2x"}},
  };
  for (const auto& c : cases) {
    selectLanguage(c.lang);
    // The log keeps growing over the rows, so the number of earlier entries is noted and cut off
    // below to leave this row's attempts.
    const size_t earlier = loggedPaths("TLHelperLoader Load:").size();
    TextureLoadHelper screen;
    EXPECT_FALSE(screen.Load(c.folder, c.name, c.useLang, c.useKind)) << c.folder;
    std::vector<std::string> tried = loggedPaths("TLHelperLoader Load:");
    tried.erase(tried.begin(), tried.begin() + static_cast<long>(earlier));
    EXPECT_EQ(tried, c.tried) << c.folder << " in language " << c.lang;
  }
}

// Both languages are run so that a failed load is checked in either fallback order. The map of
// counts must stay empty: a failed attempt may not leave an entry behind, not even for the first
// path tried.
TEST_F(AtlasTest, AnAtlasMissingInEveryLanguageIsNotCounted) {
  for (int lang : {0, 1}) {
    selectLanguage(lang);
    TextureLoadHelper screen;
    EXPECT_FALSE(screen.Load("lo_none", "lo_none", true, false));
    EXPECT_FALSE(screen.Load("atlas", "missing", false, false));
    EXPECT_TRUE(TLHelperLoader::getInstance()->GetCounts().empty());
    EXPECT_FALSE(screen.Release("atlas", "missing", false, false)) << "no frame list: nothing removed";
  }
}

// The count does not record who holds a reference. A release by a helper that never loaded takes
// the holder's one reference, so 1 becomes 0 and the atlas goes while the holder still lists it.
TEST_F(AtlasTest, ReleasingThroughAScreenThatNeverLoadedDropsAReference) {
  auto holder = std::make_unique<TextureLoadHelper>();
  TextureLoadHelper stranger;
  ASSERT_TRUE(holder->Load("atlas", "shared", false, false));
  EXPECT_TRUE(stranger.Release("atlas", "shared", false, false));
  EXPECT_EQ(count(kShared), 0);
  EXPECT_FALSE(hasFrame("atlas_shared_0.png")) << "the count reached 0, so the frames went at once";
  // The holder's own release later finds no count and only repeats the removal.
  holder.reset();
  // The second release must leave the count at 0 and not take it below.
  EXPECT_EQ(count(kShared), 0);
  EXPECT_FALSE(hasFrame("atlas_shared_0.png"));
}

// The frames are put into the cache directly, past the loader, so its count starts at nothing.
// Load then finds them present, skips the parsing and its log line, and still counts 1 for this
// screen.
TEST_F(AtlasTest, FramesAddedByOthersAreOnlyCounted) {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kShared + ".plist", kShared + ".png");
  TextureLoadHelper screen;
  EXPECT_TRUE(screen.Load(kShared));
  EXPECT_FALSE(logContains("TLHelperLoader Load:")) << "nothing parsed again";
  EXPECT_EQ(count(kShared), 1);
}

TEST_F(AtlasTest, ATornDownScreenPrintsWhatIsStillCounted) {
  // The keeper stays alive while the empty helper in the inner block is destroyed, so the printout
  // made by that destruction has one counted atlas to show.
  TextureLoadHelper keeper;
  keeper.Load("atlas", "shared", false, false);
  { TextureLoadHelper empty; }
  const std::string start = "TLHelperLoader DebugPrint START++++++";
  const std::string end = "TLHelperLoader DebugPrint END++++++";
  const auto& lines = logLines();
  auto first =
      std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(start) != l.npos; });
  ASSERT_NE(first, lines.end());
  // Makes sure the two lines after the start marker exist before they are indexed: first[1] is the
  // single counted path and first[2] the end marker, which proves that nothing else was counted.
  ASSERT_LT(first + 2, lines.end());
  EXPECT_NE(first[1].find(kShared + " => 1"), std::string::npos) << first[1];
  EXPECT_NE(first[2].find(end), std::string::npos) << first[2];
}

}  // namespace
