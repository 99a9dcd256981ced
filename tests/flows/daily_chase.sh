#!/usr/bin/env bash
# Today's chase. Two players on one day (other seeds, other data folders) get the same code and
# face the same deliveries ball for ball; a player's first finished attempt of the day counts and
# a second one is practice; the next day counts again, a clock set back a day does not, and a date
# outside 2020-2100 gives no chase of the day and one line. Then the store's and the events'
# figures agree (menucheck career).
#   daily_chase.sh RUNCHASE MENUCHECK WORKDIR
set -eu
bin=$1 check=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
run() {  # NAME DATA SEED DATE
  "$bin" --headless --seed "$3" --data-dir "$work/$2" --legacy-root "$work/none/" --autoplay --set autoplay-daily=1 \
    --set today="$4" --set ads-fill=missing --max-game-seconds 600 --log "$work/$1.log" >/dev/null 2>"$work/$1.err" \
    || { echo "$1: exit $?" >&2; cat "$work/$1.err" >&2; exit 1; }
}
field() { jq -r -s "map(select(.event == \"$2\"))[0].$3 | if . == null then \"\" else tostring end" "$work/$1.log"; }
deliveries() {
  jq -c -s '[.[] | select(.event == "delivery_released" or .event == "challenge_finished")]
            | (map(.event) | index("challenge_finished")) as $last | .[:$last][] | del(.t, .event)' "$work/$1.log"
}
run a1 a 3 2027-01-04
run b1 b 11 2027-01-04
[ -n "$(field a1 daily_started code)" ] || { echo "no chase of the day was started" >&2; exit 1; }
[ "$(field a1 daily_started code)" = "$(field b1 daily_started code)" ] || { echo "two players got other codes on one day" >&2; exit 1; }
deliveries a1 >"$work/a1.balls"
deliveries b1 >"$work/b1.balls"
n=$(( $(wc -l <"$work/a1.balls") < $(wc -l <"$work/b1.balls") ? $(wc -l <"$work/a1.balls") : $(wc -l <"$work/b1.balls") ))
[ "$n" -ge 1 ] || { echo "no ball of the day's chase was bowled" >&2; exit 1; }
cmp -s <(head -n "$n" "$work/a1.balls") <(head -n "$n" "$work/b1.balls") || { echo "two players faced other deliveries" >&2; exit 1; }
expect() {  # LOG COUNTED
  [ "$(field "$1" daily_played counted)" = "$2" ] || { echo "$1: daily_played counted is '$(field "$1" daily_played counted)', not $2" >&2; exit 1; }
}
expect a1 true
run a2 a 5 2027-01-04 && expect a2 false
run a3 a 6 2027-01-05 && expect a3 true
[ "$(field a3 daily_started code)" != "$(field a1 daily_started code)" ] || { echo "the next day has the same code" >&2; exit 1; }
run a4 a 7 2027-01-03 && expect a4 false
run a5 a 8 1999-12-31
! grep -q '"daily_started"' "$work/a5.log" || { echo "a date outside 2020-2100 started a chase" >&2; exit 1; }
[ "$(grep -c "not a date from 2020 to 2100" "$work/a5.err")" = 1 ] || { echo "not one line for a bad date" >&2; exit 1; }
cat "$work"/a[1-5].log >"$work/all.log"
# Two days played, as the store says.
[ "$(sqlite3 "$work/a/prefs.sqlite3" "SELECT value FROM prefs WHERE key='daily_days_played'")" = 2 ] \
  || { echo "daily_days_played is not 2" >&2; exit 1; }
"$check" career "$work/a" "$work/all.log"
