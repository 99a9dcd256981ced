#!/usr/bin/env bash
# Event logs of the bot on ten seeds, through the menus (quick challenges) and in tournaments,
# written as OUT/menus-SEED.log and OUT/tournament-SEED.log with the temporary folder's name taken
# out. A change that must not change behaviour leaves them identical:
#   tools/seed-logs.sh build/runchase /tmp/before   (on the old tree)
#   tools/seed-logs.sh build/runchase /tmp/after    (on the new one)
#   diff -r /tmp/before /tmp/after
#   tools/seed-logs.sh RUNCHASE OUT [GAME_SECONDS [ARGS...]]   (default 3000 game seconds per run;
#   ARGS go to every run, e.g. --set auto-replay=0)
set -euo pipefail
bin=$(realpath "$1") out=$2 seconds=${3:-3000}
shift $(( $# < 3 ? $# : 3 ))
common=("$@")
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {  # NAME SEED ARGS...
  local name=$1 seed=$2; shift 2
  local dir="$work/$name-$seed"
  mkdir -p "$dir"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --headless --seed "$seed" --data-dir "$dir" \
    --legacy-root "$work/none/" --autoplay --max-game-seconds "$seconds" --log "$dir.log" "${common[@]}" "$@" >/dev/null 2>&1 || true
  sed "s#$work#WORK#g" "$dir.log" > "$out/$name-$seed.log"
}
for seed in 1 2 3 4 5 6 7 8 9 10; do
  run menus "$seed" &
  run tournament "$seed" --set autoplay-menu=tournament &
done
wait
wc -l "$out"/*.log | tail -1
