#!/usr/bin/env bash
# Round seconds per wall second of the whole headless process (start-up, loading and menus included), each
# run on a fresh data folder: the rounds' own seconds (their result lines) over the wall time, with the CPU
# time beside it and the machine's load before and after. Usage: bench/round_speed.sh [BINARY] [RUNS]
set -euo pipefail
bin="${1:-build/app/hideaway}"
runs="${2:-10}"
echo "load before: $(uptime)"
for _ in $(seq "$runs"); do
  data="$(mktemp -d)"
  out="$({ /usr/bin/time -f "TIME %e %U %S" "$bin" --headless --autoplay --rounds 20 --seed 7 \
    --data-dir "$data"; } 2>&1)"
  rm -rf "$data"
  # Hide-and-seek lines end in ", props found", tails lines in ", thefts": both are rounds.
  seconds="$(echo "$out" | sed -nE 's/^round [0-9]+:.*, ([0-9.]+) s, (props|thefts) .*/\1/p' | paste -sd+ | bc)"
  echo "$seconds $(echo "$out" | grep '^TIME')"
done | awk '{ s = $1; w += $3; c += $4 + $5; n++; if (n == 1 || $3 < best) best = $3 }
  END { printf "%.1f round s in %d runs: mean wall %.3f s = %.0f round s per wall s (best %.3f s = %.0f); " \
               "CPU %.3f s = %.0f per CPU s\n", s, n, w / n, s * n / w, best, s / best, c / n, s * n / c }'
echo "load after: $(uptime)"
