#!/usr/bin/env bash
# Values from outside that the game cannot use. Stored values: each start finds one in an
# otherwise sound store and must go on safely with exactly one log line naming the key, a number
# in it shown short. Slips on the command line and in flow scripts: each gets its exit code and
# one line saying what was wrong, with what it echoes quoted, cut short and without raw control
# bytes.
#   bad_values.sh RUNCHASE WORKDIR
set -eu
bin=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "$1" >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "skipped: no sqlite3 tool"; exit 0; }

# Into the tournament selection, which reads the last team picked, and into the tournament of
# the team it offers first (the last one picked).
printf '%s\n' 'wait scene Menu 10' 'wait 1' 'tap Menu/HomeScreen/BtnTournament' 'wait 1' \
  'expect shown Menu/TournamentSelect' 'tap Menu/TournamentSelect/BtnPlay' 'wait 1' \
  'expect shown Menu/TournamentDetail' >"$work/select.flow"
big=$(head -c 10000000 /dev/zero | tr '\0' 'x')
printf '%s' "$big" >"$work/big.txt"

# KEY|TYPE|SQL VALUE[|WHAT THE LINE SHOWS[|LINES]]
cases=(
  "plTournamentWon8|int|7"
  "TournamentStarted|int|77"
  "lastSelectedTeam|string|'KKR'"
  "lastSelectedTeam|string|readfile('$work/big.txt')"
  "sound_state|string|'abc'"
  "sfx_state|int|5"
  "INDAvgRR8|float|1e38|holds 1e+38, outside -1.5..1.5"
  # Past a float: the store reads the largest float and says so, then the table clamps that.
  "INDAvgRR8|float|1e308|holds 1e+308, outside the float range|2"
)
n=0
for c in "${cases[@]}"; do
  n=$((n + 1))
  IFS='|' read -r key type value shows want <<<"$c"
  want=${want:-1}
  data=$work/$n
  # A first start makes the store; then the one bad value goes in.
  "$bin" --headless --data-dir "$data" --legacy-root "$data/legacy/" --max-game-seconds 1 2>/dev/null ||
    fail "case $n: the first start failed"
  sqlite3 "$data/prefs.sqlite3" "INSERT OR REPLACE INTO prefs(key, type, value) VALUES('$key', '$type', $value);"
  rc=0
  "$bin" --headless --data-dir "$data" --legacy-root "$data/legacy/" --script "$work/select.flow" \
    2>"$data/stderr" || rc=$?
  [ "$rc" -eq 0 ] || { cat "$data/stderr" >&2; fail "case $n ($key): exit $rc"; }
  lines=$(grep -c "'\?$key'\?[ ']" "$data/stderr" || true)
  [ "$lines" -eq "$want" ] || { cat "$data/stderr" >&2; fail "case $n ($key = ${value:0:20}): $lines lines name it, not $want"; }
  [ "$(stat -c %s "$data/stderr")" -lt 100000 ] || fail "case $n ($key): the log holds the value"
  [ -z "$shows" ] || grep -qF "$shows" "$data/stderr" || { cat "$data/stderr" >&2; fail "case $n ($key): no line shows '$shows'"; }
done
echo "$n bad values, each named once"

# slip EXIT TEXT ARGS...: the game with ARGS exits EXIT, and exactly one line of what it says
# holds TEXT; nothing it says is a raw control byte or a line of more than 600 characters.
printf 'wait 0.1\nwait \e[2J\a\n' >"$work/bytes_parse.flow"
printf 'wait 0.1\ntap Menu/\e]0;owned\a\n' >"$work/bytes_run.flow"
printf 'wait 0.1\nwait " 5"\n' >"$work/spaced.flow"
long=$(head -c 10000 /dev/zero | tr '\0' 'A')
slips=0
slip() {
  local code=$1 text=$2 rc=0
  shift 2
  slips=$((slips + 1))
  local err=$work/slip$slips.stderr
  "$bin" --headless --data-dir "$work/slips" --legacy-root "$work/slips/legacy/" "$@" >/dev/null 2>"$err" || rc=$?
  [ "$rc" -eq "$code" ] || { cat "$err" >&2; fail "slip $slips ($text): exit $rc, not $code"; }
  local told
  told=$(grep -cF -- "$text" "$err" || true)
  [ "$told" -eq 1 ] || { cat "$err" >&2; fail "slip $slips: $told lines say \"$text\", not 1"; }
  ! LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$err" || fail "slip $slips ($text): raw control bytes reach the terminal"
  [ "$(awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }' "$err")" -le 600 ] ||
    fail "slip $slips ($text): a line of more than 600 characters"
}
bad_code="That code is not right"
# (A time limit first, so that a slip the game takes ends the run soon, in a failure.)
slip 2 "--code '': $bad_code" --max-game-seconds 1 --code ""
slip 2 "--code 'X\x1B[2JY\x07': $bad_code" --max-game-seconds 1 --code $'X\e[2JY\a'
slip 2 "--code '${long:0:40}'...: $bad_code" --max-game-seconds 1 --code "$long"
slip 2 "--max-game-seconds takes a finite number of seconds from 0 to 86400, not ' 5'" --max-game-seconds " 5"
slip 2 "--max-game-seconds takes a finite number of seconds from 0 to 86400, not '5 '" --max-game-seconds "5 "
slip 2 "--seed takes an unsigned 64-bit integer, not '\x1B[31m'" --seed $'\e[31m'
slip 2 "unknown argument '--verbose\x07'" $'--verbose\a'
slip 2 "--set takes KEY=VALUE, not '${long:0:40}'..." --set "$long"
slip 2 "line 2: seconds '\x1B[2J\x07' must be a finite number" --script "$work/bytes_parse.flow"
slip 2 "line 2: seconds ' 5' must be a finite number" --script "$work/spaced.flow"
slip 1 "flow line 2 'tap Menu/\x1B]0;owned\x07': no object Menu/\x1B]0;owned\x07" --script "$work/bytes_run.flow"
slip 2 "cannot read flow script $work/no\x1B[8msuch.flow" --script "$work/no"$'\e[8m'"such.flow"
# Settings: one line naming the key and what it takes; the run goes on without it.
slip 0 "--set 'no-such-setting' is ignored: no such setting (" \
  --set no-such-setting=1 --max-game-seconds 1
for kv in autoplay-tournaments=abc autoplay-menu=golf autoplay-retry=maybe autoplay-share=2 \
  autoplay-difficulty=medium ads-retry-seconds=nan "ads-load-seconds= 1" "frame-rate=$long"; do
  key=${kv%%=*} value=${kv#*=}
  slip 0 "--set $key '${value:0:40}'$([ ${#value} -gt 40 ] && echo ...) is ignored: $key takes " \
    --set "$kv" --max-game-seconds 1
done
echo "$slips slips, each told once"
