#!/usr/bin/env bash
# The same seed and the same flow must give the same event log, event for event.
#   same_log.sh RUNCHASE WORKDIR FLOW [ARGS...]
set -eu
bin=$1 work=$2 flow=$3
shift 3
for run in a b; do
  rm -rf "$work/$run"
  mkdir -p "$work/$run"
  "$bin" --headless --seed 1234 --data-dir "$work/$run" --legacy-root "$work/none/" \
    --script "$flow" --log "$work/$run.log" "$@"
done
# The data folders differ by name only; compare the logs with it taken out.
sed "s#$work/a#DIR#g" "$work/a.log" > "$work/a.norm"
sed "s#$work/b#DIR#g" "$work/b.log" > "$work/b.norm"
lines=$(wc -l < "$work/a.norm")
[ "$lines" -gt 2 ] || { echo "log too short: $lines lines" >&2; exit 1; }
diff -u "$work/a.norm" "$work/b.norm"
