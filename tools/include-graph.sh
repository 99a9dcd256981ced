#!/usr/bin/env bash
# The include graph between the game's folders: the top-level folders, with the engine split into
# its own folders (engine/core, engine/ui, ...). Prints every edge with its number of include
# lines and fails when the folders include each other in a cycle, or when engine/core includes
# another engine folder. Tests, benchmarks and tools sit above everything and are left out.
set -euo pipefail
cd "$(dirname "$0")/.."

folders="engine game powerups animation audio fielding hud ads match menu shell scenes app art"
sources=$(find $folders -name '*.h' -o -name '*.cpp' 2>/dev/null | sort)

# Each quoted include resolves as the compiler finds it: under engine/ first, then from the root.
edges=$(
  grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/[^"]+"' $sources | awk -v files="$sources" '
    function node(path,   parts) {
      split(path, parts, "/")
      return parts[1] == "engine" ? parts[1] "/" parts[2] : parts[1]
    }
    BEGIN { n = split(files, list, "\n"); for (i = 1; i <= n; i++) known[list[i]] = 1 }
    {
      file = substr($0, 1, index($0, ":") - 1)
      inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
      if (("engine/" inc) in known) target = "engine/" inc
      else if (inc in known) target = inc
      else next
      from = node(file); to = node(target)
      if (from != to) count[from " " to]++
    }
    END { for (e in count) print e, count[e] }' | sort
)

printf 'from to include-lines\n%s\n' "$edges" | column -t
status=0
core_up=$(printf '%s\n' "$edges" | awk '$1 == "engine/core" && $2 ~ /^engine\//')
if [ -n "$core_up" ]; then
  echo "engine/core must include no other engine folder:"
  printf '  %s\n' "$core_up"
  status=1
fi
if loop=$(printf '%s\n' "$edges" | awk '{print $1, $2}' | tsort 2>&1 >/dev/null) && [ -z "$loop" ]; then
  echo "no cycle"
else
  echo "the folders include each other in a cycle:"
  printf '%s\n' "$loop" | sed -n 's/^tsort: //p' | grep -v 'input contains a loop' | sed 's/^/  /'
  status=1
fi
exit $status
