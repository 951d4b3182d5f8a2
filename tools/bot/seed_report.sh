#!/usr/bin/env bash
# Plays half an hour of simulated bot runs on each of sixteen seeds, JOBS at a time, and prints
# each seed's runs, median and best, then the median and mean of all runs pooled and the share
# of runs that reach 1000 m and 2000 m.
#   tools/bot/seed_report.sh [BUILD_DIR] [JOBS]
# BUILD_DIR defaults to build/ (with game_tests built); JOBS to 4.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
jobs=${2:-4}
tests="$build/tests/game/game_tests"
[ -x "$tests" ] || { echo "no game_tests at $tests (build it first)" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
seq 0 15 | xargs -P "$jobs" -I{} sh -c \
    "'$tests' --gtest_filter='Seeds/BotSeeds.DISABLED_ReportsRunDistances/{}' \
     --gtest_also_run_disabled_tests > '$out/{}.txt' 2>&1"
# Each report is a line of distances followed by "seed S runs N median M best B".
for f in "$out"/*.txt; do grep -h '^seed ' "$f" || echo "$(basename "$f" .txt): no report"; done |
    sort -k2 -n
cat "$out"/*.txt | grep -B1 '^seed ' | grep -v '^seed \|^--' | tr ' ' '\n' | grep -E '^[0-9]+$' |
    sort -n | awk '{d[NR] = $1; s += $1
        if ($1 >= 1000) k++; if ($1 >= 2000) m++
    } END {
        if (NR) printf "pooled: %d runs, median %.0f, mean %.0f, best %.0f; %.0f%% reach 1000 m, %.0f%% 2000 m\n",
            NR, d[int((NR + 1) / 2)], s / NR, d[NR], 100 * k / NR, 100 * m / NR }'
