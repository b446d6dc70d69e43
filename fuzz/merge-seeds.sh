#!/usr/bin/env bash
# Rebuilds the seed corpora in fuzz/corpus/<name>/ with libFuzzer's merge:
# the smallest set of inputs that reaches every feature of the seeds there
# now, of the shipped files and test fixtures cut to seeds, and of what the
# fuzz runs of a build folder found (BUILD_DIR/fuzz-corpus/<name>/).
#
#   fuzz/merge-seeds.sh BUILD_DIR [TARGET...]
#
# Needs the fuzz targets built in BUILD_DIR (make fuzz, or the fuzz_targets
# target of a fuzz build folder).
set -euo pipefail

build=${1:?usage: merge-seeds.sh BUILD_DIR [TARGET...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for seeds in "$here"/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

# Rows of a text file from line $2, at most $3 bytes, whole lines only.
cut_rows() {
  awk -v from="$2" -v max="$3" 'NR >= from && !done { n += length($0) + 1; if (n > max) done = 1; else print }' "$1"
}

# Seeds made from the shipped assets and the fixtures of the tests.
shipped() {
  local name=$1 out=$2 f n
  case $name in
    quiz_bank)
      for f in "$top"/assets/quiz/*.tsv "$top"/tests/tools/fixtures/quiz-*/quiz/*.tsv; do
        n=$(basename "$(dirname "$(dirname "$f")")")-$(basename "$f" .tsv)
        cut_rows "$f" 1 4000 >"$out/$n-head.tsv"
        tail -n 12 "$f" >"$out/$n-tail.tsv"
      done
      # Two files: the end marker of the first stops the read.
      { cut_rows "$top/assets/quiz/quiz_a.tsv" 1 1500; printf '\t\f'; cut_rows "$top/assets/quiz/quiz_b.tsv" 1 1500; } \
        >"$out/two-files.tsv"
      ;;
    title_name)
      cp "$top/assets/TitleName.tsv" "$out/shipped-TitleName.tsv"
      for f in "$top"/tests/tools/fixtures/*/TitleName.tsv; do
        cp "$f" "$out/$(basename "$(dirname "$f")")-TitleName.tsv"
      done
      ;;
    achievement_files)
      for f in "$top"/assets/achievement/Rank*Data.tsv "$top"/tests/tools/fixtures/*/achievement/Rank*Data.tsv; do
        [ -f "${f%Data.tsv}Information.tsv" ] || continue
        n=$(basename "$(dirname "$(dirname "$f")")")-$(basename "$f" Data.tsv)
        { cat "$f"; printf '\f'; cat "${f%Data.tsv}Information.tsv"; } >"$out/$n.tsv"
      done
      ;;
    text_asset)
      for f in "$top"/assets/*.tsv "$top"/assets/QuizImages.txt; do cut_rows "$f" 1 4000 >"$out/$(basename "$f")"; done
      ;;
    line_breaker)
      # Questions and explanations of the shipped quizzes, a question and its
      # explanation to a seed: breaking costs more than linear time in the
      # length of a paragraph, and short seeds keep the runs many.
      for f in "$top"/assets/quiz/quiz_a.tsv "$top"/assets/quiz/quiz_d.tsv; do
        awk -F'\t' 'NR > 1 && NR < 24 && $5 != "" { print $5; print $11 }' "$f" | split -l 2 - "$out/$(basename "$f" .tsv)-"
      done
      ;;
  esac
}

for name in "${targets[@]}"; do
  exe="$build/fuzz/fuzz_$name"
  [ -x "$exe" ] || { echo "merge-seeds: $exe is missing" >&2; exit 1; }
  work=$(mktemp -d)
  mkdir -p "$work/shipped" "$work/merged"
  shipped "$name" "$work/shipped"
  dict=()
  [ -f "$here/dict/$name.dict" ] && dict=(-dict="$here/dict/$name.dict")
  # The seeds made by hand and the ones cut from shipped files all stay;
  # libFuzzer adds the found inputs (named by their SHA-1) that reach a
  # feature those do not.
  mkdir -p "$work/found"
  for f in "$here/corpus/$name"/*; do
    [ -f "$f" ] || continue
    if [[ $(basename "$f") =~ ^[0-9a-f]{40}$ ]]; then cp "$f" "$work/found/"; else cp "$f" "$work/merged/"; fi
  done
  cp "$work/shipped"/* "$work/merged/" 2>/dev/null || true
  sources=("$work/found")
  [ -d "$build/fuzz-corpus/$name" ] && sources+=("$build/fuzz-corpus/$name")
  "$exe" -merge=1 -max_len=8192 -timeout=10 -rss_limit_mb=2048 "${dict[@]}" "$work/merged" "${sources[@]}" \
    >"$work/log" 2>&1 || { tail -n 30 "$work/log" >&2; exit 1; }
  rm -rf "$here/corpus/$name.new"
  cp -r "$work/merged" "$here/corpus/$name.new"
  rm -rf "$here/corpus/$name"
  mv "$here/corpus/$name.new" "$here/corpus/$name"
  echo "merge-seeds: $name: $(ls "$here/corpus/$name" | wc -l) seeds, $(cat "$here/corpus/$name"/* | wc -c) bytes"
  rm -rf "$work"
done
