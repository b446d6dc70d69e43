#!/usr/bin/env bash
# Runs every fuzz target of a build folder for a while, each on its seeds.
#
#   fuzz/run-all.sh BUILD_DIR [SECONDS] [TARGET...]
#
# New inputs go to BUILD_DIR/fuzz-corpus/<name>/ (the seeds in fuzz/corpus/
# stay as they are); a failing input is written to BUILD_DIR/fuzz-artifacts/.
# Exits non-zero when any target failed.
set -uo pipefail

build=${1:?usage: run-all.sh BUILD_DIR [SECONDS] [TARGET...]}
seconds=${2:-30}
shift $(( $# >= 2 ? 2 : $# ))
here=$(cd "$(dirname "$0")" && pwd)

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for seeds in "$here"/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

mkdir -p "$build/fuzz-artifacts"
failed=()
for name in "${targets[@]}"; do
  exe="$build/fuzz/fuzz_$name"
  if [ ! -x "$exe" ]; then
    echo "fuzz: $exe is missing (build the fuzz_targets target first)" >&2
    failed+=("$name")
    continue
  fi
  work="$build/fuzz-corpus/$name"
  mkdir -p "$work"
  log="$build/fuzz-artifacts/$name.log"
  echo "fuzz: $name for ${seconds}s"
  if "$exe" "$work" "$here/corpus/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -max_len=8192 -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$name-" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^Done' "$log" | sed "s/^/fuzz:   /"
  else
    echo "fuzz: $name FAILED; the end of $log:" >&2
    tail -n 40 "$log" >&2
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: every target ran ${seconds}s without a finding"
