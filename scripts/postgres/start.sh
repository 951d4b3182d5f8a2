#!/usr/bin/env bash
# Starts a throw-away PostgreSQL cluster for tests in DIR (created if missing), listening only on
# a Unix socket in DIR, with durability switched off for speed. On success it writes the port
# to DIR/port and prints it; connect with "host=DIR port=PORT dbname=postgres user=postgres".
# When PostgreSQL cannot be started it says why and exits 3, leaving no port file.
#   scripts/postgres/start.sh DIR [PORT]
# As root the server runs as the user `postgres` (through runuser); initdb refuses root.
set -uo pipefail

DIR=${1:?usage: start.sh DIR [PORT]}
PORT=${2:-}
mkdir -p "$DIR"
DIR=$(cd "$DIR" && pwd)
rm -f "$DIR/port"

BIN=${PG_BIN:-}
if [ -z "$BIN" ]; then
  BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
fi
if [ -z "$BIN" ] || [ ! -x "$BIN/initdb" ] || [ ! -x "$BIN/pg_ctl" ]; then
  echo "postgres: no initdb/pg_ctl found (install Debian's postgresql package)" >&2
  exit 3
fi

RUN=()
if [ "$(id -u)" -eq 0 ]; then
  if ! id postgres >/dev/null 2>&1; then
    echo "postgres: running as root and there is no 'postgres' user to run the server as" >&2
    exit 3
  fi
  chown postgres "$DIR"
  chmod 700 "$DIR"
  RUN=(runuser -u postgres --)
fi

if [ -z "$PORT" ]; then
  PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])' 2>/dev/null || echo $((20000 + RANDOM % 20000)))
fi

if [ ! -f "$DIR/data/PG_VERSION" ]; then
  if ! "${RUN[@]}" "$BIN/initdb" -D "$DIR/data" -U postgres -A trust -E UTF8 --no-sync \
      >"$DIR/initdb.log" 2>&1; then
    echo "postgres: initdb failed, see $DIR/initdb.log" >&2
    exit 3
  fi
fi

if ! "${RUN[@]}" "$BIN/pg_ctl" -D "$DIR/data" -l "$DIR/server.log" -w -t 60 \
    -o "-p $PORT -k $DIR -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
    start >"$DIR/pg_ctl.log" 2>&1; then
  echo "postgres: the server did not start, see $DIR/server.log" >&2
  exit 3
fi
echo "$PORT" >"$DIR/port"
echo "$PORT"
