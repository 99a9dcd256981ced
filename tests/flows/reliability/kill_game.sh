#!/usr/bin/env bash
# The whole game killed with SIGKILL at random moments of its first second (the splash's import,
# the menu's saves, a match starting under the bot), again and again on one data folder. After
# each kill the store passes integrity_check, nothing was moved aside as damaged, and once a
# prefs_save event has reported a save stored, the import's flag is on disk. A normal start on
# the same folder at the end must run clean.
#   kill_game.sh RUNCHASE WORKDIR [KILLS=30]
set -u
bin=$1 work=$2 kills=${3:-30}
rm -rf "$work" && mkdir -p "$work"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
command -v sqlite3 >/dev/null || { echo "kill_game: needs the sqlite3 tool (tools/setup.sh)" >&2; exit 1; }
store=$work/data/prefs.sqlite3
fail() { echo "kill_game: kill $1: $2" >&2; exit 1; }
RANDOM=20261224
reported=0
for ((k = 1; k <= kills; k++)); do
  log=$work/log-$k.jsonl
  "$bin" --headless --seed "$k" --data-dir "$work/data" --legacy-root "$work/none/" --log "$log" \
    --match KKR MI --autoplay --set ads-fill=missing --max-game-seconds 600 >/dev/null 2>>"$work/stderr" &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 1000)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ -e "$store" ] || continue
  [ "$(sqlite3 "$store" 'PRAGMA integrity_check;' 2>&1)" = ok ] || fail "$k" "integrity_check fails"
  ! ls "$work/data" | grep -q damaged || fail "$k" "a store was moved aside as damaged"
  if grep -q '"event":"prefs_save".*"stored":true' "$log"; then
    reported=$((reported + 1))
    [ "$(sqlite3 "$store" "SELECT value FROM prefs WHERE key = 'OldPrefChecked';")" = 1 ] ||
      fail "$k" "a save was reported stored but the import's flag is not on disk"
  fi
done
"$bin" --headless --data-dir "$work/data" --legacy-root "$work/none/" --max-game-seconds 6 \
  2>>"$work/stderr" || fail end "the start after the kills failed"
! grep -qE "damaged|save failed|keeps failing" "$work/stderr" || { cat "$work/stderr" >&2; fail end "the store complained"; }
echo "kill_game: $kills kills of the game, $reported of them after a save was reported stored"
