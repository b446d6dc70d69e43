#!/usr/bin/env bash
# The server's load bench: a private PostgreSQL and Redis in a temporary folder, PLAYERS players on the board
# `total` (1,000,000 by default, with ties), the real zanbel-server on loopback, then wrk with 1,000 keep-alive
# connections stepping up the offered rate, STEP_SECONDS per step, and beside it pgbench with the routes' SQL
# on the same database and cores. Everything stops by itself. Usage: run.sh [BUILD_DIR]
set -euo pipefail
BUILD=${1:-build}
HERE=$(cd "$(dirname "$0")" && pwd)
SERVER_BIN=$(cd "$BUILD" && pwd)/server/zanbel-server
RATES=${RATES:-"250 500 1000 2000 4000 8000 12000 16000"}
STEP=${STEP_SECONDS:-60}
PLAYERS=${PLAYERS:-1000000}
CONNECTIONS=${CONNECTIONS:-1000}
WORKERS=${WORKERS:-32}
IO_THREADS=${IO_THREADS:-4}
# on: every commit waits for its WAL flush (durable). off: commits return before the flush, which takes this
# machine's disk out of the latency (a crash of PostgreSQL then loses the last moments, never consistency).
SYNC_COMMIT=${SYNC_COMMIT:-on}
PGBIN=/usr/lib/postgresql/15/bin
for tool in wrk "$PGBIN/pgbench" redis-server curl; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
[ -x "$SERVER_BIN" ] || { echo "bench: build zanbel-server first ($SERVER_BIN)" >&2; exit 1; }

WORK=$(mktemp -d /tmp/zanbel-bench-XXXXXX)
chmod 755 "$WORK"
if [ "$(id -u)" -eq 0 ]; then
  chown postgres:postgres "$WORK"
  as_store() { runuser -u postgres -- "$@"; }
else
  as_store() { "$@"; }
fi
cleanup() {
  [ -n "${SERVER:-}" ] && kill -TERM "$SERVER" 2>/dev/null && wait "$SERVER" 2>/dev/null || true
  as_store redis-cli -s "$WORK/redis.sock" shutdown nosave >/dev/null 2>&1 || true
  as_store "$PGBIN/pg_ctl" -D "$WORK/pg" -m fast -w -s stop >/dev/null 2>&1 || true
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

psql_() { as_store "$PGBIN/psql" -h "$WORK" -U postgres -v ON_ERROR_STOP=1 -Atq "$@"; }
as_store "$PGBIN/initdb" -D "$WORK/pg" -U postgres --auth=trust -E UTF8 --no-locale >/dev/null
as_store "$PGBIN/pg_ctl" -D "$WORK/pg" -l "$WORK/postgres.log" -w -s \
  -o "-k $WORK -c listen_addresses= -c max_connections=200 -c shared_buffers=512MB -c synchronous_commit=$SYNC_COMMIT" start
as_store redis-server --port 0 --unixsocket "$WORK/redis.sock" --unixsocketperm 777 --save "" --appendonly no \
  --dir "$WORK" --daemonize yes --logfile "$WORK/redis.log"
as_store "$PGBIN/createdb" -h "$WORK" -U postgres zanbel

cat >"$WORK/config.json" <<JSON
{"database": "postgresql://postgres@/zanbel?host=$WORK", "redis": "unix://$WORK/redis.sock",
 "port": 0, "portFile": "$WORK/port", "ioThreads": $IO_THREADS, "workers": $WORKERS, "readWorkers": $WORKERS,
 "maxConnections": 4096, "limits": {"tokenRate": 1000, "tokenBurst": 1000}}
JSON
start_server() {
  rm -f "$WORK/port"
  "$SERVER_BIN" --config "$WORK/config.json" --bench-limits 2>>"$WORK/server.log" &
  SERVER=$!
  for _ in $(seq 600); do [ -f "$WORK/port" ] && break; sleep 0.1; done
  PORT=$(cat "$WORK/port")
}
stop_server() { kill -TERM "$SERVER"; wait "$SERVER" || true; SERVER=; }

start_server && stop_server   # applies the migrations
echo "bench: seeding $PLAYERS players (1,000 of them with tokens and a save)"
psql_ zanbel <<SQL
INSERT INTO accounts (id, name) SELECT g, 'p' || g FROM generate_series(1, $PLAYERS) g;
SELECT setval('accounts_id_seq', $PLAYERS) \g /dev/null
INSERT INTO devices (token_hash, account_id)
  SELECT sha256(convert_to('bench-token-' || g, 'UTF8')), g FROM generate_series(1, 1000) g;
-- 50,000 distinct scores over all players: about 20 players on each, told apart by the tie-break
INSERT INTO scores (board, account_id, best, encoded, achieved_at, last_post_at)
  SELECT 'total', g, (g::bigint * 7919) % 50000, (((g::bigint * 7919) % 50000) << 31) | (2147483647 - g % 100000),
         now() - interval '1 day', now() - interval '1 day' FROM generate_series(1, $PLAYERS) g;
INSERT INTO saves SELECT g, 'bench', 1, 'bench', 60, now(), decode(repeat('414243', 3414), 'hex')
  FROM generate_series(1, 1000) g;
VACUUM ANALYZE;
SQL
start_server
REBUILD_MS=$(grep '"ranks_rebuilt"' "$WORK/server.log" | tail -1 | sed -n 's/.*"ms":\([0-9.]*\).*/\1/p')
echo "bench: server on port $PORT; rank key of $PLAYERS players rebuilt at start in ${REBUILD_MS} ms"

# p99 of one route from two /metrics snapshots: the upper bound of the bucket that holds the 99th percentile.
route_p99() {
  awk -v route="$3" '
    FNR == 1 { file++ }
    $0 ~ "^zanbel_request_seconds_bucket\\{route=\"" route "\"" {
      match($0, /le="[^"]*"/); le = substr($0, RSTART + 4, RLENGTH - 5)
      if (file == 1) before[le] = $2; else { after[le] = $2; order[++n] = le }
    }
    END {
      total = after["+Inf"] - before["+Inf"]
      for (i = 1; i <= n; i++) if (after[order[i]] - before[order[i]] >= 0.99 * total) { print order[i] * 1000; exit }
    }' "$1" "$2"
}

CORES=$(nproc)
BEST=0
BEST_LINE=""
RANK_P99=""
for rate in $RATES; do
  curl -s "http://127.0.0.1:$PORT/metrics" >"$WORK/m0"
  line=$(RATE=$rate CONNECTIONS=$CONNECTIONS THREADS=4 wrk -t4 -c"$CONNECTIONS" -d"${STEP}s" --timeout 2s \
         -s "$HERE/mix.lua" "http://127.0.0.1:$PORT" | grep '^RESULT' || true)
  curl -s "http://127.0.0.1:$PORT/metrics" >"$WORK/m1"
  p99rank=$(route_p99 "$WORK/m0" "$WORK/m1" "/v1/boards/{}/me")
  p99post=$(route_p99 "$WORK/m0" "$WORK/m1" "/v1/boards/{}/scores")
  p99save=$(route_p99 "$WORK/m0" "$WORK/m1" "/v1/saves/{}")
  echo "bench: offered $rate/s: $line; in the server, p99 of rank reads <= $p99rank ms, score posts <= $p99post ms, saves <= $p99save ms"
  errors=$(sed -n 's/.* errors=\([0-9]*\).*/\1/p' <<<"$line")
  p99=$(sed -n 's/.* p99_ms=\([0-9.]*\).*/\1/p' <<<"$line")
  achieved=$(sed -n 's/.*rate=\([0-9.]*\).*/\1/p' <<<"$line")
  if [ -n "$errors" ] && [ "$errors" -eq 0 ] && awk -v p="$p99" 'BEGIN { exit !(p <= 50) }'; then
    BEST=$achieved
    BEST_LINE=$line
    RANK_P99=$p99rank
  else
    break
  fi
done

echo "bench: pgbench with the routes' SQL, $WORKERS clients (the server's workers), ${STEP}s"
PGB=$(as_store "$PGBIN/pgbench" -h "$WORK" -U postgres -n -c "$WORKERS" -j 4 -T "$STEP" \
      -f "$HERE/pg-read.sql@70" -f "$HERE/pg-post.sql@25" -f "$HERE/pg-save.sql@5" zanbel 2>&1)
PG_TPS=$(sed -n 's/^tps = \([0-9.]*\).*/\1/p' <<<"$PGB" | head -1)
PG_LAT=$(sed -n 's/^latency average = \(.*\)/\1/p' <<<"$PGB")
COUNT=$(as_store "$PGBIN/pgbench" -h "$WORK" -U postgres -n -c 1 -j 1 -T 10 -f "$HERE/pg-count.sql" zanbel 2>&1)
COUNT_MS=$(sed -n 's/^latency average = \([0-9.]*\) ms/\1/p' <<<"$COUNT")

echo
echo "== zanbel-server load bench ($CORES cores, $CONNECTIONS connections, $PLAYERS players, ${STEP}s steps, synchronous_commit=$SYNC_COMMIT) =="
echo "highest rate held with 0 errors and p99 <= 50 ms: $BEST requests/s  [$BEST_LINE]"
echo "pgbench, same SQL mix, same database and cores:   $PG_TPS transactions/s (latency average $PG_LAT)"
awk -v s="$BEST" -v p="$PG_TPS" 'BEGIN { if (p > 0) printf "server / pgbench: %.0f %% (goal >= 50 %%)\n", 100 * s / p }'
echo "rank read p99 at that rate (histogram bucket):    <= $RANK_P99 ms (goal <= 5 ms)"
echo "SELECT count(*) over the board index, mean:       $COUNT_MS ms"
echo "rank key rebuild of $PLAYERS players at start:    $REBUILD_MS ms"
