#!/usr/bin/env bash
# Sweeps the moment the autoplay bot lifts its finger against the ball's arrival and prints the
# timing class each contact got, to show where PERFECT lies.
#   bench/timing_sweep.sh [BUILD_DIR]
set -eu
build=${1:-build}
bin=$build/runchase
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
printf '%-8s %-10s %s\n' "error s" "lift->bat" "timing classes (count)"
for err in -0.30 -0.25 -0.20 -0.15 -0.10 -0.05 0.00 0.05 0.10 0.15 0.20; do
  : > "$work/all.log"
  for seed in 1 2 3 4; do
    "$bin" --headless --seed "$seed" --data-dir "$work/d$seed$err" --legacy-root "$work/none/" --match KKR MI \
      --autoplay --set ads-fill=missing --set autoplay-lift-error="$err" --max-game-seconds 120 \
      --log "$work/run.log" >/dev/null 2>&1 || true
    cat "$work/run.log" >> "$work/all.log"
  done
  classes=$(grep -o '"name":"[A-Z_]*","t":[0-9]*,"timing"' "$work/all.log" | cut -d'"' -f4 | sort | uniq -c | \
            awk '{printf "%s=%s ", $2, $1}')
  missed=$(grep -c '"event":"keeper_take"' "$work/all.log" || true)
  before=$(grep -o '"liftBeforeBat":[-0-9.e]*' "$work/all.log" | cut -d: -f2 | \
           awk '{s+=$1; n++} END {if (n) printf "%.2f", s/n; else print "-"}')
  printf '%-8s %-10s %s\n' "$err" "$before" "${classes:-none}"
done
