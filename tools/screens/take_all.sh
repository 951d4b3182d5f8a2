#!/usr/bin/env bash
# Takes the environment screenshots: one real windowed run per world under Xvfb, the bot playing,
# each from a fresh data folder, with the scripts beside this file.
#   tools/screens/take_all.sh OUT_DIR [BUILD_DIR] [WORLD...]
# BUILD_DIR defaults to build/; WORLD is normal, night, snow, halloween or christmas (all five
# when none is given). The screen is 1366x768 so that the window opens at its full 1280x720.
# SCRIPT_DIR names another folder of world scripts (take_worlds.sh uses worlds/).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
scripts=${SCRIPT_DIR:-$here}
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
    script="$scripts/$world.txt"
    [ -f "$script" ] || { echo "no script $script" >&2; exit 2; }
    # A window run is timed by the wall clock, so each try plays differently; a run the bot
    # loses before the last shot ends with exit code 1 and is played again (so is one whose
    # code xvfb-run replaced with its own); a script error (2) is not.
    for try in 1 2 3 4 5 6; do
        data=$(mktemp -d)
        echo "screens: $world (try $try)"
        code=0
        (cd "$out" && xvfb-run -a -s "-screen 0 1366x768x24" "$game" --bot --seed "$try" \
            --data-dir "$data" --script "$script" --log-level error 2> "$out/$world.log") || code=$?
        rm -rf "$data"
        [ "$code" -eq 0 ] || [ "$code" -eq 2 ] && break
    done
    if [ "$code" -ne 0 ]; then
        echo "screens: $world failed (exit code $code), see $out/$world.log" >&2
        status=1
    fi
done
ls "$out"/*.png
exit $status
