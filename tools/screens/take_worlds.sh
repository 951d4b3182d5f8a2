#!/usr/bin/env bash
# Takes the worlds screenshots: one real windowed run per world under Xvfb, the bot playing, with
# the scripts in worlds/: each world at 100 m, just after a switch into each of the other four,
# and the normal world after each checkpoint of its cycle; each from a fresh data folder.
#   tools/screens/take_worlds.sh OUT_DIR [BUILD_DIR] [WORLD...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
SCRIPT_DIR="$here/worlds" exec "$here/take_all.sh" "$@"
