#!/usr/bin/env bash
# A disk that fills during play: the data folder sits on a small tmpfs (mounted here, so it
# needs root; skipped with a message elsewhere). The bot plays tournaments, the disk is filled
# while it does, then freed. Nothing stored before may be lost, nothing moved aside, every
# tournament must agree, and what was played while the disk was full reaches the store once it
# has room. A screenshot that cannot be written on the full disk exits 1 and leaves no file.
#   full_disk.sh RUNCHASE TOURNAMENT_CHECK WORKDIR
set -u
bin=$1 check=$2 work=$3
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
skip() { echo "full_disk: skipped: $1"; exit 0; }
[ "$(id -u)" -eq 0 ] || skip "mounting a tmpfs needs root"
command -v sqlite3 >/dev/null || skip "no sqlite3 tool"
mnt=$work/mnt data=$work/mnt/data
umount "$mnt" 2>/dev/null
rm -rf "$work" && mkdir -p "$mnt"
mount -t tmpfs -o size=8m tmpfs "$mnt" 2>/dev/null || skip "cannot mount a tmpfs here"
trap 'umount "$mnt" 2>/dev/null' EXIT
fail() { echo "full_disk: $1" >&2; cp -r "$data" "$work/data-at-failure" 2>/dev/null; exit 1; }
play() {  # play SECONDS [ARGS...]: the bot in tournaments for SECONDS of game time
  local seconds=$1
  shift
  # exec: started with &, $! is then the game itself, which a kill must reach.
  exec "$bin" --headless --data-dir "$data" --legacy-root "$work/none/" --autoplay --set autoplay-menu=tournament \
    --set ads-fill=missing --max-game-seconds "$seconds" "$@" 2>>"$work/stderr"
}
keys() { sqlite3 "$data/prefs.sqlite3" 'SELECT key FROM prefs ORDER BY key;'; }
fill() { dd if=/dev/zero of="$mnt/fill" bs=4k oflag=append conv=notrunc 2>/dev/null; sync; }

(play 1000) || fail "the first run failed"
# (Finished tournaments start again, as the player's reset does, so the bot keeps playing.)
"$check" "$data" --reset-finished >/dev/null || fail "a tournament does not agree after the first run"
keys >"$work/before"
[ "$(wc -l <"$work/before")" -gt 60 ] || fail "the first run stored only $(wc -l <"$work/before") keys"

# The disk fills while the bot plays, and is freed once a save has met it; the run is stopped
# once a save has gone through again.
await() {  # await TEXT: up to 20 s for the log to say TEXT
  for ((i = 0; i < 200; i++)); do
    grep -q "$1" "$work/stderr" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the run on the full disk ended early"
    sleep 0.1
  done
  fail "the log never said: $1"
}
play 86400 --log "$work/full.jsonl" &  # (a subshell of its own already)
pid=$!
sleep 0.2
fill
await "stay in memory and every save tries again"
rm -f "$mnt/fill"
await "can be written again"
kill -KILL "$pid"
wait "$pid" 2>/dev/null

# A run that ends while the disk is full keeps nothing of its own, and loses nothing from before.
fill
(play 2000) || fail "the run ending on a full disk failed"
fill  # (the run's journal, deleted as it closed, gave room back)
rc=0
"$bin" --headless --data-dir "$work/shots" --screenshot 0.5 "$mnt/shot.png" --max-game-seconds 1 \
  2>>"$work/stderr" || rc=$?
[ "$rc" -eq 1 ] || fail "a screenshot on the full disk exited $rc"
[ ! -e "$mnt/shot.png" ] || fail "a screenshot on the full disk left a file"
rm -f "$mnt/fill"

(play 1000) || fail "the start after the full disk failed"
! ls "$data" | grep -q damaged || fail "a store was moved aside as damaged"
! grep -qE "damaged|keeps failing" "$work/stderr" || fail "the full disk was taken as damage"
[ "$(sqlite3 "$data/prefs.sqlite3" 'PRAGMA integrity_check;')" = ok ] || fail "integrity_check fails"
missing=$(comm -23 "$work/before" <(keys) | wc -l)
[ "$missing" -eq 0 ] || fail "$missing keys stored before the disk filled are gone"
out=$("$check" "$data" 2>&1) || fail "$out"
echo "full_disk: $(wc -l <"$work/before") keys before, $(keys | wc -l) after, none lost; $out"
