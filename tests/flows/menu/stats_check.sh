#!/usr/bin/env bash
# Three chases played by the bot, the STATS screen opened after each: the third one's texts are
# what the three chases' own events add up to, and the store's figures are what all of them do.
#   stats_check.sh RUNCHASE MENUCHECK WORKDIR SEED
set -eu
bin=$(realpath "$1") check=$(realpath "$2") work=$3 seed=$4
here=$(dirname "$(realpath "$0")")
rm -rf "$work" && mkdir -p "$work"
cd "$work"
"$bin" --headless --seed "$seed" --data-dir "$PWD/data" --legacy-root "$PWD/none/" --autoplay \
  --set autoplay-stats=1 --set ads-fill=missing --script "$here/stats_three_chases.flow" --log "$PWD/log.jsonl"
"$check" stats "$PWD/log.jsonl" 3
"$check" career "$PWD/data" "$PWD/log.jsonl"
