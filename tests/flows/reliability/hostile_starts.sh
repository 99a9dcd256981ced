#!/usr/bin/env bash
# Starts of the game on hostile files: an old-version file with bytes that are not UTF-8 and an
# entry that would reset the import's own flag, under an identifier that is not UTF-8 either;
# then the same data folder with its store damaged on disk; then a FIFO at a store's place.
# Nothing may crash or hang, the event log stays one JSON object a line, the import runs once,
# and the store comes back sound.
#   hostile_starts.sh RUNCHASE WORKDIR
set -eu
bin=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
id=$'org.run\xffchase'
legacy=$work/legacy/$id/shared_prefs
mkdir -p "$legacy"
printf '%s\n' "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>" '<map>' \
  '    <int name="PW_Count_1" value="3" />' \
  $'    <string name="name\xfe" value="caf\xe9 \xc0\xaf" />' \
  '    <int name="OldPrefChecked" value="0" />' \
  '</map>' >"$legacy/Cocos2dxPrefsFile.xml"

fail() { echo "$1" >&2; exit 1; }
run() {  # run LOG ARGS...: a start of 6 s of game time that must end normally
  local log=$1 rc=0
  shift
  "$bin" --headless --data-dir "$work/data" --legacy-root "$work/legacy" --app-id "$id" --log "$log" \
    --max-game-seconds 6 "$@" 2>>"$work/stderr" || rc=$?
  [ "$rc" -eq 0 ] || { cat "$work/stderr" >&2; fail "exit $rc"; }
  # Every line a whole JSON object, and the bad bytes written as U+FFFD.
  local lines whole
  lines=$(wc -l <"$log")
  whole=$(grep -c '^{.*}$' "$log" || true)
  [ "$lines" -gt 0 ] && [ "$lines" -eq "$whole" ] || fail "$log: $whole whole lines of $lines"
  ! LC_ALL=C grep -aq $'[\x80-\xff]' <(LC_ALL=C sed $'s/\xef\xbf\xbd//g' "$log") || fail "$log: bytes that are not UTF-8"
}

run "$work/first.jsonl"
grep -q '"key":"OldPrefChecked".*"written":false' "$work/first.jsonl" || fail "the flag was taken from the file"
grep -q $'"key":"name\xef\xbf\xbd"' "$work/first.jsonl" || fail "the bad key is not in the log, repaired"
grep -q '"outcome":"applied"' "$work/first.jsonl" || fail "the import did not finish"

run "$work/second.jsonl"
grep -q '"outcome":"already_applied"' "$work/second.jsonl" || fail "the import ran again on the second start"
! grep -q '"event":"legacy_entry"' "$work/second.jsonl" || fail "the second start imported entries"

# Damage the store's second page (the prefs table) on disk, as a bad sector would.
store=$work/data/prefs.sqlite3
[ ! -e "$store-wal" ] || [ ! -s "$store-wal" ] || fail "the store was not closed cleanly"
head -c 4096 /dev/zero | tr '\0' 'Z' | dd of="$store" bs=4096 seek=1 conv=notrunc status=none
run "$work/third.jsonl"
grep -q "is damaged" "$work/stderr" || fail "the damaged store was not reported"
ls "$work/data" | grep -q '^prefs.sqlite3.damaged-' || fail "the damaged store was not moved aside"
grep -q '"event":"prefs_save".*"stored":true' "$work/third.jsonl" || fail "no save went through after the damage"
if command -v sqlite3 >/dev/null; then
  [ "$(sqlite3 "$store" 'PRAGMA integrity_check;')" = ok ] || fail "the fresh store fails its check"
fi

# A FIFO where the store should be: the game starts and plays on values in memory, saying so in
# one line, and never waits on it (a start that hangs is stopped and fails).
fifo=$work/fifo
mkdir -p "$fifo" && mkfifo "$fifo/prefs.sqlite3"
rc=0
timeout 30 "$bin" --headless --data-dir "$fifo" --legacy-root "$work/none/" --max-game-seconds 6 \
  2>"$work/fifo.err" || rc=$?
[ "$rc" -eq 0 ] || fail "a start on a FIFO exited $rc: $(head -c 300 "$work/fifo.err")"
[ "$(grep -c "prefs.sqlite3 is a FIFO" "$work/fifo.err")" -eq 1 ] || fail "a FIFO store was not said once: $(head -c 300 "$work/fifo.err")"
[ -p "$fifo/prefs.sqlite3" ] || fail "the FIFO was replaced"
exit 0
