#pragma once

#include <array>
#include <cstddef>
#include <string>

// The game's written texts, one table per file of data/content/. The build turns each file
// into a source of constant literals (tools/content_gen), so the tables below exist before
// any dynamic initialisation runs and the content classes can copy them at load.
namespace content {

constexpr int kLetterLines = 12;
constexpr int kDialyRows = 62;       // normal-mode diary, row = doll level
constexpr int kDialyMousoRows = 37;  // delusion-mode diary and wills, row = doll level
constexpr int kRouteCount = 4;       // ending monologues, row = destiny route
constexpr int kQuestionCount = 128;
constexpr int kQuestionLines = 6;
constexpr int kEndingMousoCount = 5;  // delusion ending monologues: branches 0 to 3, the special form
constexpr int kEndingMousoLines = 20;
constexpr int kEndingMousoTrueLines = 27;

// One monologue: its text lines, without the closing empty string.
struct Lines {
  const char* const* lines;
  size_t count;
};

extern const char* const kDialyEn[kDialyRows][kLetterLines];
extern const char* const kDialyJp[kDialyRows][kLetterLines];
extern const char* const kDialyMousoEn[kDialyMousoRows][kLetterLines];
extern const char* const kDialyMousoJp[kDialyMousoRows][kLetterLines];
extern const char* const kDialyMousoDeadEn[kDialyMousoRows][kLetterLines];
extern const char* const kDialyMousoDeadJp[kDialyMousoRows][kLetterLines];
extern const Lines kBreedEndEn[kRouteCount];
extern const Lines kBreedEndJp[kRouteCount];
extern const char* const kQuestionJp[kQuestionCount][kQuestionLines];
extern const Lines kEndingMousoJp[kEndingMousoCount];

// Copies a generated letter table into rows of a content class (any type with a `lines`
// array of kLetterLines strings).
template <class Row, size_t N>
std::array<Row, N> letterRows(const char* const (&texts)[N][kLetterLines]) {
  std::array<Row, N> rows;
  for (size_t row = 0; row < N; ++row)
    for (int line = 0; line < kLetterLines; ++line) rows[row].lines[line] = texts[row][line];
  return rows;
}

}  // namespace content
