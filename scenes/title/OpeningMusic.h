#pragma once

// What both openings do with the sound in their init: preload the opening music (which stops
// a different tune that is still remembered, such as the title's) and the decide sound, then
// start the opening music looping unless music still plays.
void startOpeningMusic();
