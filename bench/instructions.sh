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
      "$build/bench/round_bench" --benchmark_filter="^BM_${stage}FrameCost/${n}/" >/dev/null 2>&1
    echo "BM_${stage}FrameCost/$n: $(count "$out/$stage$n") instructions in 3000 timed frames"
  done
done
data="$(mktemp -d)"
valgrind --tool=callgrind --callgrind-out-file="$out/process" "$build/app/hideaway" --headless --autoplay \
  --rounds 20 --seed 7 --data-dir "$data" >/dev/null 2>&1
echo "hideaway --headless --autoplay --rounds 20 --seed 7: $(count "$out/process") instructions"
rm -rf "$out" "$data"
