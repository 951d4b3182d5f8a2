#!/usr/bin/env bash
# Builds everything with the address, leak and undefined-behaviour sanitizers in build-asan/ and
# soaks it: the soak tests (CTest label "soak") and a long headless run of the real binary with
# the bot playing. Any sanitizer report ends the process that made it and fails the soak.
#   scripts/soak.sh [--short] [--seconds N] [--suite]
#     --short      a few simulated minutes only: the soak test zoomaloo_bot_short
#     --seconds N  game time of the binary's bot run (default 7200, two hours)
#     --suite      first run the default suite (everything but "soak") under the sanitizers
# BUILD_DIR (default build-asan) and JOBS (default 4) as for scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

short=0
suite=0
seconds=7200
while [ $# -gt 0 ]; do
  case "$1" in
    --short) short=1 ;;
    --suite) suite=1 ;;
    --seconds)
      [ $# -ge 2 ] || { echo "soak: --seconds needs a value" >&2; exit 2; }
      seconds=$2
      shift
      ;;
    *) echo "soak: unknown option $1 (see the head of $0)" >&2; exit 2 ;;
  esac
  shift
done

export BUILD_DIR=${BUILD_DIR:-build-asan}
export JOBS=${JOBS:-4}
BUILD_TYPE=RelWithDebInfo bash scripts/setup.sh -DZOO_SANITIZE=address -DZOO_BUILD_BENCH=OFF

# Every report is fatal and comes with its stack; leaks are checked at every exit. The
# suppressions file lists leaks of outside libraries only, each with its reason.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:print_stacktrace=1:strict_init_order=1:check_initialization_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"

ctest_args=(--test-dir "$BUILD_DIR" --output-on-failure --timeout 0)
timed() {
  local start=$SECONDS
  "$@"
  echo "soak: $(($SECONDS - start)) s wall: $*"
}

if [ "$suite" -eq 1 ]; then
  timed ctest "${ctest_args[@]}" --label-exclude soak -j "$JOBS"
fi
if [ "$short" -eq 1 ]; then
  timed ctest "${ctest_args[@]}" -L soak -R '^zoomaloo_bot_short$'
  exit 0
fi
# The binary's short run is a prefix of the long one below.
timed ctest "${ctest_args[@]}" -L soak -E '^zoomaloo_bot_short$' -j "$JOBS"
timed scripts/bot-run.sh "$BUILD_DIR/app/zoomaloo" "$seconds" "$BUILD_DIR/soak/bot-run"
