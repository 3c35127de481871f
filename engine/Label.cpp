/*
 * Computes a label's content size from font metrics. The create functions fill in the font data
 * first and call setString last, since layout reads the metrics, font size and dimensions. layout
 * adds up the advances of the code points, breaks lines and sets the node's size. Later changes to
 * text, system font size or dimensions run it again.
 */
#include "engine/Label.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr float kMissingFontLineHeight = 32.0f;
constexpr float kMissingFontAdvance = 16.0f;

// Code points of a UTF-8 text; a malformed byte counts as one character.
std::vector<uint32_t> codePoints(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const uint8_t c = static_cast<uint8_t>(text[i]);
    // The lead byte gives the number of continuation bytes; a sequence cut off by the end of the
    // text falls back to single bytes.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra && i + extra >= text.size()) extra = 0;
    // E3 81 82 has extra 2, so the mask 0x0F leaves 3, and two steps of six bits give 0x3042.
    uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<uint8_t>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

// The number after "key=" on a line of a ".fnt" file.
bool fntValue(const std::string& line, const std::string& key, float& out) {
  // The space in front stops a key from matching the tail of a longer one; padding the line lets a
  // key at its very start match too.
  const std::string pattern = " " + key + "=";
  const size_t at = (" " + line).find(pattern);
  if (at == std::string::npos) return false;
  // The padding makes "at" the key's index in the unpadded line: for "char id=65" it is 5, and 5 +
  // 2 + 1 points at the 6.
  out = std::strtof(line.c_str() + at + key.size() + 1, nullptr);
  return true;
}

}  // namespace

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  Label* label = new (std::nothrow) Label();
  if (!label) return nullptr;
  label->m_font = font;
  label->m_font_size = size;
  label->m_dimensions = dimensions;
  label->m_h_align = hAlignment;
  label->m_v_align = vAlignment;
  label->setString(text);
  label->autorelease();
  return label;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment) {
  Label* label = new (std::nothrow) Label();
  if (!label) return nullptr;
  label->m_fnt_file = fntFile;
  label->m_h_align = hAlignment;
  const std::string full = FileUtils::shared().fullPathForFilename(fntFile);
  const std::string content = full.empty() ? std::string() : FileUtils::shared().getStringFromFile(full);
  if (content.empty()) {
    log("Label: bitmap font missing, fixed metrics: %s", fntFile.c_str());
  } else {
    std::istringstream lines(content);
    std::string line;
    while (std::getline(lines, line)) {
      float value = 0, id = 0;
      if (line.rfind("common ", 0) == 0 && fntValue(line, "lineHeight", value)) label->m_fnt_line_height = value;
      // The space in "char " keeps a "chars" line out; a char line without xadvance adds no entry.
      if (line.rfind("char ", 0) == 0 && fntValue(line, "id", id) && fntValue(line, "xadvance", value))
        label->m_fnt_advances[static_cast<uint32_t>(id)] = value;
    }
  }
  label->setString(text);
  label->autorelease();
  return label;
}

float Label::lineHeight() const {
  // An empty advance table selects the fixed height, even if the file did give a lineHeight.
  if (isBitmapFont()) return m_fnt_advances.empty() ? kMissingFontLineHeight : m_fnt_line_height;
  return m_font_size * 1.25f;
}

float Label::advanceOf(uint32_t cp) const {
  if (!isBitmapFont()) return cp < 0x80 ? m_font_size * 0.5f : m_font_size;
  if (m_fnt_advances.empty()) return kMissingFontAdvance;
  auto it = m_fnt_advances.find(cp);
  if (it == m_fnt_advances.end()) it = m_fnt_advances.find('?');
  return it == m_fnt_advances.end() ? 0.0f : it->second;
}

void Label::setString(const std::string& text) {
  m_text = text;
  layout();
}

void Label::setSystemFontSize(float size) {
  m_font_size = size;
  layout();
}

void Label::setDimensions(float width, float height) {
  m_dimensions = Size(width, height);
  layout();
}

void Label::setTextColor(const Color4B& color) {
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
}

void Label::layout() {
  float widest = 0.0f, width = 0.0f;
  int lines = m_text.empty() ? 0 : 1;
  for (uint32_t cp : codePoints(m_text)) {
    if (cp == '\n') {
      widest = std::max(widest, width);
      width = 0.0f;
      ++lines;
      continue;
    }
    const float advance = advanceOf(cp);
    // The test width > 0 lets a character wider than the limit stand alone on its line. With
    // system font size 20 and width 50, five Latin letters of 10 fill a line, so twelve give 3
    // lines, 75 high.
    if (m_dimensions.width > 0.0f && width > 0.0f && width + advance > m_dimensions.width) {
      widest = std::max(widest, width);
      width = 0.0f;
      ++lines;
    }
    width += advance;
  }
  // The last line ends without a break, so it is measured here.
  widest = std::max(widest, width);
  m_lines = lines;
  Size size(widest, lines * lineHeight());
  if (m_dimensions.width > 0.0f) size.width = m_dimensions.width;
  if (m_dimensions.height > 0.0f) size.height = m_dimensions.height;
  setContentSize(size);
}

}  // namespace engine
