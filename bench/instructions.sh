#!/usr/bin/env bash
# Instruction counts (callgrind) over fixed work: the timed frames of each frame-cost case, and the whole
# headless process of 20 rounds. Same build, same frames: the figures compare across changes.
# Usage: bench/instructions.sh [BUILD_DIR]
set -euo pipefail
build="${1:-build}"
out="$(mktemp -d)"
count() { callgrind_annotate "$1" 2>/dev/null | awk '/PROGRAM TOTALS/ {print $1}'; }
for stage in Hide Seek; do
  for n in 6 24 96; do
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/$stage$n" \
      "$build/bench/round_bench" --benchmark_filter="^BM_${stage}FrameCost/${n}/" >"$out/$stage$n.txt" 2>&1
    # A case that never reached its stage timed nothing: say so rather than give a count.
    if grep -q 'ERROR OCCURRED' "$out/$stage$n.txt"; then
      echo "BM_${stage}FrameCost/$n: $(grep -o "ERROR OCCURRED.*" "$out/$stage$n.txt")"
      continue
    fi
    echo "BM_${stage}FrameCost/$n: $(count "$out/$stage$n") instructions in 3000 timed frames" \
      "($(grep -o 'rounds=.*' "$out/$stage$n.txt"))"
  done
done
data="$(mktemp -d)"
valgrind --tool=callgrind --callgrind-out-file="$out/process" "$build/app/hideaway" --headless --autoplay \
  --rounds 20 --seed 7 --data-dir "$data" >/dev/null 2>&1
echo "hideaway --headless --autoplay --rounds 20 --seed 7: $(count "$out/process") instructions"
rm -rf "$out" "$data"
