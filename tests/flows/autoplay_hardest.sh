#!/usr/bin/env bash
# autoplay-difficulty=hardest: the menu bot comes to every pick with ten wins in the last ten, so
# every chase it is given is made at the hardest difficulty (a fresh player's first is not).
#   autoplay_hardest.sh RUNCHASE WORKDIR
set -eu
bin=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
play() {  # NAME SETTINGS...
  local name=$1; shift
  "$bin" --headless --seed 3 --data-dir "$work/$name" --legacy-root "$work/none/" --autoplay --set ads-fill=missing \
    "$@" --max-game-seconds 1500 --log "$work/$name.jsonl" >/dev/null 2>&1
  grep '"event":"challenge_made"' "$work/$name.jsonl" | grep -o '"winPercent":[0-9.]*' | cut -d: -f2
}
hardest=$(play hardest --set autoplay-difficulty=hardest)
made=$(wc -l <<<"$hardest")
[ "$made" -ge 3 ] || { echo "only $made chases made" >&2; exit 1; }
if grep -qv '^100' <<<"$hardest"; then echo "a chase below the hardest: $(tr '\n' ' ' <<<"$hardest")" >&2; exit 1; fi
first=$(play fresh | head -1)
[ "${first%%.*}" != 100 ] || { echo "a fresh player's first chase is already the hardest" >&2; exit 1; }
