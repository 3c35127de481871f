#!/usr/bin/env bash
# Builds everything and runs every test: a plain build, an AddressSanitizer +
# UndefinedBehaviorSanitizer build, side by side, the tests of the engine's threaded
# HTTP client under ThreadSanitizer, and a short bounded run of each libFuzzer target
# (built with clang). Exits non-zero when anything fails.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh" || exit 1
jobs=$(nproc)

# One full run at a time on a machine: several worktrees testing at once thrash the
# cores and memory and make the time-out tests flaky.
exec 9>"${TMPDIR:-/tmp}/kazaribo-test.lock"
if ! flock -n 9; then
  echo "test.sh: waiting for another run on this machine to finish"
  flock 9
fi

# name | extra ctest arguments | cmake arguments
flavours=(
  "build||"
  "build-asan||-DKZ_SANITIZE=ON -DKZ_BENCH=OFF"
  "build-tsan|-L http|-DKZ_TSAN=ON -DKZ_BENCH=OFF"
  # libFuzzer needs clang; warnings are the gcc builds' business here.
  "build-fuzz|-L fuzz|-DKZ_FUZZ=ON -DKZ_SANITIZE=ON -DKZ_BENCH=OFF -DKZ_WERROR=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++"
)

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"

run_flavour() {
  local name=$1 ctest_args=$2 cmake_args=$3
  local dir="$root/$name" log="$root/$name.log"
  {
    # shellcheck disable=SC2086
    cmake -S "$root" -B "$dir" -DKZ_WERROR=ON $cmake_args >/dev/null &&
      cmake --build "$dir" -j"$jobs" -- -l"$jobs" &&
      # shellcheck disable=SC2086
      ctest --test-dir "$dir" -j"$jobs" --test-load "$jobs" --output-on-failure --timeout 300 $ctest_args
  } >"$log" 2>&1
}

pids=()
for f in "${flavours[@]}"; do
  IFS='|' read -r name ctest_args cmake_args <<<"$f"
  run_flavour "$name" "$ctest_args" "$cmake_args" &
  pids+=($!)
done

status=0
i=0
for f in "${flavours[@]}"; do
  IFS='|' read -r name _ _ <<<"$f"
  if wait "${pids[$i]}"; then result=passed; else result=FAILED; status=1; fi
  echo "=== $name: $result"
  if [ "$result" = FAILED ]; then tail -n 200 "$root/$name.log"; else grep -E 'tests passed|tests failed' "$root/$name.log" | tail -n 1; fi
  i=$((i + 1))
done
exit $status
