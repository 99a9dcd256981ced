#!/usr/bin/env bash
# tools/include-graph.sh on small trees of two files: one include each, from the first folder to
# the second. Includes that run up or sideways, and a folder with no rank, fail; includes that run
# down pass.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/tools/include-graph.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# FROM (a folder), INCLUDE (as written), TARGET (the file it names), and the wanted exit: 0 or 1.
cases='
engine/resources  input/Input.h           engine/input/Input.h           1
engine/ui         game/TeamData.h         game/TeamData.h                1
engine/core       ui/Widgets.h            engine/ui/Widgets.h            1
engine/audio      render/Renderer.h       engine/render/Renderer.h       1
game              art/Palette.h           art/Palette.h                  1
animation         audio/SoundHelper.h     audio/SoundHelper.h            1
ads               powerups/PowerUpData.h  powerups/PowerUpData.h         1
match             hud/HUDManager.h        hud/HUDManager.h               1
fielding          hud/HUDManager.h        hud/HUDManager.h               1
shell             menu/MenuController.h   menu/MenuController.h          1
scenes            app/Main.h              app/Main.h                     1
replay            core/Log.h              engine/core/Log.h              1
match             replay/Replay.h         replay/Replay.h                1
engine/platform   core/Log.h              engine/core/Log.h              0
engine/prefs      automation/EventLog.h   engine/automation/EventLog.h   0
animation         audio/Audio.h           engine/audio/Audio.h           0
powerups          ads/AdHelper.h          ads/AdHelper.h                 0
hud               fielding/Fielder.h      fielding/Fielder.h             0
menu              shell/RootGame.h        shell/RootGame.h               0
app               scenes/GameScenes.h     scenes/GameScenes.h            0
'
failed=0
n=0
while read -r from include target want; do
  [ -n "$from" ] || continue
  n=$((n + 1))
  tree="$work/$n"
  mkdir -p "$tree/$from" "$tree/$(dirname "$target")"
  printf '#pragma once\n' > "$tree/$target"
  printf '#pragma once\n#include "%s"\n' "$include" > "$tree/$from/Source.h"
  out=$(bash "$script" "$tree" 2>&1)
  got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: $from including \"$include\" ($target): exit $got, wanted $want"
    printf '%s\n' "$out" | sed 's/^/    /'
    failed=1
  fi
done <<< "$cases"
[ "$failed" = 0 ] && echo "all $n trees judged as wanted"
exit $failed
