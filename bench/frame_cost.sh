#!/usr/bin/env bash
# Runs every frame-cost case of round_bench in a process of its own, so that each starts from the same state.
# Usage: bench/frame_cost.sh [BUILD_DIR] [extra benchmark flags...]
set -euo pipefail
build="${1:-build}"
shift || true
for stage in Hide Seek; do
  for n in 6 24 96; do
    "$build/bench/round_bench" --benchmark_filter="^BM_${stage}FrameCost/${n}/" "$@"
  done
done
