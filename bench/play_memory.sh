#!/bin/sh
# Peak memory (maximum resident set) of a whole scripted play: the perfect
# play from the title to the result screen, once with its screenshots and
# once without them (a screenshot draws a whole frame into a new surface).
#   bench/play_memory.sh [BUILD_DIR]     (packages: scripts/install-deps.sh --bench)
set -eu
build=$(cd "${1:-build}" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
grep -v '^screenshot' "$src/tests/e2e/play-perfect.zs" > "$work/no-screenshots.zs"
for script in "$src/tests/e2e/play-perfect.zs" "$work/no-screenshots.zs"; do
    for run in 1 2 3; do
        rm -rf "$work/data"
        (cd "$work" && /usr/bin/time -f "$(basename "$script") run $run: %M KB peak" "$build/zanbel" --headless \
            --script "$script" --data-dir "$work/data" --seed 1 --date "2026/04/01 09:00:00" >/dev/null)
    done
done
