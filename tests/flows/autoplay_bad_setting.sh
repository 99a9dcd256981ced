#!/usr/bin/env bash
# A bad bot setting is told once a run, however many matches the bot then plays.
#   autoplay_bad_setting.sh RUNCHASE WORKDIR
set -eu
bin=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
"$bin" --headless --seed 4 --data-dir "$work/data" --legacy-root "$work/none/" --match KKR MI --autoplay \
  --set match-repeat=3 --set ads-fill=missing --set autoplay-shot-type=SIDEWAYS --set autoplay-lift-spread=fast \
  --max-game-seconds 900 --log "$work/log.jsonl" >/dev/null 2>"$work/stderr"
matches=$(grep -c '"event":"challenge_finished"' "$work/log.jsonl" || true)
[ "$matches" -ge 2 ] || { echo "only $matches matches played" >&2; exit 1; }
for key in autoplay-shot-type autoplay-lift-spread; do
  told=$(grep -c "$key '" "$work/stderr" || true)
  [ "$told" -eq 1 ] || { echo "$key told $told times over $matches matches" >&2; exit 1; }
done
