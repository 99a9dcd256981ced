#!/usr/bin/env bash
# Runs the game headless and checks its exit code.
#   run_flow.sh EXPECTED_EXIT DATA_DIR fresh|keep RUNCHASE [ARGS...]
# "fresh" empties DATA_DIR first; "keep" carries on with what an earlier run left there.
set -u
expected=$1 data=$2 mode=$3 bin=$4
shift 4
[ "$mode" = fresh ] && rm -rf "$data"
mkdir -p "$data"
"$bin" --headless --data-dir "$data" --legacy-root "$data/legacy/" "$@"
rc=$?
if [ "$rc" -ne "$expected" ]; then
  echo "exit $rc, expected $expected" >&2
  exit 1
fi
exit 0
