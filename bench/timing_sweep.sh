#!/usr/bin/env bash
# Sweeps the moment the autoplay bot lifts its finger against the ball's arrival, at several frame
# rates, and prints the share of contacts rated PERFECT at each lift error and rate, then the
# PERFECT window's edges per rate (the first and last lift error with PERFECT on half the contacts
# or more), to show that the window does not move with the frame rate.
#   bench/timing_sweep.sh [BUILD_DIR] [SEEDS] [JOBS]
set -eu
build=${1:-build}
seeds=${2:-4}
jobs=${3:-6}
bin=$(realpath "$build/runchase")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
rates="30 60 90 120 144"
errors=$(awk 'BEGIN { for (e = -30; e <= 20; e++) printf "%.2f\n", e / 100 }')

run() {  # error rate seed
  "$bin" --headless --seed "$3" --data-dir "$work/d-$1-$2-$3" --legacy-root "$work/none/" --match KKR MI \
    --autoplay --set ads-fill=missing --set autoplay-lift-error="$1" --set frame-rate="$2" \
    --set autoplay-shot=82 --set autoplay-shot-type=GROUNDED --max-game-seconds 120 \
    --log "$work/l-$1-$2-$3.log" >/dev/null 2>&1 || true
  rm -rf "$work/d-$1-$2-$3"
}
export -f run
export bin work
for err in $errors; do
  for hz in $rates; do
    for seed in $(seq 1 "$seeds"); do echo "$err $hz $seed"; done
  done
done | xargs -P "$jobs" -L 1 bash -c 'run "$@"' _

# PERFECT share of the contacts at one error and rate ("-" when nothing was met).
share() {
  cat "$work"/l-"$1"-"$2"-*.log | grep '"event":"contact"' | grep -o '"timing":[0-9]' | cut -d: -f2 |
    awk '{ n++; if ($1 == 3) p++ } END { if (n) printf "%.0f %d", 100 * p / n, n; else printf "- 0" }'
}
printf '%-8s' "error s"
for hz in $rates; do printf ' %10s' "$hz Hz"; done
echo "   (PERFECT % of contacts; contacts)"
: > "$work/table"
for err in $errors; do
  printf '%-8s' "$err"
  line="$err"
  for hz in $rates; do
    read -r p n <<<"$(share "$err" "$hz")"
    printf ' %5s (%2s)' "$p" "$n"
    line="$line $p"
  done
  echo
  echo "$line" >> "$work/table"
done
echo
echo "PERFECT window (lift errors with PERFECT on half the contacts or more):"
i=2
for hz in $rates; do
  awk -v c="$i" -v hz="$hz" '$c != "-" && $c >= 50 { if (first == "") first = $1; last = $1 }
    END { printf "  %3s Hz: %s to %s s\n", hz, first, last }' "$work/table"
  i=$((i + 1))
done
