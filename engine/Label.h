#pragma once

#include <map>
#include <string>

#include "engine/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A text node in a system font or a bitmap font. Nothing is rasterised; the content size comes
// from fixed metrics so that layouts are the same on every machine:
// - system font of size s: a character below U+0080 advances 0.5 s, any other 1.0 s; a line is
//   1.25 s high. With a dimension width above 0, lines wrap at the character that would pass
//   it. The content size is the dimensions when both are set; otherwise the widest line by the
//   number of lines (a dimension width or height that is set replaces its side).
// - bitmap font: the ".fnt" text file's "common lineHeight" and each "char id=... xadvance="
//   give the metrics (a character it lacks advances as "?" would, else 0); a font file that is
//   missing gives lines of 32 and advances of 16, and one log line.
// "\n" starts a new line; an empty text has size 0 x 0 (or its dimensions).
class Label : public Node {
 public:
  static Label* createWithSystemFont(const std::string& text, const std::string& font, float size,
                                     const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                                     TextVAlignment vAlignment = TextVAlignment::TOP);
  static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                 TextHAlignment hAlignment = TextHAlignment::LEFT);

  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  void setSystemFontName(const std::string& font) { m_font = font; }
  const std::string& getSystemFontName() const { return m_font; }
  void setSystemFontSize(float size);
  float getSystemFontSize() const { return m_font_size; }
  const std::string& getBMFontFilePath() const { return m_fnt_file; }
  bool isBitmapFont() const { return !m_fnt_file.empty(); }
  void setDimensions(float width, float height);
  Size getDimensions() const { return m_dimensions; }
  void setAlignment(TextHAlignment h) { m_h_align = h; }
  void setAlignment(TextHAlignment h, TextVAlignment v) {
    m_h_align = h;
    m_v_align = v;
  }
  void setHorizontalAlignment(TextHAlignment h) { m_h_align = h; }
  void setVerticalAlignment(TextVAlignment v) { m_v_align = v; }
  TextHAlignment getHorizontalAlignment() const { return m_h_align; }
  TextVAlignment getVerticalAlignment() const { return m_v_align; }
  void setTextColor(const Color4B& color);
  int getStringNumLines() const { return m_lines; }

  Label() = default;

 private:
  float advanceOf(uint32_t codePoint) const;
  float lineHeight() const;
  void layout();

  std::string m_text;
  std::string m_font;
  float m_font_size = 12.0f;
  std::string m_fnt_file;
  float m_fnt_line_height = 32.0f;
  std::map<uint32_t, float> m_fnt_advances;
  Size m_dimensions;
  TextHAlignment m_h_align = TextHAlignment::LEFT;
  TextVAlignment m_v_align = TextVAlignment::TOP;
  int m_lines = 0;
};

}  // namespace engine
