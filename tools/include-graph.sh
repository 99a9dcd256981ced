#!/usr/bin/env bash
# The include graph between the game's folders: the top-level folders, with the engine split into
# its own folders (engine/core, engine/ui, ...). Prints every edge with its number of include
# lines and fails on any include that runs up or sideways: every folder has a rank (below), and a
# folder includes only folders of a lower rank. Two folders of the same rank know nothing of each
# other, so this also rules out a cycle. A folder with sources and no rank fails too, so a new
# folder gets its place here before it is used. Tests, benchmarks and tools sit above everything
# and are left out.
#   tools/include-graph.sh [ROOT]     (the tree to check; the one this script is in by default)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The ranks, bottom up: the layers of the README (engine -> model -> match -> shell and menus ->
# assembly), with the order inside each layer that the code's real use needs and no more.
#  engine: core at the bottom; resources and input each stand on core alone; ui draws pictures
#          and takes touches; audio plays the clips that resources loads; render draws the ui's
#          tree and automation scripts it (taps by name, the event log); prefs reports its saves
#          to the event log; platform (the application, the backends, the loop) puts it together.
#  model:  game (teams, challenges, tournament), art (our drawing code, which reads pictures
#          through engine/resources), animation (flip-books, tweens, pop-up transitions) and
#          audio (sounds, commentary) stand on the engine alone; ads reads the challenge;
#          powerups (the inventory and its reward screens) uses all of them.
#  match:  match, then fielding (which the match's signals tell), then hud (which shows both).
#  menus:  shell (the root state, the splash), then menu (which the root state tells by signals).
#  assembly: scenes builds everything, app runs it.
ranks='
engine/core        0
engine/resources   1
engine/input       1
engine/ui          2
engine/audio       2
engine/render      3
engine/automation  3
engine/prefs       4
engine/platform    5
game               10
art                10
animation          10
audio              10
ads                11
powerups           12
match              20
fielding           21
hud                22
shell              30
menu               31
scenes             40
app                41
'
# Top-level folders that are not the game's code.
outside='^(tests|bench|tools|web|docs|resources|build[^/]*|\.[^/]*)/'

sources=$(find . \( -path './.*' -o -path './build*' \) -prune -o \( -name '*.h' -o -name '*.cpp' \) -print 2>/dev/null |
  sed 's#^\./##' | grep -Ev "$outside" | grep / | sort || true)

# Each quoted include resolves as the compiler finds it: under engine/ first, then from the root.
edges=$(
  { grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/[^"]+"' $sources /dev/null || true; } | awk -v files="$sources" '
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

unranked=$(printf '%s\n' "$sources" | awk -v ranks="$ranks" '
  BEGIN { n = split(ranks, l, "\n"); for (i = 1; i <= n; i++) if (split(l[i], f, " ") == 2) rank[f[1]] = f[2] }
  NF {
    split($0, parts, "/")
    folder = parts[1] == "engine" ? parts[1] "/" parts[2] : parts[1]
    if (!(folder in rank) && !(folder in told)) { told[folder] = 1; print folder }
  }')
if [ -n "$unranked" ]; then
  echo "folders with no rank (give each its place in tools/include-graph.sh):"
  printf '  %s\n' $unranked
  status=1
fi

up=$(printf '%s\n' "$edges" | awk -v ranks="$ranks" '
  BEGIN { n = split(ranks, l, "\n"); for (i = 1; i <= n; i++) if (split(l[i], f, " ") == 2) rank[f[1]] = f[2] }
  NF == 3 && ($1 in rank) && ($2 in rank) && rank[$2] + 0 >= rank[$1] + 0 {
    printf "%s (rank %d) includes %s (rank %d) in %d lines\n", $1, rank[$1], $2, rank[$2], $3
  }')
if [ -n "$up" ]; then
  echo "includes that run up or sideways:"
  printf '%s\n' "$up" | sed 's/^/  /'
  status=1
else
  echo "every include runs down"
fi
exit $status
