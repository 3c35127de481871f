#pragma once

#include <array>
#include <string>

// The four destiny words of every delusion stage, in Japanese only: word b names destiny
// branch b. A doll level L (0..35) has the word L mod 4 of row L div 4.
class DestinyDataMouso {
 public:
  struct _destinyInfo {
    std::array<std::string, 4> words;
  };

  static constexpr int kStageCount = 9;

  static DestinyDataMouso* getInstance();
  virtual ~DestinyDataMouso() = default;

  // Row 0 for a negative stage, the stage's row for 0..8, the closing row above 8.
  _destinyInfo GetDestinyInfo(int stage) const;

  static const _destinyInfo m_info[kStageCount];
  static const _destinyInfo m_info_end;  // past the last stage, and the special form

 private:
  DestinyDataMouso() = default;
};
