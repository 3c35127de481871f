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

# Each flavour writes its log and, beside its build, the step it is at: configuring,
# building, testing, then passed or FAILED. The arguments are word lists.
# shellcheck disable=SC2086
run_flavour() {
  local name=$1 ctest_args=$2 cmake_args=$3
  local dir="$root/$name" log="$root/$name.log" step="$root/$name/test-step"
  {
    cmake -S "$root" -B "$dir" -DKZ_WERROR=ON $cmake_args >/dev/null &&
      echo building >"$step" &&
      cmake --build "$dir" -j"$jobs" -- -l"$jobs" &&
      echo testing >"$step" &&
      ctest --test-dir "$dir" -j"$jobs" --test-load "$jobs" --output-on-failure --timeout 300 $ctest_args
  } >"$log" 2>&1
  local status=$?
  if [ $status -eq 0 ]; then echo passed >"$step"; else echo FAILED >"$step"; fi
  return $status
}

# "name: step", with the build's percentage or the tests done out of the total.
progress_of() {
  local name=$1 step detail=""
  step=$(cat "$root/$name/test-step" 2>/dev/null || echo waiting)
  case $step in
    building) detail=$(grep -oE '^\[ *[0-9]+%\]' "$root/$name.log" 2>/dev/null | tail -n 1 | tr -d '[] ') ;;
    testing) detail=$(grep -oE '^ *[0-9]+/[0-9]+ Test' "$root/$name.log" 2>/dev/null | tail -n 1 |
      sed -E 's#^ *([0-9]+)/([0-9]+).*#\1 of \2 tests done#') ;;
  esac
  echo "$name: $step${detail:+ ($detail)}"
}

names=()
pids=()
for f in "${flavours[@]}"; do
  IFS='|' read -r name ctest_args cmake_args <<<"$f"
  mkdir -p "$root/$name"
  echo configuring >"$root/$name/test-step"
  run_flavour "$name" "$ctest_args" "$cmake_args" &
  names+=("$name")
  pids+=($!)
done

running() {
  local pid
  for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && return 0; done
  return 1
}

# On a terminal one line per flavour, redrawn in place at most once a second; otherwise
# plain lines: one when a flavour moves on to its next step, and while it builds or tests
# its progress at most every 30 s.
if [ -t 1 ]; then
  drawn=0
  while :; do
    done_all=1
    running && done_all=0
    [ $drawn -eq 1 ] && printf '\033[%dA' "${#names[@]}"
    for name in "${names[@]}"; do printf '\r\033[K%s\n' "$(progress_of "$name")"; done
    drawn=1
    [ $done_all -eq 1 ] && break
    sleep 1
  done
else
  declare -A last_step last_line last_time
  while :; do
    done_all=1
    running && done_all=0
    now=$SECONDS
    for name in "${names[@]}"; do
      line=$(progress_of "$name")
      step=${line#"$name: "}
      step=${step%% *}
      if [ "$step" != "${last_step[$name]:-}" ] ||
        { [ "$line" != "${last_line[$name]:-}" ] && [ $((now - ${last_time[$name]:-0})) -ge 30 ]; }; then
        echo "--- $line"
        last_step[$name]=$step
        last_line[$name]=$line
        last_time[$name]=$now
      fi
    done
    [ $done_all -eq 1 ] && break
    sleep 1
  done
fi

status=0
i=0
for name in "${names[@]}"; do
  # The result comes from the flavour's own step file, not from wait: while the others run,
  # the progress loop starts thousands of short processes, the pids wrap, and bash forgets
  # the status of a flavour that ended early ("not a child of this shell").
  wait "${pids[$i]}" 2>/dev/null
  if [ "$(cat "$root/$name/test-step" 2>/dev/null)" = passed ]; then result=passed; else result=FAILED; status=1; fi
  echo "=== $name: $result"
  if [ "$result" = FAILED ]; then tail -n 200 "$root/$name.log"; else grep -E 'tests passed|tests failed' "$root/$name.log" | tail -n 1; fi
  i=$((i + 1))
done
exit $status
