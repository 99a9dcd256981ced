#!/usr/bin/env bash
# Stored values the game cannot use: each start finds one in an otherwise sound store and must
# go on safely with exactly one log line naming the key.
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

# KEY|TYPE|SQL VALUE
cases=(
  "plTournamentWon8|int|7"
  "TournamentStarted|int|77"
  "lastSelectedTeam|string|'KKR'"
  "lastSelectedTeam|string|readfile('$work/big.txt')"
  "sound_state|string|'abc'"
  "sfx_state|int|5"
)
n=0
for c in "${cases[@]}"; do
  n=$((n + 1))
  IFS='|' read -r key type value <<<"$c"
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
  [ "$lines" -eq 1 ] || { cat "$data/stderr" >&2; fail "case $n ($key = ${value:0:20}): $lines lines name it, not 1"; }
  [ "$(stat -c %s "$data/stderr")" -lt 100000 ] || fail "case $n ($key): the log holds the value"
done
echo "$n bad values, each named once"
