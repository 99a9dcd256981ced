#!/usr/bin/env bash
# `--match KKR MI` logs the challenge it made and enters the match with both kits loaded.
#   match_entry.sh RUNCHASE WORKDIR FLOW
set -eu
bin=$1 work=$2 flow=$3
rm -rf "$work" && mkdir -p "$work"
"$bin" --headless --seed 5 --data-dir "$work" --legacy-root "$work/none/" --match KKR MI \
  --script "$flow" --log "$work/log.jsonl"
log=$work/log.jsonl
need() {
  grep -q "$1" "$log" || { echo "missing in the log: $1" >&2; cat "$log" >&2; exit 1; }
}
need '"event":"challenge_made"'
need '"ballToFace":'
need '"runsToMake":'
need '"battingTeamId":0'
need '"bowlingTeamId":1'
need '"event":"match_kits"'
need '"material":"ShaderAndMaterials/TeamMaterials/KKR"'
need '"material":"ShaderAndMaterials/TeamMaterials/MI"'
need '"scene":"Game"'
# The challenge is made before the match scene loads.
made=$(grep -n '"event":"challenge_made"' "$log" | head -1 | cut -d: -f1)
game=$(grep -n '"scene":"Game"' "$log" | head -1 | cut -d: -f1)
[ "$made" -lt "$game" ] || { echo "challenge made after the match loaded" >&2; exit 1; }
