#!/usr/bin/env bash
# The settings that end a run: `match-repeat=N` plays N challenges, `autoplay-tournaments=N`
# finishes N tournaments (resetting in between); each run ends by itself, exit 0, well before the
# game-time cap.
#   ending_runs.sh RUNCHASE WORKDIR
set -eu
bin=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
cap=86400
fail() { echo "$*" >&2; exit 1; }
run() {  # NAME ARGS...: runs the game from a fresh data folder with the bot on
  local name=$1
  shift
  local code=0 end
  "$bin" --headless --seed 5 --data-dir "$work/$name" --legacy-root "$work/none/" --autoplay \
    --set ads-fill=missing --max-game-seconds $cap --log "$work/$name.jsonl" "$@" 2>"$work/$name.err" || code=$?
  [ $code = 0 ] || { cat "$work/$name.err" >&2; fail "$name: exit $code"; }
  end=$(grep -o '"event":"run_ended".*"t":[0-9]*' "$work/$name.jsonl" | grep -o '[0-9]*$' | head -1)
  [ -n "$end" ] && [ "$end" -lt $((cap * 1000)) ] || fail "$name: the run did not end by itself (t=$end ms)"
}
count() { grep -c "\"event\":\"$1\"" "$2" || true; }

run challenges --match KKR MI --set match-repeat=3
[ "$(count challenge_finished "$work/challenges.jsonl")" = 3 ] || fail "match-repeat=3: $(count challenge_finished "$work/challenges.jsonl") challenges finished"
[ "$(count match_scene_ready "$work/challenges.jsonl")" = 3 ] || fail "match-repeat=3: the match scene was entered $(count match_scene_ready "$work/challenges.jsonl") times"

run tournaments --set autoplay-menu=tournament --set autoplay-tournaments=2
# Finished tournaments as the status screen shows them: each turn from "over":false to "over":true.
finished=$(grep '"event":"tournament_status"' "$work/tournaments.jsonl" |
  awk '/"over":true/ { if (!over) n++; over = 1; next } { over = 0 } END { print n + 0 }')
[ "$finished" = 2 ] || fail "autoplay-tournaments=2: $finished tournaments finished"
grep -q "autoplay: 2 tournaments finished" "$work/tournaments.err" || fail "autoplay-tournaments=2: no closing line"
echo "ok"
