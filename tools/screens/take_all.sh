#!/usr/bin/env bash
# Takes the environment screenshots: one real windowed run per world under Xvfb, the bot playing,
# each from a fresh data folder, with the scripts beside this file.
#   tools/screens/take_all.sh OUT_DIR [BUILD_DIR] [WORLD...]
# BUILD_DIR defaults to build/; WORLD is normal, night, snow, halloween or christmas (all five
# when none is given). The screen is 1366x768 so that the window opens at its full 1280x720.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 OUT_DIR [BUILD_DIR] [WORLD...]" >&2; exit 2; }
out=$(mkdir -p "$1" && cd "$1" && pwd)
build=${2:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
shift $(( $# >= 2 ? 2 : 1 ))
game="$build/app/zoomaloo"
[ -x "$game" ] || { echo "no game at $game (build it first)" >&2; exit 2; }
worlds=("$@")
[ ${#worlds[@]} -gt 0 ] || worlds=(normal night snow halloween christmas)

status=0
for world in "${worlds[@]}"; do
    script="$here/$world.txt"
    [ -f "$script" ] || { echo "no script $script" >&2; exit 2; }
    data=$(mktemp -d)
    echo "screens: $world"
    if ! (cd "$out" && xvfb-run -a -s "-screen 0 1366x768x24" "$game" --bot --seed 7 \
            --data-dir "$data" --script "$script" --log-level error 2> "$out/$world.log"); then
        echo "screens: $world failed, see $out/$world.log" >&2
        status=1
    fi
    rm -rf "$data"
done
ls "$out"/*.png
exit $status
