/*
 * Turns property lists into SpriteFrame objects stored by name. Loading checks the list first,
 * then its texture, and only then touches the maps, so a list that fails these checks leaves them
 * unchanged. A second map records the names each list added, both to mark the list as loaded and
 * to remove its frames together. All lists share one set of names, and a later frame replaces an
 * earlier one of the same name.
 */
#include "engine/SpriteFrameCache.h"

#include <tinyxml2.h>

#include <cstdlib>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

using tinyxml2::XMLElement;

// Every number in a text such as "{{2,4},{30,40}}", in order.
std::vector<float> numbersIn(const char* text) {
  std::vector<float> numbers;
  if (!text) return numbers;
  const char* p = text;
  while (*p) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
      char* end = nullptr;
      const float value = std::strtof(p, &end);
      // A lone sign or dot makes strtof consume nothing; without this step the loop would never
      // advance.
      if (end == p) {
        ++p;
        continue;
      }
      numbers.push_back(value);
      p = end;
    } else {
      ++p;
    }
  }
  return numbers;
}

// The value element that follows <key>name</key> in a property-list dictionary.
const XMLElement* valueOf(const XMLElement* dict, const char* name) {
  // Keys and values alternate as siblings, so the value is the element after the matching key. A
  // null dict gives null, which lets lookups be nested without checks.
  for (const XMLElement* key = dict ? dict->FirstChildElement("key") : nullptr; key;
       key = key->NextSiblingElement("key")) {
    const char* text = key->GetText();
    if (text && std::string(text) == name) return key->NextSiblingElement();
  }
  return nullptr;
}

// Null both when the key is absent and when its element holds no text.
const char* textOf(const XMLElement* dict, const char* name) {
  const XMLElement* v = valueOf(dict, name);
  return v ? v->GetText() : nullptr;
}

// Property lists write booleans as empty true or false elements, so the element's name is the
// value. A missing key reads as false.
bool flagOf(const XMLElement* dict, const char* name) {
  const XMLElement* v = valueOf(dict, name);
  return v && std::string(v->Name()) == "true";
}

// A missing key reads as 0, which parseFrame() relies on to detect an absent original size.
float numberOf(const XMLElement* dict, const char* name) {
  const char* text = textOf(dict, name);
  return text ? std::strtof(text, nullptr) : 0.0f;
}

struct ParsedFrame {
  std::string name;
  Rect rect;
  bool rotated = false;
  Vec2 offset;
  Size original;
};

// Chooses the layout by which keys are present. On false, out may be partly filled and must be
// discarded.
bool parseFrame(const std::string& name, const XMLElement* dict, ParsedFrame& out) {
  out.name = name;
  if (valueOf(dict, "frame") || valueOf(dict, "textureRect")) {
    // When both keys are present, textureRect wins, and the other fields are then read under the
    // matching names too.
    const bool modern = valueOf(dict, "textureRect") != nullptr;
    const std::vector<float> r = numbersIn(textOf(dict, modern ? "textureRect" : "frame"));
    const std::vector<float> o = numbersIn(textOf(dict, modern ? "spriteOffset" : "offset"));
    const std::vector<float> s = numbersIn(textOf(dict, modern ? "spriteSourceSize" : "sourceSize"));
    // The rectangle is the one required field: "{{2,4},{30,40}}" gives x 2, y 4, width 30, height
    // 40. Any other count of numbers rejects the frame.
    if (r.size() != 4) return false;
    out.rect = Rect(r[0], r[1], r[2], r[3]);
    out.rotated = flagOf(dict, modern ? "textureRotated" : "rotated");
    if (o.size() == 2) out.offset = Vec2(o[0], o[1]);
    // Without a usable source size the image counts as untrimmed.
    out.original = s.size() == 2 ? Size(s[0], s[1]) : out.rect.size;
    return true;
  }
  if (valueOf(dict, "width")) {  // the oldest layout: one number per key
    out.rect = Rect(numberOf(dict, "x"), numberOf(dict, "y"), numberOf(dict, "width"), numberOf(dict, "height"));
    out.offset = Vec2(numberOf(dict, "offsetX"), numberOf(dict, "offsetY"));
    out.original = Size(numberOf(dict, "originalWidth"), numberOf(dict, "originalHeight"));
    // One zero side is enough to treat the original size as absent. This layout leaves rotated at
    // false.
    if (out.original.width == 0 || out.original.height == 0) out.original = out.rect.size;
    return true;
  }
  return false;
}

// Keeps the trailing slash so a file name can be appended directly: "ui/hero.plist" gives "ui/",
// and "hero.plist" gives an empty string.
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withoutExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder name, so "v1.2/hero" comes back whole while
  // "ui/hero.plist" becomes "ui/hero".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  static SpriteFrameCache* cache = new SpriteFrameCache();  // never destroyed: frames may outlive statics
  return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return addSpriteFramesWithFile(plist, ""); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  // A list already loaded succeeds without looking at textureFile, so passing another texture has
  // no effect until the list is removed.
  if (isSpriteFramesWithFileLoaded(plist)) return true;
  const std::string full = FileUtils::shared().fullPathForFilename(plist);
  const std::string text = full.empty() ? std::string() : FileUtils::shared().getStringFromFile(full);
  // An empty file is treated like a missing one.
  if (text.empty()) {
    log("sprite frame list not found: %s", plist.c_str());
    return false;
  }
  tinyxml2::XMLDocument document;
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    log("sprite frame list unreadable: %s", plist.c_str());
    return false;
  }
  const XMLElement* root = document.FirstChildElement("plist");
  const XMLElement* top = root ? root->FirstChildElement("dict") : nullptr;
  const XMLElement* frames = valueOf(top, "frames");
  if (!frames || std::string(frames->Name()) != "dict") {
    log("sprite frame list without frames: %s", plist.c_str());
    return false;
  }
  std::string texturePath = textureFile;
  if (texturePath.empty()) {
    const char* named = textOf(valueOf(top, "metadata"), "textureFileName");
    // For "ui/hero.plist", a metadata name "sheet.png" gives "ui/sheet.png"; without metadata the
    // path is "ui/hero.png".
    texturePath = named ? folderOf(plist) + named : withoutExtension(plist) + ".png";
  }
  Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
  if (!texture) return false;  // a list without its texture does not load

  std::vector<ParsedFrame> parsed;
  // A malformed frame is logged and skipped while the others still load, and the list still counts
  // as loaded.
  for (const XMLElement* key = frames->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
    const XMLElement* dict = key->NextSiblingElement();
    ParsedFrame frame;
    if (key->GetText() && dict && std::string(dict->Name()) == "dict" && parseFrame(key->GetText(), dict, frame))
      parsed.push_back(frame);
    else
      log("sprite frame skipped in %s: %s", plist.c_str(), key->GetText() ? key->GetText() : "");
  }
  // This lookup creates the entry that marks the list as loaded, even if no frame parsed, so it
  // must stay after the early returns.
  std::vector<std::string>& names = m_frames_of_list[plist];
  for (const ParsedFrame& p : parsed) {
    SpriteFrame* frame = SpriteFrame::create(texture, p.rect, p.rotated, p.offset, p.original);
    if (!frame) continue;
    // Storing the pointer in a RefPtr retains the frame, which keeps it alive after the pool gives
    // up the creation reference.
    m_frames[p.name] = frame;
    names.push_back(p.name);
  }
  return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  return m_frames_of_list.count(plist) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto it = m_frames_of_list.find(plist);
  if (it == m_frames_of_list.end()) return;
  for (const std::string& name : it->second) m_frames.erase(name);
  // Erased last because the loop reads the names from this entry. Afterwards the list can be
  // loaded again.
  m_frames_of_list.erase(it);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame) m_frames[name] = frame;
}

// The caller gets no reference of its own and must retain the frame to keep it past its removal
// here.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = m_frames.find(name);
  return it == m_frames.end() ? nullptr : it->second.get();
}

// The list that named the frame still counts as loaded, so adding that list again does not bring
// the frame back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { m_frames.erase(name); }

void SpriteFrameCache::removeSpriteFrames() {
  // Both maps are cleared together; otherwise the lists would still count as loaded and could not
  // be added again.
  m_frames.clear();
  m_frames_of_list.clear();
}

}  // namespace engine
