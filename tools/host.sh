#!/usr/bin/env bash
# Builds the game core and runs it headless in the host program through its real launch.
# Arguments are passed to the host (see --help); by default it runs 600 frames.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target kazaribo_host
exec "$root/build/kazaribo_host" "$@"
