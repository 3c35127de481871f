#pragma once

#include <array>
#include <functional>
#include <string>

#include "data/ContentText.h"

namespace engine {
class Node;
}

// The diary letter both play layers show after the doll changed: the letter sprite, its back
// button and up to twelve line labels, children of the play layer under each twin's tags.
class DiaryLetter {
 public:
  static constexpr int kLines = content::kLetterLines;
  using Lines = std::array<std::string, kLines>;

  constexpr DiaryLetter(int letterTag, int backTag, int firstLineTag)
      : m_letter_tag(letterTag), m_back_tag(backTag), m_first_line_tag(firstLineTag) {}

  // Replaces the line labels with the letter's lines, each fading in one second after the
  // previous non-empty one, and runs onShown on the layer once the last has faded in.
  void write(engine::Node* layer, const Lines& lines, std::function<void()> onShown) const;
  // The letter and its back button fade in.
  void show(engine::Node* layer) const;
  // Everything at full opacity at once; the pending onShown still comes.
  void skip(engine::Node* layer) const;
  void hide(engine::Node* layer) const;

 private:
  int m_letter_tag;
  int m_back_tag;
  int m_first_line_tag;
};
