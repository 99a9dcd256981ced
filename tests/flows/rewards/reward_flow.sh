#!/usr/bin/env bash
# Plays one flow of the menu's reward screens on a fresh data folder with 3-second house videos,
# then checks the grants in its event log (check_grants.sh). Screenshots land in WORKDIR.
#   reward_flow.sh RUNCHASE WORKDIR FLOW MIN_GRANTS [ARGS...]
set -eu
bin=$(realpath "$1") flow=$(realpath "$3") work=$2 min=$4
shift 4
here=$(dirname "$(realpath "$0")")
rm -rf "$work" && mkdir -p "$work"
cd "$work"
rc=0
"$bin" --headless --data-dir "$work/data" --legacy-root "$work/none/" --seed 5 --set ads-video-seconds=3 \
  --script "$flow" --log "$work/log.jsonl" "$@" >"$work/stdout" 2>"$work/stderr" || rc=$?
if [ "$rc" -ne 0 ]; then
  echo "exit $rc" >&2
  grep -v "no sprite" "$work/stderr" >&2 || true
  exit 1
fi
"$here/check_grants.sh" "$work/log.jsonl" "$min"
