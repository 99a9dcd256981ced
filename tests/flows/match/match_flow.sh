#!/usr/bin/env bash
# Plays one flow through a KKR v MI quick challenge and then checks its event log.
#   match_flow.sh RUNCHASE WORKDIR FLOW [ARGS...]
# With --nets as the first of ARGS the flow runs in the nets instead; with --home (dropped from
# ARGS) it starts on the home screen.
# The flow runs in WORKDIR and must finish (exit 0). If FLOW.check exists beside the flow (same name, .check for
# .flow) it is run as bash with the log at $log and these checks, whose patterns are fixed text
# matched against the log's JSON lines (keys come sorted):
#   need P              some line has P
#   count N P           exactly N lines have P
#   in_order P1 P2 ...  lines with P1, P2, ... come in this order
#   none_between A B C  after the first line with A, no line has C before the next line with B
set -eu
bin=$(realpath "$1") flow=$(realpath "$3") work=$2
shift 3
rm -rf "$work" && mkdir -p "$work"
work=$(realpath "$work")
# Screenshots a flow names without a folder land in the work folder.
cd "$work"
log=$work/log.jsonl
rc=0
entry=(--match KKR MI)
[ "${1:-}" = "--nets" ] && entry=()
if [ "${1:-}" = "--home" ]; then
  entry=()
  shift
fi
"$bin" --headless --data-dir "$work/data" --legacy-root "$work/none/" "${entry[@]}" \
  --script "$flow" --log "$log" "$@" >"$work/stdout" 2>"$work/stderr" || rc=$?
if [ "$rc" -ne 0 ]; then
  echo "exit $rc" >&2
  cat "$work/stderr" >&2
  exit 1
fi

fail() {
  echo "$1" >&2
  echo "log: $log" >&2
  exit 1
}
need() { grep -qF -- "$1" "$log" || fail "missing in the log: $1"; }
count() {
  local n
  n=$(grep -cF -- "$2" "$log" || true)
  [ "$n" -eq "$1" ] || fail "expected $1 line(s) with $2, found $n"
}
in_order() {
  local from=0 p line
  for p in "$@"; do
    line=$(tail -n +"$((from + 1))" "$log" | grep -nF -- "$p" | head -1 | cut -d: -f1)
    [ -n "$line" ] || fail "not in order: $p (after line $from)"
    from=$((from + line))
  done
}
none_between() {
  local start rest end
  start=$(grep -nF -- "$1" "$log" | head -1 | cut -d: -f1)
  [ -n "$start" ] || fail "missing in the log: $1"
  rest=$(tail -n +"$((start + 1))" "$log")
  end=$(printf '%s\n' "$rest" | grep -nF -- "$2" | head -1 | cut -d: -f1)
  [ -n "$end" ] || fail "missing after $1: $2"
  if printf '%s\n' "$rest" | head -n "$((end - 1))" | grep -qF -- "$3"; then
    fail "$3 came between $1 and $2"
  fi
}

check=${flow%.flow}.check
if [ -f "$check" ]; then
  # shellcheck source=/dev/null
  . "$check"
fi
exit 0
