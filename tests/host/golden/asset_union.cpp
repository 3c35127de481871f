// Builds one asset root out of the test roots, for runs of the host that pass through every
// screen. Each test root holds the atlases its own screens load, some of them under the same
// name with other frames (the album's "common1" is not the play screen's). Here every atlas
// gets the union of its frames over the roots, the first root's frame kept where two have
// one. A frame name that two different atlases hold is kept in "common1" alone, which every
// screen loads: the engine's cache drops a frame by name when any atlas holding it is
// released, so a shared name would vanish from the screens that still use it. The language
// variants of one atlas ("/en/", "/ja/") are never loaded together and keep their frames.
// Frames are laid in one row on a blank texture of the total size; files that are no atlas
// are linked to the first root that has them.
//
//   asset_union OUT ROOT...

#include <tinyxml2.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kCommon = "Image/common/common1@2x.plist";

struct Size {
  int width = 0, height = 0;
};

// Frames in the order the atlases list them; the first holder of a name wins.
struct Atlas {
  std::vector<std::string> order;
  std::map<std::string, Size> frames;
  std::set<std::string> texturesRead;  // the source textures this atlas replaces
  void add(const std::string& name, Size size) {
    if (frames.emplace(name, size).second) order.push_back(name);
  }
  void remove(const std::string& name) {
    if (frames.erase(name)) order.erase(std::find(order.begin(), order.end(), name));
  }
};

const tinyxml2::XMLElement* valueOf(const tinyxml2::XMLElement* dict, const char* key) {
  for (const tinyxml2::XMLElement* k = dict ? dict->FirstChildElement("key") : nullptr; k;
       k = k->NextSiblingElement("key"))
    if (k->GetText() && std::string(k->GetText()) == key) return k->NextSiblingElement();
  return nullptr;
}

std::vector<int> numbersIn(const char* text) {
  std::vector<int> numbers;
  const std::string s = text ? text : "";
  static const std::regex number("-?[0-9]+(\\.[0-9]+)?");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), number); it != std::sregex_iterator(); ++it)
    numbers.push_back(static_cast<int>(std::stod(it->str())));
  return numbers;
}

// Reads the frame list; false when it is no frame list of the engine's format.
bool readAtlas(const fs::path& path, Atlas& atlas, std::string& texture) {
  tinyxml2::XMLDocument document;
  if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) return false;
  const tinyxml2::XMLElement* plist = document.FirstChildElement("plist");
  const tinyxml2::XMLElement* top = plist ? plist->FirstChildElement("dict") : nullptr;
  const tinyxml2::XMLElement* frames = valueOf(top, "frames");
  const tinyxml2::XMLElement* named = valueOf(valueOf(top, "metadata"), "textureFileName");
  if (!frames || !named || !named->GetText()) return false;
  texture = named->GetText();
  for (const tinyxml2::XMLElement* k = frames->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
    const tinyxml2::XMLElement* frame = k->NextSiblingElement("dict");
    const tinyxml2::XMLElement* rect = valueOf(frame, "frame");
    if (!rect) rect = valueOf(frame, "textureRect");
    const std::vector<int> r = numbersIn(rect ? rect->GetText() : nullptr);
    if (!k->GetText() || r.size() != 4) return false;
    atlas.add(k->GetText(), Size{r[2], r[3]});
  }
  return true;
}

uint32_t crc32(const std::string& bytes) {
  uint32_t crc = 0xffffffffu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void putBig(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

void chunk(std::string& png, const char* type, const std::string& data) {
  putBig(png, static_cast<uint32_t>(data.size()));
  const std::string body = type + data;
  png += body;
  putBig(png, crc32(body));
}

// A blank one-bit grey PNG, its pixels in stored (uncompressed) deflate blocks.
std::string blankPng(int width, int height) {
  std::string header;
  putBig(header, static_cast<uint32_t>(width));
  putBig(header, static_cast<uint32_t>(height));
  header += std::string("\x01\x00\x00\x00\x00", 5);
  const std::string raw(static_cast<size_t>(height) * (1 + (width + 7) / 8), '\0');
  std::string deflate = "\x78\x01";
  for (size_t at = 0; at < raw.size(); at += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    deflate += static_cast<char>(at + n >= raw.size() ? 1 : 0);
    deflate += static_cast<char>(n & 0xff);
    deflate += static_cast<char>(n >> 8);
    deflate += static_cast<char>(~n & 0xff);
    deflate += static_cast<char>((~n >> 8) & 0xff);
    deflate += raw.substr(at, n);
  }
  uint32_t a = 1, b = 0;  // Adler-32 of the raw bytes
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  putBig(deflate, (b << 16) | a);
  std::string png = "\x89PNG\r\n\x1a\n";
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", deflate);
  chunk(png, "IEND", "");
  return png;
}

bool writeAtlas(const fs::path& plist, const Atlas& atlas) {
  int x = 0, height = 1;
  std::string frames;
  for (const std::string& name : atlas.order) {
    const Size s = atlas.frames.at(name);
    char line[512];
    std::snprintf(line, sizeof line,
                  "    <key>%s</key>\n    <dict>\n      <key>frame</key><string>{{%d,0},{%d,%d}}</string>\n"
                  "      <key>offset</key><string>{0,0}</string>\n      <key>rotated</key><false/>\n"
                  "      <key>sourceSize</key><string>{%d,%d}</string>\n    </dict>\n",
                  name.c_str(), x, s.width, s.height, s.width, s.height);
    frames += line;
    x += s.width;
    height = std::max(height, s.height);
  }
  const int width = std::max(x, 1);
  const std::string texture = plist.stem().string() + ".png";
  std::ofstream out(plist, std::ios::binary | std::ios::trunc);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n"
      << frames << "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>format</key><integer>2</integer>\n"
      << "    <key>textureFileName</key><string>" << texture << "</string>\n    <key>size</key><string>{" << width
      << "," << height << "}</string>\n  </dict>\n</dict>\n</plist>\n";
  std::ofstream image(plist.parent_path() / texture, std::ios::binary | std::ios::trunc);
  image << blankPng(width, height);
  return static_cast<bool>(out) && static_cast<bool>(image);
}

std::string variantOf(const std::string& atlas) { return std::regex_replace(atlas, std::regex("/(en|ja)/"), "/*/"); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: asset_union OUT ROOT...\n", stderr);
    return 2;
  }
  const fs::path out = argv[1];
  std::map<std::string, std::vector<fs::path>> files;  // relative path -> the roots' files, in root order
  for (int i = 2; i < argc; ++i) {
    const fs::path root = argv[i];
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink);
         it != fs::recursive_directory_iterator(); ++it)
      if (it->is_regular_file()) files[it->path().lexically_relative(root).generic_string()].push_back(it->path());
  }

  std::map<std::string, Atlas> atlases;
  std::set<std::string> textures;  // replaced by the written atlases
  for (const auto& [rel, paths] : files) {
    if (fs::path(rel).extension() != ".plist") continue;
    Atlas atlas;
    std::set<fs::path> read;
    bool ok = true;
    for (const fs::path& path : paths) {
      if (!read.insert(fs::canonical(path)).second) continue;  // one file linked into two roots
      std::string texture;
      ok = readAtlas(path, atlas, texture) && ok;
      textures.insert((fs::path(rel).parent_path() / texture).generic_string());
    }
    if (!ok) {
      std::fprintf(stderr, "asset_union: %s is no frame list\n", rel.c_str());
      return 1;
    }
    atlases[rel] = atlas;
  }

  std::map<std::string, std::set<std::string>> holders;  // frame name -> atlases (language variants as one)
  for (const auto& [rel, atlas] : atlases)
    for (const std::string& name : atlas.order) holders[name].insert(variantOf(rel));
  Atlas& common = atlases[kCommon];
  for (const auto& [name, where] : holders) {
    if (where.size() < 2) continue;
    Size size;
    bool found = false;
    if (common.frames.count(name)) {
      size = common.frames.at(name);
      found = true;
    }
    for (auto& [rel, atlas] : atlases) {
      if (&atlas == &common || !atlas.frames.count(name)) continue;
      if (!found) size = atlas.frames.at(name);
      found = true;
      atlas.remove(name);
    }
    common.add(name, size);
  }

  std::error_code error;
  fs::remove_all(out, error);
  for (const auto& [rel, atlas] : atlases) {
    fs::create_directories((out / rel).parent_path());
    if (!writeAtlas(out / rel, atlas)) {
      std::fprintf(stderr, "asset_union: cannot write %s\n", (out / rel).c_str());
      return 1;
    }
  }
  for (const auto& [rel, paths] : files) {
    if (atlases.count(rel) || textures.count(rel)) continue;
    fs::create_directories((out / rel).parent_path());
    fs::create_symlink(fs::absolute(paths.front()), out / rel, error);
    if (error) {
      std::fprintf(stderr, "asset_union: cannot link %s: %s\n", rel.c_str(), error.message().c_str());
      return 1;
    }
  }
  return 0;
}
