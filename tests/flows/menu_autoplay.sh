#!/usr/bin/env bash
# Lets the bot play through the menus from a fresh data folder, then checks the log and the store.
#   menu_autoplay.sh RUNCHASE MENUCHECK WORKDIR quick|tournament|rewards|retry|howto SEED GAME_SECONDS
# "howto": the bot reads HOW TO once, every page in order, before its first challenge, then plays on.
# "rewards": with videos to watch, the bot earns power-ups in the menus, and every grant raises the
# stored count by its amount; "retry": it retries a lost tournament match after a video.
set -eu
bin=$1 check=$2 work=$3 mode=$4 seed=$5 seconds=$6
here=$(dirname "$(realpath "$0")")
rm -rf "$work" && mkdir -p "$work"
fill=missing
case $mode in rewards|retry) fill=ready ;; esac
args=(--headless --seed "$seed" --data-dir "$work/data" --legacy-root "$work/none/" --autoplay
      --set ads-fill=$fill --set ads-video-seconds=3 --max-game-seconds "$seconds" --log "$work/log.jsonl")
if [ "$mode" = rewards ]; then
  "$bin" "${args[@]}" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  "$here/rewards/check_grants.sh" "$work/log.jsonl" 2
  "$check" quick "$work/data" "$work/log.jsonl" 4
elif [ "$mode" = retry ]; then
  args+=(--set autoplay-menu=tournament --set autoplay-retry=1)
  "$bin" "${args[@]}" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  grep -q '"event":"retry_started"' "$work/log.jsonl" || { echo "no retry was started" >&2; exit 1; }
  "$here/rewards/check_grants.sh" "$work/log.jsonl" 0
  "$check" career "$work/data" "$work/log.jsonl"
elif [ "$mode" = howto ]; then
  args+=(--set autoplay-howto=1)
  "$bin" "${args[@]}" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  pages=$(grep -E '"event":"(howto_page|challenge_made)"' "$work/log.jsonl" |
    sed -E 's/.*"event":"challenge_made".*/made/; s/.*"of":([0-9]+),"page":([0-9]+).*/\2of\1/' | tr '\n' ' ')
  case "$pages" in
    "1of6 2of6 3of6 4of6 5of6 6of6 made "*) ;;
    *) echo "HOW TO pages and challenges in the log: $pages" >&2; exit 1 ;;
  esac
  if [ "$(grep -c '"event":"howto_page"' "$work/log.jsonl")" -ne 6 ]; then
    echo "HOW TO was read more than once in the run" >&2; exit 1
  fi
  "$check" quick "$work/data" "$work/log.jsonl" 4
elif [ "$mode" = tournament ]; then
  args+=(--set autoplay-menu=tournament --set autoplay-tournaments=1)
  "$bin" "${args[@]}" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  "$check" tournament "$work/data" "$work/log.jsonl"
else
  "$bin" "${args[@]}" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  "$check" quick "$work/data" "$work/log.jsonl" 4
fi
