#pragma once

#include <array>
#include <functional>
#include <string>

#include "data/ContentText.h"

namespace engine {
class Node;
}

// The diary letter both play layers show after the doll changed: the letter sprite, its back
// button and up to twelve line labels, children of the play layer under each twin's tags; and
// what comes around it: the caption before it, the flash layer behind it and the doll's grid.
class DiaryLetter {
 public:
  static constexpr int kLines = content::kLetterLines;
  using Lines = std::array<std::string, kLines>;

  struct Around {
    int caption;
    int flash;
    int dollGrid;  // its z order is its tag
  };

  // The pause before the caption, and the caption's time, which a touch after 0.5 s cuts short.
  static constexpr float kPauseSeconds = 0.7f;
  static constexpr float kCaptionSeconds = 3.5f;

  constexpr DiaryLetter(int letterTag, int backTag, int firstLineTag, const Around& around)
      : m_letter_tag(letterTag), m_back_tag(backTag), m_first_line_tag(firstLineTag), m_around(around) {}

  // The caption fades in while the flash layer, shown, turns black.
  void showCaption(engine::Node* layer) const;
  // One frame of the caption: true once its time is over, when it has been hidden.
  bool captionOver(engine::Node* layer, float& timer, float dt) const;
  static void skipCaption(float& timer);

  // Replaces the line labels with the letter's lines, each fading in one second after the
  // previous non-empty one, and runs onShown on the layer once the last has faded in.
  void write(engine::Node* layer, const Lines& lines, std::function<void()> onShown) const;
  // The letter and its back button fade in.
  void show(engine::Node* layer) const;
  // Everything at full opacity at once; the pending onShown still comes.
  void skip(engine::Node* layer) const;
  void hide(engine::Node* layer) const;
  // The diary closes: hidden, the doll back at its own z, the flash layer out at once and the
  // idle music looping.
  void close(engine::Node* layer) const;

 private:
  int m_letter_tag;
  int m_back_tag;
  int m_first_line_tag;
  Around m_around;
};
