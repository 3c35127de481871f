#pragma once

namespace engine {

class Animate;

// Frame animations from numbered sprite-frame names, shared by the play screens, the farms and
// the title flow. The format holds one integer conversion ("btn_food_fire_%d.png"); each name
// is formatted into a 256-byte buffer and looked up in the sprite-frame cache.
//
// count -1: frames 0, 1, 2, ... up to the first name the cache lacks (the flags are not used).
// count n >= 1: frames 0 .. n-1, or n-1 .. 0 when reverse is set; with pingPong and n >= 2 the
// way back follows without repeating the end frames (n-2 .. 1 after a forward run, 1 .. n-1
// after a reversed one). Names the cache lacks are skipped. count 0 gives no frames.
//
// The animation runs once with the given delay per frame and leaves its last frame shown.
// Null only when memory runs out.
Animate* createFlipBook(const char* format, int count, float delayPerFrame, bool pingPong, bool reverse);

}  // namespace engine
