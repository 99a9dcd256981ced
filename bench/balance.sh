#!/usr/bin/env bash
# The match's balance as players judge it: the bot plays quick challenge after quick challenge
# through the menus (the difficulty follows its results, as for a player), once for each kind of
# player below, and the table tells how each fares.
#   bench/balance.sh [BUILD_DIR] [SEEDS] [GAME_SECONDS] [JOBS]
# Each row runs SEEDS processes (seeds 1..SEEDS) of GAME_SECONDS game seconds each, JOBS at a
# time. "settled": wins over the challenges after each process's first ten (the difficulty has
# caught up with the player by then); "hardest": wins over the challenges made with ten wins in
# the last ten. Per ball: dots, fours and sixes of all balls faced. The rows:
#   one shot      the bot pinned to one of the 19 shots, lifting at its ideal moment;
#   line          the attacking shot whose reach covers the ball's line, lofted or grounded, ideal lift;
#   random S      the bot's own random shots with a Gaussian lift error of S seconds (no power-ups,
#                 no balls left); "@30 Hz" the same at a 30 Hz frame.
# Under the table: PERFECT grounded contacts caught (all of them, and per grounded shot), sixes
# off PERFECT lofted straight, on and off drives, and what a defensive block scores.
# BALANCE_ROWS=REGEX plays only the rows whose line matches; BALANCE_LOGS=DIR keeps the event
# logs there (l-ROW-SEED.log, rows numbered from 0 in the order played) for a closer look;
# BALANCE_EXTRA=KEY=VALUE,... adds settings to every row (autoplay-difficulty=hardest: every
# chase at the hardest difficulty, so "hardest" counts them all).
set -eu
build=${1:-build}
seeds=${2:-5}
seconds=${3:-20000}
jobs=${4:-6}
bin=$(realpath "$build/runchase")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# row name | settings (comma separated KEY=VALUE)
rows="NORMAL_COVER_DRIVE|autoplay-shot-type=GROUNDED,autoplay-shot=15,autoplay-lift-error=0
NORMAL_OFF_DRIVE|autoplay-shot-type=GROUNDED,autoplay-shot=47,autoplay-lift-error=0
NORMAL_STRAIGHT_DRIVE|autoplay-shot-type=GROUNDED,autoplay-shot=82,autoplay-lift-error=0
NORMAL_ON_DRIVE|autoplay-shot-type=GROUNDED,autoplay-shot=115,autoplay-lift-error=0
NORMAL_PULL|autoplay-shot-type=GROUNDED,autoplay-shot=145,autoplay-lift-error=0
NORMAL_FLICK|autoplay-shot-type=GROUNDED,autoplay-shot=180,autoplay-lift-error=0
NORMAL_SWEEP|autoplay-shot-type=GROUNDED,autoplay-shot=-135,autoplay-lift-error=0
NORMAL_SQUARE_CUT|autoplay-shot-type=GROUNDED,autoplay-shot=-45,autoplay-lift-error=0
LOFTED_COVER_DRIVE|autoplay-shot-type=LOFTED,autoplay-shot=15,autoplay-lift-error=0
LOFTED_OFF_DRIVE|autoplay-shot-type=LOFTED,autoplay-shot=47,autoplay-lift-error=0
LOFTED_STRAIGHT_DRIVE|autoplay-shot-type=LOFTED,autoplay-shot=82,autoplay-lift-error=0
LOFTED_ON_DRIVE|autoplay-shot-type=LOFTED,autoplay-shot=115,autoplay-lift-error=0
LOFTED_PULL|autoplay-shot-type=LOFTED,autoplay-shot=145,autoplay-lift-error=0
LOFTED_FLICK|autoplay-shot-type=LOFTED,autoplay-shot=180,autoplay-lift-error=0
LOFTED_SWEEP|autoplay-shot-type=LOFTED,autoplay-shot=-135,autoplay-lift-error=0
LOFTED_SQUARE_CUT|autoplay-shot-type=LOFTED,autoplay-shot=-45,autoplay-lift-error=0
DEFENCE_OFF_DRIVE|autoplay-shot-type=DEFENSIVE,autoplay-shot=0,autoplay-lift-error=0
DEFENCE_STRAIGHT_DRIVE|autoplay-shot-type=DEFENSIVE,autoplay-shot=90,autoplay-lift-error=0
DEFENCE_ON_DRIVE|autoplay-shot-type=DEFENSIVE,autoplay-shot=180,autoplay-lift-error=0
line, perfect timing|autoplay-choose=line,autoplay-lift-error=0
random, 0.09 s spread|autoplay-lift-spread=0.09
random, 0.09 s @30 Hz|autoplay-lift-spread=0.09,frame-rate=30
random, 0.2 s spread|autoplay-lift-spread=0.2"
[ -n "${BALANCE_ROWS:-}" ] && rows=$(grep -E "$BALANCE_ROWS" <<<"$rows")
[ -n "${BALANCE_EXTRA:-}" ] && rows=$(sed "s/\$/,$BALANCE_EXTRA/" <<<"$rows")

run() {  # row-index seed settings
  local args=() kv
  IFS=, read -ra kv <<<"$3"
  for s in "${kv[@]}"; do args+=(--set "$s"); done
  "$bin" --headless --seed "$2" --data-dir "$work/d-$1-$2" --legacy-root "$work/none/" --autoplay \
    --set ads-fill=missing "${args[@]}" --max-game-seconds "$seconds" --log "$work/l-$1-$2.log" >/dev/null 2>&1 || true
  rm -rf "$work/d-$1-$2"
}
export -f run
export bin work seconds
i=0
while IFS='|' read -r name settings; do
  for seed in $(seq 1 "$seeds"); do echo "$i $seed $settings"; done
  i=$((i + 1))
done <<<"$rows" | xargs -P "$jobs" -L 1 bash -c 'run "$@"' _
if [ -n "${BALANCE_LOGS:-}" ]; then mkdir -p "$BALANCE_LOGS" && cp "$work"/l-*.log "$BALANCE_LOGS"/; fi

# One log: per challenge and per ball. Prints
#   challenges settledN settledWins hardestN hardestWins balls dots fours sixes runs runouts
# and, per shot id, PERFECT contacts, of them caught, of them sixes ("shot ID perfect caught six").
stats() {
  awk '
    FNR == 1 { k = 0 }
    /"event":"challenge_made"/ { match($0, /"winPercent":[0-9.]+/); lastHard = substr($0, RSTART + 13, RLENGTH - 13) + 0 >= 100 }
    /"event":"intro_shown"/ { hard = lastHard }
    /"event":"challenge_finished"/ {
      n++; k++; won = index($0, "\"isUserWin\":true") > 0
      if (k > 10) { sn++; sw += won }
      if (hard) { hn++; hw += won }
    }
    /"event":"shot_played"/ { match($0, /"shot":[0-9]+/); shot = substr($0, RSTART + 7, RLENGTH - 7) + 0; timing = -1 }
    /"event":"contact"/ { match($0, /"timing":[0-9]+/); timing = substr($0, RSTART + 9, RLENGTH - 9) + 0 }
    /"event":"boundary"/ { if (index($0, "\"kind\":\"six\"")) six = 1 }
    /"event":"run_out"/ { runouts++ }
    /"event":"outcome_reported"/ {
      balls++
      match($0, /"score":-?[0-9]+/); score = substr($0, RSTART + 8, RLENGTH - 8) + 0
      match($0, /"outState":[0-9]+/); out = substr($0, RSTART + 11, RLENGTH - 11) + 0
      if (score == 0 && out == 3) dots++
      if (score == 4) fours++
      if (six) sixes++
      if (score > 0) runs += score
      if (timing == 3) { perfect[shot]++; if (out == 1) caught[shot]++; if (six) psix[shot]++ }
      timing = -1; six = 0; shot = -1
    }
    END {
      printf "%d %d %d %d %d %d %d %d %d %d %d\n", n, sn, sw, hn, hw, balls, dots, fours, sixes, runs, runouts
      for (s in perfect) printf "shot %d %d %d %d\n", s, perfect[s], caught[s] + 0, psix[s] + 0
    }' "$@"
}
pct() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1f", 100 * a / b; else printf "-" }'; }

printf '| %-24s | %10s | %9s | %10s | %9s | %6s | %6s | %6s | %9s |\n' player challenges "settled %" "hardest %" "(of n)" dots fours sixes "runs/ball"
printf '|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n' -------------------------- ------------ ----------- ------------ ----------- -------- -------- -------- -----------
: > "$work/shots"
i=0
while IFS='|' read -r name settings; do
  stats "$work"/l-$i-*.log > "$work/s$i"
  read -r n sn sw hn hw balls dots fours sixes runs runouts < "$work/s$i"
  grep '^shot' "$work/s$i" | sed "s/^/$i /" >> "$work/shots" || true
  printf '| %-24s | %10s | %9s | %10s | %9s | %6s | %6s | %6s | %9s |\n' "$name" "$n" "$(pct "$sw" "$sn")" \
    "$(pct "$hw" "$hn")" "$hn" "$(pct "$dots" "$balls")" "$(pct "$fours" "$balls")" "$(pct "$sixes" "$balls")" \
    "$(awk -v r="$runs" -v b="$balls" 'BEGIN { if (b) printf "%.2f", r / b; else printf "-" }')"
  [ "${name#DEFENCE}" != "$name" ] && echo "$name $runs $balls $runouts" >> "$work/defence"
  i=$((i + 1))
done <<<"$rows"

echo
echo "PERFECT contacts (all rows): caught, and sixes"
awk '{ p[$3] += $4; c[$3] += $5; x[$3] += $6 }
  END {
    split("NORMAL_COVER_DRIVE NORMAL_OFF_DRIVE NORMAL_STRAIGHT_DRIVE NORMAL_ON_DRIVE NORMAL_PULL NORMAL_FLICK NORMAL_SWEEP NORMAL_SQUARE_CUT LOFTED_COVER_DRIVE LOFTED_OFF_DRIVE LOFTED_STRAIGHT_DRIVE LOFTED_ON_DRIVE LOFTED_PULL LOFTED_FLICK LOFTED_SWEEP LOFTED_SQUARE_CUT DEFENCE_OFF_DRIVE DEFENCE_STRAIGHT_DRIVE DEFENCE_ON_DRIVE", names, " ")
    for (s = 0; s < 19; s++) if (p[s]) {
      printf "  %-22s %6d perfect  %5.1f %% caught  %5.1f %% six\n", names[s + 1], p[s], 100 * c[s] / p[s], 100 * x[s] / p[s]
      if (s < 8) { gp += p[s]; gc += c[s] }
    }
    if (gp) printf "  grounded, all            %6d perfect  %5.1f %% caught\n", gp, 100 * gc / gp
  }' "$work/shots"
if [ -s "$work/defence" ]; then
  echo
  echo "Defensive blocks: runs a ball, run-outs"
  awk '{ printf "  %-22s %.2f runs a ball over %d balls, %d run out\n", $1, $3 ? $2 / $3 : 0, $3, $4 }' "$work/defence"
fi
