#pragma once

// Shows the saves of a run: every save the game completes prints "[frame N] host: saved
// FILE", so a run's output says where it wrote and where it wrote nothing. Called after the
// launch (and after any other host option that puts its own layer in place), whose file
// layer it wraps.
namespace host {

void traceSaves(const long long* currentFrame);

}  // namespace host
