#!/usr/bin/env bash
# The shot sweep: for each of the nineteen shots at the default stance, the share of swipes lifted
# at the ideal moment that meet the ball, and the share of those contacts rated PERFECT at 30, 60,
# 90 and 120 Hz and (at 60 Hz) when the finger is lifted as the ball bounces on the marker, the
# README's cue; then where the deliveries go (down the leg side, outside off) and how often the keeper dives.
# Every run is a whole autoplayed KKR v MI challenge with the bot pinned to one shot.
#   bench/shot_sweep.sh [BUILD_DIR] [SEEDS]
set -eu
build=${1:-build}
seeds=${2:-6}
bin=$(realpath "$build/runchase")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# id name type angle (swipe angles in the middle of each shot's band)
shots="0 NORMAL_COVER_DRIVE GROUNDED 15
1 NORMAL_OFF_DRIVE GROUNDED 47
2 NORMAL_STRAIGHT_DRIVE GROUNDED 82
3 NORMAL_ON_DRIVE GROUNDED 115
4 NORMAL_PULL GROUNDED 145
5 NORMAL_FLICK GROUNDED 180
6 NORMAL_SWEEP GROUNDED -135
7 NORMAL_SQUARE_CUT GROUNDED -45
8 LOFTED_COVER_DRIVE LOFTED 15
9 LOFTED_OFF_DRIVE LOFTED 47
10 LOFTED_STRAIGHT_DRIVE LOFTED 82
11 LOFTED_ON_DRIVE LOFTED 115
12 LOFTED_PULL LOFTED 145
13 LOFTED_FLICK LOFTED 180
14 LOFTED_SWEEP LOFTED -135
15 LOFTED_SQUARE_CUT LOFTED -45
16 DEFENCE_OFF_DRIVE DEFENSIVE 0
17 DEFENCE_STRAIGHT_DRIVE DEFENSIVE 90
18 DEFENCE_ON_DRIVE DEFENSIVE 180"

run() {  # id type angle hz seed (hz "bounce": 60 Hz, lifted at the bounce)
  local out=$work/$1-$4-$5 hz=$4 aim=band
  if [ "$hz" = bounce ]; then hz=60 aim=bounce; fi
  "$bin" --headless --seed "$5" --data-dir "$out.d" --legacy-root "$work/none/" --match KKR MI --autoplay \
    --set ads-fill=missing --set autoplay-lift-error=0 --set autoplay-shot-type="$2" --set autoplay-shot="$3" \
    --set frame-rate="$hz" --set autoplay-aim="$aim" --max-game-seconds 400 --log "$out.log" >/dev/null 2>&1 || true
  rm -rf "$out.d"
}
export -f run
export bin work
while read -r id name type angle; do
  for hz in 30 60 90 120 bounce; do
    for seed in $(seq 1 "$seeds"); do echo "$id $type $angle $hz $seed"; done
  done
done <<<"$shots" | xargs -P "$(nproc)" -n 5 bash -c 'run "$@"' _

count() { cat "$@" 2>/dev/null | grep -c -- "$PATTERN" || true; }
printf '| %-22s | %7s | %9s | %6s | %6s | %6s | %6s | %6s |\n' "Shot" "swipes" "connect" "30 Hz" "60 Hz" "90 Hz" "120 Hz" "bounce"
printf '|%s|%s|%s|%s|%s|%s|%s|%s|\n' "------------------------" "---------" "-----------" "--------" "--------" "--------" "--------" "--------"
while read -r id name type angle; do
  logs60=$(ls "$work"/"$id"-60-*.log)
  played=$(cat $logs60 | grep -c "\"event\":\"shot_played\".*\"shot\":$id," || true)
  contacts=$(cat $logs60 | grep -c '"event":"contact"' || true)
  line=$(printf '| %-22s | %7s | %8s %% |' "$name" "$played" "$(awk -v c="$contacts" -v p="$played" 'BEGIN {printf "%.0f", p ? 100 * c / p : 0}')")
  for hz in 30 60 90 120 bounce; do
    logs=$(ls "$work"/"$id"-"$hz"-*.log)
    c=$(cat $logs | grep -c '"event":"contact"' || true)
    p=$(cat $logs | grep '"event":"contact"' | grep -c '"timing":3' || true)
    line+=$(printf ' %4s %% |' "$(awk -v p="$p" -v c="$c" 'BEGIN {if (c) printf "%.0f", 100 * p / c; else printf "-"}')")
  done
  echo "$line"
done <<<"$shots"

# Where the deliveries went, over every run at 60 Hz.
cat "$work"/*-60-*.log | grep '"event":"delivery_released"' | \
  grep -o '"keeperX":[-0-9.e]*\|"stumpsX":[-0-9.e]*' | paste - - | tr -d '"' | \
  awk '{split($1, a, ":"); split($2, b, ":"); k = a[2]; s = b[2]; n++;
        if (s < -40) leg++; if (s > 64) off++;
        if (s >= -12 && s <= 12) stumps++}
       END {printf "\n%d deliveries: %.1f %% more than 40 down leg, %.1f %% on the stumps (|x| <= 12), %.1f %% beyond +64 off\n",
            n, 100 * leg / n, 100 * stumps / n, 100 * off / n}'
# How the keeper took them, by the match's own reach: his takes that were dives.
cat "$work"/*-60-*.log | grep '"event":"keeper_take"' | grep -o '"take":"[a-z]*"' | \
  awk '{n++; if ($0 ~ /dive/) d++} END {printf "%d keeper takes: dives on %.1f %%\n", n, n ? 100 * d / n : 0}'
