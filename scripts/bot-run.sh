#!/usr/bin/env bash
# Plays the real game binary headless with the bot for a stretch of game time, from a fresh data
# folder, and checks how it ended: exit code 0, no sanitizer report, still in the "Game" scene.
# scripts/soak.sh runs it for hours; the soak-labelled test zoomaloo_bot_short for minutes.
#   scripts/bot-run.sh BINARY SECONDS WORK_DIR [extra game options...]
# WORK_DIR is emptied first; it keeps the data folder, the dump and the game's stderr.
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 BINARY SECONDS WORK_DIR [game options...]" >&2
  exit 2
fi
bin=$1 seconds=$2 work=$3
shift 3
rm -rf "$work"
mkdir -p "$work"

start=$(date +%s)
status=0
"$bin" --headless --bot --until "$seconds" --log-level warn --data-dir "$work/data" \
  --dump "$work/dump.json" "$@" 2>"$work/stderr.txt" >/dev/null || status=$?
wall=$(($(date +%s) - start))

fail() {
  echo "bot-run: $1 (output in $work)" >&2
  tail -n 80 "$work/stderr.txt" >&2
  exit 1
}
# A sanitizer that was told to carry on still leaves its report; either way the run failed.
if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: UndefinedBehaviorSanitizer" \
  "$work/stderr.txt"; then
  fail "sanitizer report after $wall s"
fi
[ "$status" -eq 0 ] || fail "exit code $status after $wall s"
grep -q '"scene": "Game"' "$work/dump.json" || fail "the run did not end in the Game scene"
echo "bot-run: $seconds s of game time in $wall s wall, clean"
