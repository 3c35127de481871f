/*
 * Loads sprite frame lists, textures and plain files from the fixture assets and checks what the
 * caches hand back and what happens on missing or broken input. A list brings in its frames
 * together with a texture, which the texture cache stores under its path, so the tests look at
 * both caches. Lookups that fail give a null pointer or an empty path, and loads that fail give
 * false and leave no frames behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "tests/support/GameTest.h"
#include "tests/support/SceneTest.h"

namespace {

using namespace engine;

class SpriteFrameCacheTest : public kztest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    useFixtureAssets();
  }
  SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrameCacheTest, LoadsRectsOffsetsRotationAndSourceSizes) {
  ASSERT_TRUE(cache()->addSpriteFramesWithFile("Image/test/atlas@2x.plist", "Image/test/atlas@2x.png"));
  EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("Image/test/atlas@2x.plist"));
  SpriteFrame* trimmed = cache()->getSpriteFrameByName("trimmed.png");
  ASSERT_NE(trimmed, nullptr);
  // The rectangle is the 10 by 6 part kept in the atlas; the original size is the 14 by 12 image
  // before its empty border was cut, and the offset places the part within it.
  EXPECT_EQ(trimmed->getRect(), Rect(16, 0, 10, 6));
  EXPECT_EQ(trimmed->getOffset(), Vec2(-1.5f, 2));
  EXPECT_EQ(trimmed->getOriginalSize(), Size(14, 12));
  EXPECT_FALSE(trimmed->isRotated());
  EXPECT_TRUE(cache()->getSpriteFrameByName("turned.png")->isRotated());
  EXPECT_EQ(trimmed->getTexture(), TextureCache::getInstance()->getTextureForKey("Image/test/atlas@2x.png"));
  EXPECT_EQ(trimmed->getTexture()->getContentSize(), Size(64, 32));
}

TEST_F(SpriteFrameCacheTest, ReadsTheNewerKeysAndTakesTheTextureFromTheListsName) {
  // No texture is passed, so its name has to come from the list itself; the last check finds it
  // cached under the list's own folder.
  ASSERT_TRUE(cache()->addSpriteFramesWithFile("Image/test/modern@2x.plist"));
  SpriteFrame* frame = cache()->getSpriteFrameByName("modern.png");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getRect(), Rect(2, 3, 6, 4));
  EXPECT_EQ(frame->getOffset(), Vec2(1, -1));
  EXPECT_EQ(frame->getOriginalSize(), Size(8, 6));
  EXPECT_TRUE(frame->isRotated());
  EXPECT_NE(TextureCache::getInstance()->getTextureForKey("Image/test/modern@2x.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, ListsThatAreMissingBrokenOrWithoutTextureDoNotLoad) {
  // The size check after the loop covers the partly readable lists too: a failed load must not
  // leave some of its frames in the cache.
  for (const char* plist : {"Image/test/none@2x.plist", "Image/test/notexture@2x.plist", "Image/test/truncated@2x.plist"}) {
    EXPECT_FALSE(cache()->addSpriteFramesWithFile(plist)) << plist;
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded(plist)) << plist;
  }
  EXPECT_EQ(cache()->size(), 0u);
}

TEST_F(SpriteFrameCacheTest, RemovingAListRemovesItsFramesOnly) {
  ASSERT_TRUE(cache()->addSpriteFramesWithFile("Image/test/atlas@2x.plist"));
  ASSERT_TRUE(cache()->addSpriteFramesWithFile("Image/test/modern@2x.plist"));
  cache()->removeSpriteFramesFromFile("Image/test/atlas@2x.plist");
  EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("Image/test/atlas@2x.plist"));
  EXPECT_EQ(cache()->getSpriteFrameByName("plain.png"), nullptr);
  EXPECT_NE(cache()->getSpriteFrameByName("modern.png"), nullptr);
  ASSERT_TRUE(cache()->addSpriteFramesWithFile("Image/test/atlas@2x.plist"));  // loads again
  EXPECT_NE(cache()->getSpriteFrameByName("plain.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, TexturesAreKeyedByPathAndRemovable) {
  TextureCache* textures = TextureCache::getInstance();
  Texture2D* texture = textures->addImage("Image/test/single.png");
  ASSERT_NE(texture, nullptr);
  // A second request for the same path returns the cached object, which a comparison of pointers
  // shows.
  EXPECT_EQ(textures->addImage("Image/test/single.png"), texture);
  EXPECT_EQ(textures->addImage("Image/test/absent.png"), nullptr);
  textures->removeTextureForKey("Image/test/single.png");
  EXPECT_EQ(textures->getTextureForKey("Image/test/single.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, TexturesTakeTheDefaultFormatSetBeforeTheyLoadUntilTheDirectorResets) {
  TextureCache* textures = TextureCache::getInstance();
  EXPECT_EQ(Texture2D::getDefaultAlphaPixelFormat(), Texture2D::PixelFormat::RGBA8888);
  Texture2D* before = textures->addImage("Image/test/single.png");
  ASSERT_NE(before, nullptr);
  // The default is read when a texture is loaded, not when it is used. The texture cached before
  // this line keeps RGBA8888 even when it is requested again, and the one loaded after it gets
  // RGBA4444.
  Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA4444);
  EXPECT_EQ(Texture2D::getDefaultAlphaPixelFormat(), Texture2D::PixelFormat::RGBA4444);
  Texture2D* after = textures->addImage("Image/test/atlas@2x.png");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(before->getPixelFormat(), Texture2D::PixelFormat::RGBA8888);  // cached textures keep theirs
  EXPECT_EQ(textures->addImage("Image/test/single.png")->getPixelFormat(), Texture2D::PixelFormat::RGBA8888);
  EXPECT_EQ(after->getPixelFormat(), Texture2D::PixelFormat::RGBA4444);
  // The default format is shared by the whole program, so without this reset it would carry over
  // into whatever loads textures next.
  Director::getInstance()->reset();
  EXPECT_EQ(Texture2D::getDefaultAlphaPixelFormat(), Texture2D::PixelFormat::RGBA8888);
}

TEST_F(SpriteFrameCacheTest, FullPathsOfMissingAssetsAreEmpty) {
  EXPECT_EQ(FileUtils::shared().fullPathForFilename("Image/test/single.png"), fixtureRoot() + "Image/test/single.png");
  EXPECT_EQ(FileUtils::shared().fullPathForFilename("Image/test/absent.plist"), "");
}

// A bounded read takes a file of up to the bound whole and refuses a longer one, across
// the reader's chunks too.
class FileUtilsTest : public kztest::GameTest {};

TEST_F(FileUtilsTest, ABoundedReadRefusesLongerFiles) {
  const std::string path = pathInWritable("bounded_read");
  const FileUtils& files = FileUtils::shared();
  for (const size_t length : {size_t(0), size_t(10), size_t(16384), size_t(40000)}) {
    SCOPED_TRACE(length);
    ASSERT_TRUE(files.writeDataToFile(std::vector<uint8_t>(length, 7), path));
    // The vector starts with two bytes so that leftovers would show: a successful read must
    // replace them, and a refused one must clear them.
    std::vector<uint8_t> out{1, 2};
    EXPECT_TRUE(files.getDataFromFile(path, out, length));
    EXPECT_EQ(out.size(), length);
    // For an empty file length - 1 would wrap round to the largest size_t, a bound that refuses
    // nothing, so the refusal is tried for longer files only.
    if (length > 0) {
      out = {1, 2};
      EXPECT_FALSE(files.getDataFromFile(path, out, length - 1));
      EXPECT_TRUE(out.empty());
    }
    // Without a bound the same file is read whole, which shows that the refusal came from the
    // bound and not from the file.
    EXPECT_TRUE(files.getDataFromFile(path, out));
    EXPECT_EQ(out.size(), length);
  }
}

}  // namespace
