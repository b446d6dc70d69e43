#!/bin/sh
# Cold start of the game to its home screen, beside a minimal SDL2 program
# that opens, draws one Japanese line with the same font and writes a PNG.
# Both run offscreen and end with a PNG of their screen; hyperfine runs them
# side by side (interleaved warm-ups, several runs each) and the ratio of the
# means is printed last.
#   bench/cold_start.sh [BUILD_DIR] [RUNS]     (packages: scripts/install-deps.sh --bench)
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${2:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

font=$(fc-match -f '%{file}' 'Noto Sans CJK JP')
index=$(fc-match -f '%{index}' 'Noto Sans CJK JP')
# The home screen once it takes touches (they are locked for half a second
# after it uncovers), and its screenshot.
cat > "$work/start.zs" <<'ZS'
expect-scene Title
wait 0.6
screenshot home.png
ZS
cat > "$work/game.sh" <<SH
cd "$work" && exec "$build/zanbel" --headless --script "$work/start.zs" --data-dir "$work/data" --seed 1 \\
    --date "2026/04/01 09:00:00" >/dev/null
SH
cat > "$work/minimal.sh" <<SH
exec "$build/zanbel_minimal_start" "$font" "$index" "$work/minimal.png"
SH
# A returning player: the first run makes the store.
sh "$work/game.sh"
hyperfine --warmup 3 --runs "$runs" --export-json "$work/times.json" \
    -n minimal "sh $work/minimal.sh" -n game "sh $work/game.sh"
python3 - "$work/times.json" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
m, g = r["minimal"], r["game"]
print("minimal  mean %.1f ms  median %.1f ms" % (m["mean"] * 1e3, m["median"] * 1e3))
print("game     mean %.1f ms  median %.1f ms" % (g["mean"] * 1e3, g["median"] * 1e3))
print("ratio    mean %.2f x   median %.2f x" % (g["mean"] / m["mean"], g["median"] / m["median"]))
PY
