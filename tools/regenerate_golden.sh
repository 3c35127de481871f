#!/usr/bin/env bash
# Rewrites the expected files of the golden host runs (tests/host/golden/*.expected) from what
# the host prints now. Check every changed line by hand before committing it: the tests
# themselves only compare.
#   tools/regenerate_golden.sh [BUILD_DIR] [CTEST_REGEX]   (default: build, every golden run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
regex=${2:-.}
cmake --build "$build" --target kazaribo_host golden_run prepare_records game_assets
KZ_GOLDEN_REGENERATE=1 ctest --test-dir "$build" -L golden -R "$regex" --output-on-failure -V | grep 'golden_run:'
git -C "$root" diff --stat -- tests/host/golden
