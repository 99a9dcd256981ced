#!/usr/bin/env bash
# The nets write nothing: after a start to the menu, a long session in the nets under the bot
# leaves the store as it was (the history, the power-ups, the tournament's keys, everything),
# and no save happens once the nets are up.
#   nets_store.sh RUNCHASE WORKDIR
set -eu
bin=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
data=$work/data
"$bin" --headless --data-dir "$data" --legacy-root "$work/none/" --max-game-seconds 8 >/dev/null 2>&1
sqlite3 "$data/prefs.sqlite3" .dump >"$work/before.sql"
"$bin" --headless --seed 4 --data-dir "$data" --legacy-root "$work/none/" --nets --autoplay \
  --max-game-seconds 90 --log "$work/log.jsonl" >/dev/null 2>"$work/stderr"
sqlite3 "$data/prefs.sqlite3" .dump >"$work/after.sql"
balls=$(grep -cF '"event":"nets_ball"' "$work/log.jsonl" || true)
[ "$balls" -ge 8 ] || { echo "only $balls balls in the nets" >&2; exit 1; }
diff "$work/before.sql" "$work/after.sql" >&2 || { echo "the nets changed the store" >&2; exit 1; }
if sed -n '/"event":"nets_started"/,$p' "$work/log.jsonl" | grep -qF '"event":"prefs_save"'; then
  echo "a save in the nets" >&2
  exit 1
fi
for e in '"event":"powerup_spent"' '"event":"challenge_finished"' '"event":"ad_shown"' '"event":"ad_requested","kind":"interstitial"' \
         '"event":"tournament_status"'; do
  if sed -n '/"event":"nets_started"/,$p' "$work/log.jsonl" | grep -qF "$e"; then echo "$e in the nets" >&2; exit 1; fi
done
echo "$balls balls in the nets, the store untouched"
