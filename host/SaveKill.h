#pragma once

#include <cstdint>

// A test-only way to stop the host as a phone that loses power would, in the middle of a
// save: once armed, the first save that writes on or after `frame` puts half of its bytes
// into its temporary file, names the file on stdout and the host kills itself with SIGKILL.
// Called after the launch, which registers the file layer this one replaces.
namespace host {

void armSaveKill(int64_t frame, const long long* currentFrame);

}  // namespace host
