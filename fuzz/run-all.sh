#!/usr/bin/env bash
# Runs every fuzz target of a build folder, each on its seeds and its
# dictionary, each on one core, until it has run FUZZ_RUNS inputs or for
# SECONDS seconds, whichever comes first.
#
#   fuzz/run-all.sh BUILD_DIR [SECONDS] [TARGET...]
#   FUZZ_RUNS=10000000 FUZZ_JOBS=4 fuzz/run-all.sh BUILD_DIR 3600
#
# FUZZ_RUNS: inputs per target (no limit when not set); FUZZ_JOBS: targets
# run at the same time (1 when not set). Prints the runs of each target, its
# runs per second and its runs per second of its own processor time (the
# figure to compare on a shared machine). New inputs go to BUILD_DIR/fuzz-corpus/<name>/ (the
# seeds in fuzz/corpus/ stay as they are; fuzz/merge-seeds.sh folds them
# in). An input that fails is written to BUILD_DIR/fuzz-artifacts/ and copied
# to fuzz/regressions/<name>/, where `make test` replays it. Exits non-zero
# when any target failed.
set -uo pipefail

build=${1:?usage: run-all.sh BUILD_DIR [SECONDS] [TARGET...]}
seconds=${2:-30}
shift $(( $# >= 2 ? 2 : $# ))
here=$(cd "$(dirname "$0")" && pwd)
runs=${FUZZ_RUNS:-}
jobs=${FUZZ_JOBS:-1}

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for seeds in "$here"/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
results=$(mktemp -d)

run_one() {
  local name=$1
  local exe="$build/fuzz/fuzz_$name"
  if [ ! -x "$exe" ]; then
    echo "fuzz: $exe is missing (build the fuzz_targets target first)" >&2
    echo failed >"$results/$name"
    return
  fi
  local work="$build/fuzz-corpus/$name" log="$artifacts/$name.log"
  mkdir -p "$work"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1
                 -artifact_prefix="$artifacts/$name-")
  [ -n "$runs" ] && options+=(-runs="$runs")
  [ -f "$here/dict/$name.dict" ] && options+=(-dict="$here/dict/$name.dict")
  # Artifacts of an earlier run are not this run's findings.
  local before
  before=$(ls "$artifacts" | grep -E "^$name-(crash|leak|timeout|oom|slow-unit)-" || true)
  local start end status=ok
  start=$(date +%s.%N)
  # The target's own processor time as well: on a shared machine a target gets less than a core, and its
  # runs per processor second are what stays comparable between runs.
  (
    "$exe" "$work" "$here/corpus/$name" "${options[@]}" >"$log" 2>&1
    rc=$?
    times >"$results/$name.times"  # its second line: the processor time of the target
    exit $rc
  ) || status=failed
  end=$(date +%s.%N)
  local cpu
  cpu=$(awk '{ t = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] } print t }' \
        <(tail -n 1 "$results/$name.times"))
  local executed
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  executed=${executed:-0}
  for f in "$artifacts/$name"-*; do
    local base
    base=$(basename "$f")
    case $base in "$name".log) continue ;; esac
    grep -qxF "$base" <<<"$before" && continue
    [ -f "$f" ] || continue
    mkdir -p "$here/regressions/$name"
    cp "$f" "$here/regressions/$name/${base#"$name"-}"
    echo "fuzz: $name: finding saved as fuzz/regressions/$name/${base#"$name"-}" >&2
    status=failed
  done
  awk -v n="$name" -v r="$executed" -v s="$start" -v e="$end" -v c="$cpu" -v st="$status" \
    'BEGIN { t = e - s; if (c <= 0) c = t
             printf "fuzz: %-18s %12d runs in %7.0f s  %8.0f runs/s  %8.0f runs/cpu-s  %s\n", n, r, t, r / t, r / c, st }' \
    | tee "$results/$name"
  if [ "$status" != ok ]; then
    echo "fuzz: $name FAILED; the end of $log:" >&2
    tail -n 40 "$log" >&2
  fi
}

for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  run_one "$name" &
done
wait

failed=()
for name in "${targets[@]}"; do
  grep -q 'ok$' "$results/$name" 2>/dev/null || failed+=("$name")
done
rm -rf "$results"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: every target ran without a finding"
