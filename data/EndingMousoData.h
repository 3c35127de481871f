#pragma once

#include <array>
#include <string>

#include "data/ContentText.h"

// The delusion mode's ending monologues, Japanese only, read by the play layer and the ending
// gallery: one for each destiny branch of the last stage and one for the special form. Each
// holds its lines in order and ends with one empty string; readers stop there.
using EndingMousoLines = std::array<std::string, content::kEndingMousoLines + 1>;
using EndingMousoTrueLines = std::array<std::string, content::kEndingMousoTrueLines + 1>;

extern const EndingMousoLines ending_mouso_0;
extern const EndingMousoLines ending_mouso_1;
extern const EndingMousoLines ending_mouso_2;
extern const EndingMousoLines ending_mouso_3;
// Its lines 21 and 22 are a single full-width space each: blank, but not the end.
extern const EndingMousoTrueLines ending_mouso_true;
