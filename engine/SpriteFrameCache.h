#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

namespace engine {

// Sprite frames by name, loaded from the engine's sprite-sheet frame lists: ".plist" property
// lists whose "frames" dictionary maps each frame name to its rectangle, offset, rotated flag
// and untrimmed size (keys frame/offset/rotated/sourceSize, or textureRect/spriteOffset/
// textureRotated/spriteSourceSize). A frame list counts as loaded only when it parsed and its
// texture exists; loading one twice changes nothing. Asset paths are resolved by FileUtils.
class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();

  // With the texture's asset path given, or taken from the list's metadata (textureFileName,
  // next to the list) and else from the list's own name with ".png".
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  bool addSpriteFramesWithFile(const std::string& plist);
  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
  // Removes the frames that the list named, whoever added them since.
  void removeSpriteFramesFromFile(const std::string& plist);

  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFrames();
  size_t size() const { return m_frames.size(); }

 private:
  std::map<std::string, RefPtr<SpriteFrame>> m_frames;
  std::map<std::string, std::vector<std::string>> m_frames_of_list;
};

}  // namespace engine
