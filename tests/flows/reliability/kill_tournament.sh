#!/usr/bin/env bash
# Tournaments on slow storage killed at random moments: every fsync and fdatasync is 15 ms slower
# (the shim), the bot plays tournaments through the menus on one data folder, and the game is
# killed with SIGKILL at a random moment, again and again. After each kill the store passes
# integrity_check, nothing is moved aside, and every stored tournament agrees with itself
# (tournament_check, which also starts finished ones again so that play goes on). No start may
# find a tournament that does not agree.
#   kill_tournament.sh RUNCHASE TOURNAMENT_CHECK SHIM WORKDIR [KILLS=100]
set -u
bin=$1 check=$2 shim=$3 work=$4 kills=${5:-100}
rm -rf "$work" && mkdir -p "$work"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# On the sanitizer build the shim loads before the sanitizer's runtime, which it then accepts.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
command -v sqlite3 >/dev/null || { echo "kill_tournament: needs the sqlite3 tool (tools/setup.sh)" >&2; exit 1; }
data=$work/data store=$work/data/prefs.sqlite3
fail() { echo "kill_tournament: kill $1: $2" >&2; exit 1; }
RANDOM=20261226
inside=0 out="no store"
for ((k = 1; k <= kills; k++)); do
  log=$work/log.jsonl
  LD_PRELOAD=$shim "$bin" --headless --seed "$k" --data-dir "$data" --legacy-root "$work/none/" --log "$log" \
    --autoplay --set autoplay-menu=tournament --set ads-fill=missing --max-game-seconds 86400 \
    >/dev/null 2>>"$work/stderr" &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 900 + 100)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # Kills after the run had reached a tournament's status screen.
  grep -q '"event":"tournament_status"' "$log" 2>/dev/null && inside=$((inside + 1))
  [ -e "$store" ] || continue
  [ "$(sqlite3 "$store" 'PRAGMA integrity_check;' 2>&1)" = ok ] || fail "$k" "integrity_check fails"
  ! ls "$data" | grep -q damaged || fail "$k" "a store was moved aside as damaged"
  out=$("$check" "$data" --reset-finished 2>&1) || fail "$k" "$out"
done
! grep -q "does not agree" "$work/stderr" || { grep "does not agree" "$work/stderr" >&2; fail end "a start found a tournament that does not agree"; }
echo "kill_tournament: $kills kills, $inside of them in tournament play; last store: $out"
