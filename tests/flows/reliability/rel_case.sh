#!/usr/bin/env bash
# Runs COMMAND ARGS... with every argument that is the word EMPTY passed as an empty one.
#   rel_case.sh COMMAND ARGS...
args=()
for a in "$@"; do
  if [ "$a" = EMPTY ]; then args+=(""); else args+=("$a"); fi
done
exec "${args[@]}"
