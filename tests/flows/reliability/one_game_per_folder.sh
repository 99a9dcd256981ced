#!/usr/bin/env bash
# One game per data folder. While the bot plays and earns power-ups, a second start on the same
# folder (headless, and the window build) exits 3 with one line naming the folder and touches
# nothing, while a start on another folder plays as usual. Nothing the first game earned is lost:
# every grant adds up in its log and the store holds its last counts. A game killed with SIGKILL
# leaves no lock behind.
#   one_game_per_folder.sh RUNCHASE WORKDIR
set -uo pipefail
bin=$1 work=$2
here=$(dirname "$(realpath "$0")")
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
command -v sqlite3 >/dev/null || { echo "one_game_per_folder: skipped: no sqlite3 tool"; exit 0; }
command -v jq >/dev/null || { echo "one_game_per_folder: skipped: no jq"; exit 0; }
rm -rf "$work" && mkdir -p "$work"
fail() { echo "one_game_per_folder: $1" >&2; exit 1; }
game() {  # (game FOLDER SECONDS LOG [ARGS...]): the bot earning power-ups in the menus
  local folder=$1 seconds=$2 log=$3
  shift 3
  # exec: started with &, $! is then the game itself, which a kill must reach.
  exec "$bin" --data-dir "$folder" --legacy-root "$work/none/" --seed 7 --autoplay --set ads-fill=ready \
    --set ads-video-seconds=3 --max-game-seconds "$seconds" --log "$log" "$@"
}
await_save() {  # await_save PID LOG: until the game PID has stored a save
  for ((i = 0; i < 300; i++)); do
    grep -q '"event":"prefs_save".*"stored":true' "$2" 2>/dev/null && return 0
    kill -0 "$1" 2>/dev/null || fail "the game ended before it stored anything"
    sleep 0.05
  done
  fail "the game stored nothing in 15 s"
}
data=$work/data

(game "$data" 40000 "$work/first.jsonl" --headless 2>"$work/first.err") &
first=$!
await_save "$first" "$work/first.jsonl"
# A second game on the folder, headless and in a window (which shows the message first; with no
# display to show it on, it only says it). Were it let in, its own seed would make it earn other
# grants than the first, and the last writer's counts would not be the first game's.
rc=0
(game "$data" 600 "$work/second.jsonl" --headless --seed 8 2>"$work/second.err") || rc=$?
rcw=0
env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --data-dir "$data" --max-game-seconds 5 2>"$work/window.err" || rcw=$?
alive=0
kill -0 "$first" 2>/dev/null && alive=1
# And a game on a folder of its own, at the same time.
rco=0
(game "$work/other" 300 "$work/other.jsonl" --headless 2>"$work/other.err") || rco=$?
wait "$first" || fail "the first game exited $?: $(tail -3 "$work/first.err")"

line="another Run Chase is using $data"
for run in second window; do
  code=$([ $run = second ] && echo $rc || echo $rcw)
  [ "$code" -eq 3 ] || fail "the $run start on a folder in use exited $code, not 3"
  [ "$(wc -l <"$work/$run.err")" -eq 1 ] && grep -qF "$line" "$work/$run.err" ||
    fail "the $run start said, not the one line '$line': $(head -c 300 "$work/$run.err")"
done
[ "$alive" -eq 1 ] || fail "the first game ended before the second start was refused; nothing was tried"
[ ! -s "$work/second.jsonl" ] || ! grep -q '"event"' "$work/second.jsonl" || fail "the second start ran: $(head -c 200 "$work/second.jsonl")"
[ "$rco" -eq 0 ] || fail "a game on another folder exited $rco: $(tail -3 "$work/other.err")"
! grep -qF "another Run Chase" "$work/other.err" "$work/first.err" || fail "a game on a folder of its own was refused"
grep -q '"event":"prefs_save".*"stored":true' "$work/other.jsonl" || fail "the game on another folder stored nothing"

# Nothing lost: the store holds the last count the first game logged for every power-up.
"$here/../rewards/check_grants.sh" "$work/first.jsonl" 1 2>"$work/grants" || fail "$(cat "$work/grants")"
jq -r 'if .event == "powerup_granted" then "\(.pwid) \(.count)" elif .event == "powerup_spent" then "\(.id) \(.count)"
       else empty end' "$work/first.jsonl" | awk '{last[$1] = $2} END {for (id in last) print id, last[id]}' \
  >"$work/last-counts" || fail "cannot read the counts from the first game's log"
[ -s "$work/last-counts" ] || fail "the first game's log gives no power-up counts"
while read -r id count; do
  stored=$(sqlite3 "$data/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'PW_Count_$id';")
  [ "$stored" = "$count" ] || fail "PW_Count_$id is ${stored:-missing} in the store; the game's last count was $count"
done <"$work/last-counts"

# A game killed on the folder leaves it free for the next.
(game "$data" 40000 "$work/killed.jsonl" --headless 2>"$work/killed.err") &
killed=$!
await_save "$killed" "$work/killed.jsonl"
kill -KILL "$killed"
wait "$killed" 2>/dev/null
rc=0
(game "$data" 30 "$work/after.jsonl" --headless 2>"$work/after.err") || rc=$?
[ "$rc" -eq 0 ] || fail "the start after a killed game exited $rc: $(head -c 300 "$work/after.err")"
echo "one_game_per_folder: the second start exited 3 in both builds; $(cat "$work/grants"), the last counts of $(wc -l <"$work/last-counts") power-ups stored"
