#!/usr/bin/env bash
# Stops the throw-away cluster started by start.sh in DIR and removes DIR.
#   scripts/postgres/stop.sh DIR
set -uo pipefail
DIR=${1:?usage: stop.sh DIR}
[ -d "$DIR" ] || exit 0
BIN=${PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)}
RUN=()
if [ "$(id -u)" -eq 0 ] && id postgres >/dev/null 2>&1; then RUN=(runuser -u postgres --); fi
if [ -f "$DIR/data/postmaster.pid" ] && [ -n "$BIN" ]; then
  "${RUN[@]}" "$BIN/pg_ctl" -D "$DIR/data" -m immediate -w -t 30 stop >/dev/null 2>&1 || true
fi
rm -rf "$DIR"
