#!/usr/bin/env bash
# Runs one menu flow from a fresh data folder, in its own work folder (where its screenshots land).
#   menu_flow.sh RUNCHASE WORKDIR FLOW [ARGS...]
set -eu
bin=$(realpath "$1") flow=$(realpath "$3") work=$2
shift 3
rm -rf "$work" && mkdir -p "$work"
cd "$work"
"$bin" --headless --data-dir "$PWD/data" --legacy-root "$PWD/none/" --script "$flow" --log "$PWD/log.jsonl" "$@"
