#!/usr/bin/env bash
# Sets up everything, starts a local game backend (SQLite) and runs the game pointed at it.
# The backend stops when the game exits. Extra arguments go to the game (e.g. --device phone).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}
SERVER_DIR="$DATA_HOME/zoomaloo-server"
mkdir -p "$SERVER_DIR"
PORT=${ZOOMALOO_PORT:-8737}
# The title the game logs in to, configured once in protocol/title.h.
TITLE_ID=$(sed -n 's/.*kTitleId = "\([0-9A-Fa-f]\{5\}\)".*/\1/p' protocol/title.h)

server_pid=""
server_bin="$BUILD_DIR/server/app/zoomaloo-server"
if [ -x "$server_bin" ]; then
  # The admin credential of this local server is made once and kept beside its database.
  if [ ! -s "$SERVER_DIR/admin-key" ]; then
    (umask 077; head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n' > "$SERVER_DIR/admin-key")
  fi
  # The social stand-in's test users (id and password a line, to type on its consent page).
  [ -s "$SERVER_DIR/social-users" ] || for n in Ann Bob Cat; do pw=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n'); id=$("$server_bin" --database "$SERVER_DIR/zoomaloo.db" admin create-social-user --name "$n" --password "$pw" | cut -f1) && (umask 077; echo "$n $id $pw" >> "$SERVER_DIR/social-users"); done
  echo "play: social stand-in users (name, user id, password) in $SERVER_DIR/social-users"
  ZOOMALOO_ADMIN_KEY_FILE="$SERVER_DIR/admin-key" "$server_bin" --address 127.0.0.1 --port "$PORT" \
    --title-id "$TITLE_ID" --database "$SERVER_DIR/zoomaloo.db" --social-stand-in >"$SERVER_DIR/server.log" 2>&1 &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true' EXIT
  echo "play: local backend on http://127.0.0.1:$PORT (log: $SERVER_DIR/server.log)"
  # Players for the boards, once: the test users' game accounts (friends of each other, with
  # pictures and bests) and a few more for the global board.
  if [ ! -e "$SERVER_DIR/seeded" ]; then
    for _ in $(seq 100); do (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null && break; sleep 0.1; done
    python3 tools/online/seed_players.py "http://127.0.0.1:$PORT" "$SERVER_DIR/social-users" \
      --title-id "$TITLE_ID" --admin-key-file "$SERVER_DIR/admin-key" && touch "$SERVER_DIR/seeded"
  fi
else
  echo "play: no backend binary built; the game plays offline"
fi

game_bin=$(ls "$BUILD_DIR"/app/zoomaloo 2>/dev/null | head -n1)
if [ -z "$game_bin" ]; then
  echo "play: $BUILD_DIR/app/zoomaloo was not built" >&2
  exit 1
fi
"$game_bin" --server "http://127.0.0.1:$PORT" "$@"
