#!/usr/bin/env bash
# A small disk (a phone with its storage nearly full): the data folder sits on a 2 MB tmpfs
# (mounted here, so it needs root; skipped with a message elsewhere). The bot plays tournaments
# for two runs of eight hours of game time, one after the other: every save of both is stored,
# the journal stays under 1 MB while they play and at rest, and the tournaments agree.
#   small_disk.sh RUNCHASE TOURNAMENT_CHECK WORKDIR
set -u
bin=$1 check=$2 work=$3
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
skip() { echo "small_disk: skipped: $1"; exit 0; }
[ "$(id -u)" -eq 0 ] || skip "mounting a tmpfs needs root"
command -v sqlite3 >/dev/null || skip "no sqlite3 tool"
mnt=$work/mnt data=$work/mnt/data
umount "$mnt" 2>/dev/null
rm -rf "$work" && mkdir -p "$mnt"
mount -t tmpfs -o size=2m tmpfs "$mnt" 2>/dev/null || skip "cannot mount a tmpfs here"
trap 'umount "$mnt" 2>/dev/null' EXIT
fail() { echo "small_disk: $1" >&2; cp -r "$data" "$work/data-at-failure" 2>/dev/null; exit 1; }
journal() { stat -c %s "$data/prefs.sqlite3-wal" 2>/dev/null || echo 0; }
limit=1048576

summary=
for run in 1 2; do
  log=$work/run$run.jsonl
  "$bin" --headless --data-dir "$data" --legacy-root "$work/none/" --autoplay --set autoplay-menu=tournament \
    --set ads-fill=missing --max-game-seconds 30000 --log "$log" 2>>"$work/stderr" &
  pid=$!
  most=0
  while kill -0 "$pid" 2>/dev/null; do
    size=$(journal)
    [ "$size" -gt "$most" ] && most=$size
    sleep 0.05
  done
  wait "$pid" || fail "run $run exited $?"
  saves=$(grep -c '"event":"prefs_save"' "$log")
  stored=$(grep -c '"event":"prefs_save".*"stored":true' "$log")
  [ "$saves" -gt 250 ] || fail "run $run saved only $saves times"
  [ "$stored" -eq "$saves" ] || fail "run $run stored $stored of $saves saves"
  [ "$most" -lt "$limit" ] || fail "the journal grew to $most bytes during run $run"
  rest=$(journal)
  [ "$rest" -lt "$limit" ] || fail "the journal holds $rest bytes at rest after run $run"
  summary+=" run $run: $stored of $saves saves stored, journal at most $most bytes, $rest at rest;"
done
! grep -q "stay in memory" "$work/stderr" || fail "a save was kept in memory: $(grep -m1 'stay in memory' "$work/stderr")"
[ "$(sqlite3 "$data/prefs.sqlite3" 'PRAGMA integrity_check;')" = ok ] || fail "integrity_check fails"
out=$("$check" "$data" 2>&1) || fail "$out"
echo "small_disk:$summary $out"
