#!/usr/bin/env bash
# Load benchmark of zoomaloo-server's score submissions and board reads on SQLite and PostgreSQL,
# next to the same operations on the key-value store's sorted sets, all on 127.0.0.1.
#
#   bench/server/run_load.sh [players]
#
# Environment (defaults in brackets):
#   PLAYERS [1000000]     players seeded into every store (a few thousand for a smoke run)
#   SECONDS_PER_OP [8]    each operation runs this long at most...
#   REQUESTS [200000]     ...or this many requests, whichever comes first
#   THREADS [32]          load connections (one thread each, keep-alive)
#   ACTIVE [2000]         players that submit and read during the run (logged in first)
#   SERVER_CPUS [0,1]     cores of zoomaloo-server and of the key-value store
#   PG_CPUS [2,3]         cores of PostgreSQL
#   LOAD_CPUS [4-(n-1)]   cores of the load generator
#   STORES [sqlite postgres redis]
#   SERVER_ARGS []        more zoomaloo-server flags, after the script's own (the last one given
#                         wins: SERVER_ARGS="--threads 8 --db-connections 8")
#   BUILD_DIR [build-client], SKIP_BUILD [0]
#   KEEP [0]              keep the temporary folder (logs, databases)
# Prints one table: ops/s, p50 and p99 latency per operation and store, and each store's
# throughput as a share of the key-value store's.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build-client}
case "$BUILD" in /*) ;; *) BUILD=$ROOT/$BUILD ;; esac
PLAYERS=${1:-${PLAYERS:-1000000}}
SECONDS_PER_OP=${SECONDS_PER_OP:-8}
REQUESTS=${REQUESTS:-200000}
THREADS=${THREADS:-32}
ACTIVE=${ACTIVE:-2000}
CORES=$(nproc)
SERVER_CPUS=${SERVER_CPUS:-0,1}
PG_CPUS=${PG_CPUS:-2,3}
LOAD_CPUS=${LOAD_CPUS:-4-$((CORES - 1))}
STORES=${STORES:-sqlite postgres redis}
TITLE=B3E4C
PG_BIN=/usr/lib/postgresql/15/bin

SOCIAL=$((PLAYERS < 10000 ? PLAYERS : 10000))
if [ "$ACTIVE" -gt "$SOCIAL" ]; then ACTIVE=$SOCIAL; fi
POPULATION=(--players "$PLAYERS" --social-players "$SOCIAL" --active-players "$ACTIVE")
LOAD_ARGS=(--threads "$THREADS" --seconds "$SECONDS_PER_OP" --requests "$REQUESTS")

if [ "${SKIP_BUILD:-0}" != 1 ]; then
    cmake --build "$BUILD" --target zoomaloo-server zoo_server_load -j 4 >/dev/null
fi
SERVER=$BUILD/server/app/zoomaloo-server
LOAD=$BUILD/bench/server/zoo_server_load
[ -x "$SERVER" ] || { echo "run_load: no $SERVER (configure and build $BUILD first)" >&2; exit 1; }
[ -x "$LOAD" ] || { echo "run_load: no $LOAD" >&2; exit 1; }

WORK=$(mktemp -d /tmp/zoo-load.XXXXXX)
chmod 755 "$WORK"
RESULTS=$WORK/results.tsv
: >"$RESULTS"
SERVER_PID=""
REDIS_PID=""
PG_DATA=""

cleanup() {
    # Only what this script started, by process id.
    if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true; fi
    if [ -n "$REDIS_PID" ]; then kill "$REDIS_PID" 2>/dev/null || true; wait "$REDIS_PID" 2>/dev/null || true; fi
    if [ -n "$PG_DATA" ]; then as_pg "$PG_BIN/pg_ctl" -D "$PG_DATA" -m fast stop >/dev/null 2>&1 || true; fi
    if [ "${KEEP:-0}" = 1 ]; then echo "run_load: kept $WORK" >&2; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

as_pg() {
    if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

free_port() {
    local port
    while :; do
        port=$((20000 + RANDOM % 40000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then echo "$port"; return; fi
    done
}

note() { echo "run_load: $*" >&2; }

# start_server DATABASE LABEL: the server on SERVER_CPUS, on a port it picks itself.
start_server() {
    local portfile=$WORK/port.$2
    rm -f "$portfile"
    taskset -c "$SERVER_CPUS" "$SERVER" --address 127.0.0.1 --port 0 --port-file "$portfile" \
        --database "$1" --title-id "$TITLE" --rate-limit 0 --log-level warn ${SERVER_ARGS:-} \
        serve >>"$WORK/server-$2.log" 2>&1 &
    SERVER_PID=$!
    for _ in $(seq 600); do
        if [ -s "$portfile" ]; then SERVER_PORT=$(cat "$portfile"); return; fi
        kill -0 "$SERVER_PID" 2>/dev/null || break
        sleep 0.1
    done
    note "the server did not start; its log:"; cat "$WORK/server-$2.log" >&2; exit 1
}

stop_server() {
    kill "$SERVER_PID"; wait "$SERVER_PID" || true; SERVER_PID=""
}

# load_server DATABASE LABEL SEEDER SEEDER-TARGET
load_server() {
    note "$2: creating the schema"
    start_server "$1" "$2-init"; stop_server
    note "$2: seeding $PLAYERS players"
    local started=$SECONDS
    "$LOAD" "$3" --db "$4" --title "$TITLE" "${POPULATION[@]}"
    note "$2: seeded in $((SECONDS - started)) s; loading"
    start_server "$1" "$2"
    taskset -c "$LOAD_CPUS" "$LOAD" http --port "$SERVER_PORT" --title "$TITLE" --store "$2" \
        "${POPULATION[@]}" "${LOAD_ARGS[@]}" | tee -a "$RESULTS" >&2
    stop_server
}

for store in $STORES; do
    case $store in
    sqlite)
        load_server "$WORK/zoo.sqlite" sqlite seed-sqlite "$WORK/zoo.sqlite"
        ;;
    postgres)
        PG_PORT=$(free_port)
        mkdir -p "$WORK/pg"
        if [ "$(id -u)" = 0 ]; then chown postgres "$WORK/pg"; fi
        as_pg "$PG_BIN/initdb" -D "$WORK/pg/data" -A trust -U postgres --no-sync >/dev/null
        PG_DATA=$WORK/pg/data
        taskset -c "$PG_CPUS" true  # checks the core list before starting anything
        as_pg taskset -c "$PG_CPUS" "$PG_BIN/pg_ctl" -D "$PG_DATA" -l "$WORK/pg/log" -w \
            -o "-p $PG_PORT -k $WORK/pg -c listen_addresses=127.0.0.1 -c max_connections=200 -c shared_buffers=512MB" \
            start >/dev/null
        as_pg "$PG_BIN/createdb" -h 127.0.0.1 -p "$PG_PORT" -U postgres zoo
        URL="host=127.0.0.1 port=$PG_PORT dbname=zoo user=postgres"
        load_server "$URL" postgres seed-postgres "$URL"
        as_pg "$PG_BIN/pg_ctl" -D "$PG_DATA" -m fast stop >/dev/null
        PG_DATA=""
        ;;
    redis)
        REDIS_PORT=$(free_port)
        taskset -c "$SERVER_CPUS" redis-server --bind 127.0.0.1 --port "$REDIS_PORT" --save "" \
            --appendonly no --dir "$WORK" --logfile "$WORK/redis.log" &
        REDIS_PID=$!
        for _ in $(seq 100); do
            redis-cli -p "$REDIS_PORT" ping >/dev/null 2>&1 && break
            sleep 0.1
        done
        note "redis: seeding $PLAYERS players and loading"
        taskset -c "$LOAD_CPUS" "$LOAD" redis --seed --port "$REDIS_PORT" --store redis \
            "${POPULATION[@]}" "${LOAD_ARGS[@]}" | tee -a "$RESULTS" >&2
        # Cross-check of our client with the store's own tool (random members, no pipelining).
        redis-benchmark -h 127.0.0.1 -p "$REDIS_PORT" -c "$THREADS" -n "$REQUESTS" -r "$PLAYERS" \
            -q ZADD TotalFans GT __rand_int__ p__rand_int__ 2>/dev/null |
            tr '\r' '\n' | awk '/requests per second/ {
                for (i = 1; i <= NF; i++) {
                    if ($i == "requests") rps = $(i - 1)
                    if ($i ~ /^p50=/) { sub("p50=", "", $i); p50 = $i }
                }
                printf "redis-benchmark\tsubmit\t%.0f\t%s\t-\t%d\t0\n", rps, p50, '"$REQUESTS"'
            }' | tee -a "$RESULTS" >&2
        kill "$REDIS_PID"; wait "$REDIS_PID" || true; REDIS_PID=""
        ;;
    *) note "unknown store $store"; exit 2 ;;
    esac
done

echo
echo "zoomaloo-server load, $PLAYERS players ($SOCIAL with friends, $ACTIVE active), $THREADS connections,"
echo "server on cores $SERVER_CPUS, PostgreSQL on $PG_CPUS, load on $LOAD_CPUS; at most ${SECONDS_PER_OP}s or $REQUESTS requests per row"
awk -F'\t' '
    { store[NR] = $1; op[NR] = $2; ops[NR] = $3; p50[NR] = $4; p99[NR] = $5; failed[NR] = $7
      if ($1 == "redis") ref[$2] = $3 }
    END {
        printf "%-10s %-16s %10s %9s %9s %9s %7s\n", "operation", "store", "ops/s", "p50 ms", "p99 ms", "vs redis", "failed"
        n = split("submit top around friends", order, " ")
        for (k = 1; k <= n; k++) for (i = 1; i <= NR; i++) if (op[i] == order[k]) {
            ratio = (op[i] in ref && ref[op[i]] > 0) ? sprintf("%.2f", ops[i] / ref[op[i]]) : "-"
            printf "%-10s %-16s %10s %9s %9s %9s %7s\n", op[i], store[i], ops[i], p50[i], p99[i], ratio, failed[i]
        }
    }' "$RESULTS"
