#!/usr/bin/env bash
# The first-run lesson under the bot, from fresh data folders:
#  - taken (autoplay-lesson=1, the bot's lift spread 0.09 s): offered, its five steps passed in
#    order, lesson_done logged and stored; the next start offers nothing;
#  - put off: LATER on the first two starts (each stored), no offer on the third;
#  - failed: a bot lifting far too early misses the first step's five balls, the answer's ball
#    comes at half speed (it takes twice as long from the hand to the bounce), and the step ends
#    unpassed.
#   lesson.sh RUNCHASE WORKDIR
set -eu
bin=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "$1 (log: $2)" >&2; exit 1; }
run() {  # DATA LOG SECONDS ARGS...
  local data=$1 log=$2 seconds=$3
  shift 3
  "$bin" --headless --seed 1 --data-dir "$data" --legacy-root "$work/none/" --autoplay --max-game-seconds "$seconds" \
    --log "$log" "$@" >/dev/null 2>>"$work/stderr"
}
stored() { sqlite3 "$1/prefs.sqlite3" "SELECT value FROM prefs WHERE key = '$2'"; }

# Taken.
log=$work/taken.jsonl
run "$work/taken" "$log" 400 --set autoplay-lesson=1 --set autoplay-lift-spread=0.09
steps=$(jq -r -s -c '[.[] | select(.event == "lesson_step") | [.step, .name, .passed]]' "$log")
[ "$steps" = '[[1,"straight_drive",true],[2,"perfect",true],[3,"off_and_leg",true],[4,"shot_types",true],[5,"running",true]]' ] ||
  fail "the steps went $steps" "$log"
[ "$(jq -s '[.[] | select(.event == "lesson_offered" and .offer == 1)] | length' "$log")" -eq 1 ] || fail "no first offer" "$log"
[ "$(jq -s '[.[] | select(.event == "lesson_done")] | length' "$log")" -eq 1 ] || fail "no lesson_done" "$log"
[ "$(stored "$work/taken" lesson_done)" = 1 ] || fail "lesson_done not stored" "$log"
# The lesson_done key is written in one save of its own.
[ "$(sed -n '/"name":"running","passed":true,"step":5/,/"event":"lesson_done"/p' "$log" | grep -c '"event":"prefs_save","keys":1,')" -eq 1 ] ||
  fail "lesson_done not one save" "$log"
run "$work/taken" "$work/taken2.jsonl" 8
if grep -qF '"event":"lesson_offered"' "$work/taken2.jsonl"; then fail "offered after the lesson" "$work/taken2.jsonl"; fi

# Put off twice, then never offered.
for n in 1 2; do
  run "$work/later" "$work/later$n.jsonl" 8
  grep -qF "\"event\":\"lesson_offered\",\"offer\":$n" "$work/later$n.jsonl" || fail "offer $n not made" "$work/later$n.jsonl"
  grep -qF "\"answer\":\"later\",\"event\":\"lesson_offer\",\"later\":$n" "$work/later$n.jsonl" || fail "LATER $n not taken" "$work/later$n.jsonl"
  [ "$(stored "$work/later" lesson_later)" = "$n" ] || fail "LATER $n not stored" "$work/later$n.jsonl"
done
run "$work/later" "$work/later3.jsonl" 8
if grep -qF '"event":"lesson_offered"' "$work/later3.jsonl"; then fail "offered a third time" "$work/later3.jsonl"; fi

# Failed: the answer at half speed.
log=$work/answer.jsonl
run "$work/answer" "$log" 60 --set autoplay-lesson=1 --set autoplay-lift-error=-0.4
grep -qF '"event":"lesson_answer","name":"straight_drive","step":1' "$log" || fail "no answer after five misses" "$log"
grep -qF '"event":"lesson_step","name":"straight_drive","passed":false,"step":1' "$log" || fail "the failed step did not end" "$log"
# Hand to bounce, ball by ball: the answer's ball (the first released after lesson_answer) against
# the mean of the others at full speed (the paces differ from ball to ball).
flights=$(jq -s -c '[foreach .[] as $e ({a: false, r: 0, out: null};
    .out = null
    | if $e.event == "lesson_answer" then .a = true
      elif $e.event == "delivery_released" then .r = $e.t
      elif $e.event == "delivery_pitched" then .out = [($e.t - .r), .a] | .a = false
      else . end;
    .out // empty)]' "$log")
jq -e '(map(select(.[1])) | .[0][0]) as $slow | (map(select(.[1] | not) | .[0]) | add / length) as $full
       | $slow >= 1.6 * $full' <<<"$flights" >/dev/null || fail "the answer's ball was not slowed: $flights" "$log"
echo "lesson taken, put off and answered"
