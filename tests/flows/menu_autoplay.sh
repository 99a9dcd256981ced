#!/usr/bin/env bash
# Lets the bot play through the menus from a fresh data folder, then checks the log and the store.
#   menu_autoplay.sh RUNCHASE MENUCHECK WORKDIR quick|tournament SEED GAME_SECONDS
set -eu
bin=$1 check=$2 work=$3 mode=$4 seed=$5 seconds=$6
rm -rf "$work" && mkdir -p "$work"
args=(--headless --seed "$seed" --data-dir "$work/data" --legacy-root "$work/none/" --autoplay
      --set ads-fill=missing --max-game-seconds "$seconds" --log "$work/log.jsonl")
if [ "$mode" = tournament ]; then
  args+=(--set autoplay-menu=tournament --set autoplay-tournaments=1)
  "$bin" "${args[@]}" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  "$check" tournament "$work/data" "$work/log.jsonl"
else
  "$bin" "${args[@]}" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  "$check" quick "$work/data" "$work/log.jsonl" 4
fi
