#!/usr/bin/env bash
# `make server`: a private PostgreSQL and Redis in a folder of the user's data directory (Unix sockets, no
# network port), then zanbel-server on 127.0.0.1:8787. Ctrl-C or SIGTERM stops all three.
set -euo pipefail
BIN=${1:?usage: run-local.sh PATH/TO/zanbel-server}
PGBIN=/usr/lib/postgresql/15/bin
if [ "$(id -u)" -eq 0 ]; then
  # PostgreSQL refuses root and cannot reach into /root: root's data lives in /var/lib, run as postgres.
  DATA=${ZANBEL_SERVER_DATA:-/var/lib/zanbel-server}
  as_store() { runuser -u postgres -- "$@"; }
else
  DATA=${ZANBEL_SERVER_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/zanbel-server}
  as_store() { "$@"; }
fi
RUN=$DATA/run
mkdir -p "$DATA/pg" "$DATA/redis" "$RUN"
[ "$(id -u)" -eq 0 ] && chown postgres:postgres "$DATA" "$DATA/pg" "$DATA/redis" "$RUN"
chmod 700 "$DATA/pg"

if [ ! -f "$DATA/pg/PG_VERSION" ]; then
  echo "run-local: creating the database cluster in $DATA/pg"
  as_store "$PGBIN/initdb" -D "$DATA/pg" -U postgres --auth=trust -E UTF8 --no-locale >"$DATA/initdb.log"
fi
as_store "$PGBIN/pg_ctl" -D "$DATA/pg" -l "$DATA/postgres.log" -w -s \
  -o "-k $RUN -c listen_addresses=" start
as_store redis-server --port 0 --unixsocket "$RUN/redis.sock" --unixsocketperm 770 --dir "$DATA/redis" \
  --appendonly yes --daemonize yes --pidfile "$RUN/redis.pid" --logfile "$DATA/redis.log"

stop() {
  trap - EXIT INT TERM
  [ -n "${SERVER:-}" ] && kill -TERM "$SERVER" 2>/dev/null && wait "$SERVER" 2>/dev/null || true
  as_store redis-cli -s "$RUN/redis.sock" shutdown >/dev/null 2>&1 || true
  as_store "$PGBIN/pg_ctl" -D "$DATA/pg" -m fast -w -s stop || true
}
trap stop EXIT INT TERM

for _ in $(seq 50); do [ -S "$RUN/redis.sock" ] && break; sleep 0.1; done
if ! as_store "$PGBIN/psql" -h "$RUN" -U postgres -Atc "SELECT 1 FROM pg_database WHERE datname = 'zanbel'" postgres | grep -q 1; then
  as_store "$PGBIN/createdb" -h "$RUN" -U postgres zanbel
fi
[ -f "$DATA/remote-settings.json" ] || cat >"$DATA/remote-settings.json" <<'JSON'
{"latestVersion": "1.0.0", "storeUrl": "https://example.invalid/zanbel", "flags": {}}
JSON

export ZANBEL_DATABASE_URL="postgresql://postgres@/zanbel?host=$RUN"
export ZANBEL_REDIS_URL="unix://$RUN/redis.sock"
export ZANBEL_REMOTE_SETTINGS="$DATA/remote-settings.json"
echo "run-local: data in $DATA; remote settings in $ZANBEL_REMOTE_SETTINGS"
"$BIN" --listen 127.0.0.1 --port "${PORT:-8787}" &
SERVER=$!
wait "$SERVER" || true
