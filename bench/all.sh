#!/usr/bin/env bash
# Re-measures every figure of the benchmark and performance tables (docs/performance.md) and prints both tables
# in that file's form, with the machine's cores and load before and after.
#   bench/all.sh [BUILD_DIR] [--against COMMIT [ROUNDS]]   (a Release build; default: build)
# Takes about six minutes (bench/startup.sh needs a C compiler): the window figures are paced runs
# of 60 s each, and the frame figures
# alternate five rounds of the game's frames with the bare SDL loop's.
# --against COMMIT then pairs this tree's headless speed with COMMIT's (bench/paired.sh: COMMIT
# built beside once, the two run in turn ROUNDS times, 5 by default) and prints that table too.
set -eu
build=${1:-build}
against="" rounds=5
if [ "${2:-}" = "--against" ]; then
  against=${3:?"bench/all.sh: --against needs a commit"}
  rounds=${4:-5}
fi
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
for b in runchase_shellbench runchase_matchbench runchase_windowbench; do
  [ -x "$build/bench/$b" ] || { echo "bench/all.sh: no $build/bench/$b (build first)" >&2; exit 2; }
done
out=$(mktemp -d "${TMPDIR:-/tmp}/runchase-all-XXXXXX")
trap 'rm -rf "$out"' EXIT
load() { cut -d' ' -f1-3 /proc/loadavg; }
cores=$(nproc)
load0=$(load)
"$build/bench/runchase_shellbench" >"$out/shell" 2>/dev/null
"$build/bench/runchase_matchbench" 600 >"$out/match" 2>/dev/null
"$build/bench/runchase_matchbench" 600 --log >"$out/match-log" 2>/dev/null
"$build/bench/runchase_windowbench" 60 600 5 >"$out/window" 2>/dev/null
"$(dirname "$0")/startup.sh" "$build" 7 >"$out/startup"
load1=$(load)

# field FILE PATTERN N: the N-th number on the first line matching PATTERN
field() { grep -m1 -- "$2" "$1" | grep -oE '[0-9]+(\.[0-9]+)?' | sed -n "$3p"; }
thousands() { printf "%.0f" "$1" | sed -E ':a;s/^([0-9]+)([0-9]{3})/\1 \2/;ta'; }

shellSpeed=$(field "$out/shell" 'headless, splash' 1)
shellMedian=$(field "$out/shell" 'SDL backend' 3)
shellP99=$(field "$out/shell" 'SDL backend' 5)
matchSpeed=$(field "$out/match" 'headless matches' 1)
stepMedian=$(field "$out/match" 'one fixed step' 1)
stepP99=$(field "$out/match" 'one fixed step' 3)
stepAlloc=$(grep -m1 'fixed steps (' "$out/match" | grep -oE '\(([0-9.]+) %\)' | tr -d '()% ')
frameAlloc=$(grep -m1 'frames (' "$out/match" | grep -oE '\(([0-9.]+) %\)' | tr -d '()% ')
rebuilds=$(field "$out/match" 'pass lists rebuilt' 1)
lateAlloc=$(field "$out/match" 'second half' 1)
stepAllocLog=$(grep -m1 'fixed steps (' "$out/match-log" | grep -oE '\(([0-9.]+) %\)' | tr -d '()% ')
frameAllocLog=$(grep -m1 'frames (' "$out/match-log" | grep -oE '\(([0-9.]+) %\)' | tr -d '()% ')
lateAllocLog=$(field "$out/match-log" 'second half' 1)
firstHeadless=$(field "$out/match" 'first match frames' 1)
nextHeadless=$(field "$out/match" 'first match frames' 2)
procMatch=$(field "$out/window" 'headless autoplayed challenges' 1)
procMatchRss=$(field "$out/window" 'headless autoplayed challenges' 2)
procMenu=$(field "$out/window" 'headless idle menu' 1)
bareCores=$(field "$out/window" 'bare loop at 60 Hz' 2)
bareRss=$(field "$out/window" 'bare loop at 60 Hz' 3)
menuCores=$(field "$out/window" 'idle menu:' 1)
menuRatio=$(field "$out/window" 'idle menu:' 2)
matchRss=$(field "$out/window" 'autoplayed match:' 2)
matchRssRatio=$(field "$out/window" 'autoplayed match:' 3)
frameGame=$(field "$out/window" 'unpaced' 3)
frameBare=$(field "$out/window" 'unpaced' 4)
frameRatio=$(field "$out/window" 'unpaced' 5)
firstWindow=$(field "$out/window" 'first match frames in the window' 1)
nextWindow=$(field "$out/window" 'first match frames in the window' 2)
worstWindow=$(field "$out/window" 'first match frames in the window' 3)
startGame=$(field "$out/startup" 'exec to first present' 2)
startBare=$(field "$out/startup" 'exec to first present' 3)
startRatio=$(field "$out/startup" 'exec to first present' 4)
splashMs=$(field "$out/startup" "the splash's first frame" 1)
splashRatio=$(field "$out/startup" "the splash's first frame" 2)

cat <<TABLES
Measured $(date -u +%Y-%m-%d) by \`bench/all.sh $build\` (Release, SDL_VIDEODRIVER=$SDL_VIDEODRIVER), $cores cores, load average $load0 at the start and $load1 at the end.

| what | figure | aim |
|---|---|---|
| \`$build/bench/runchase_shellbench\`: headless, splash then idle menu | $(thousands "$shellSpeed") game seconds per wall second | ≥ 2000 |
| same: SDL backend, offscreen driver, 540 x 960, one frame | median $shellMedian ms, p99 $shellP99 ms | p99 < 4 ms |
| \`$build/bench/runchase_matchbench 600\`: headless matches under autoplay (scene loads included) | $(thousands "$matchSpeed") game seconds per wall second | ≥ 500 |
| same: one fixed step with the whole match scene | median $stepMedian ms, p99 $stepP99 ms | |
| same: after the match's first second, fixed steps / frames that allocate (the C heap counted: malloc and its family, so operator new and every library too; event log off; the first uses of name tables and pools in the run's first match included) | $stepAlloc % of steps / $frameAlloc % of frames; $lateAlloc allocations in the run's second half | 0 % |
| same, event log written (\`--log\`, to /dev/null) | $stepAllocLog % of steps / $frameAllocLog % of frames; $lateAllocLog allocations in the run's second half | 0 % |
| same: pass-list rebuilds after a scene's first frame | $rebuilds a game minute | none |

| figure | now | aim |
|---|---|---|
| window, idle menu, CPU per wall second | $menuCores cores, ${menuRatio}x the bare loop at 60 Hz ($bareCores cores) | ≤ 1.2x the bare loop |
| window, match frame against the bare loop, median, GPU finished each frame | ${frameRatio}x ($frameGame ms against $frameBare ms) | ≤ 1.1x |
| window, exec to first present (fresh data folder; the launch colour) against a bare SDL start, median of 7 alternating rounds | ${startRatio}x ($startGame ms against $startBare ms) | ≤ 1.2x |
| window, exec to the splash's first frame (the second present), same rounds | ${splashRatio}x the bare start ($splashMs ms) | |
| first match frame, headless / window | $firstHeadless ms (next $nextHeadless ms) / $firstWindow ms (next $nextWindow ms; worst of 5 rounds $worstWindow ms) | ≤ 20 ms / ≤ 50 ms |
| peak RSS, a whole headless challenge run | $procMatchRss MB | ≤ 40 MB |
| peak RSS, window, 60 s of an autoplayed match | $matchRss MB, ${matchRssRatio}x the bare loop's $bareRss MB | ≤ 1.3x the bare loop's |
| headless autoplayed challenges, whole process | $(thousands "$procMatch") game s per s ($(thousands "$matchSpeed") in-process, scene loaded) | ≥ 3 000 |
| headless idle menu, whole process | $(thousands "$procMenu") game s per s | ≥ 20 000 |
| running match, after its first second: fixed steps / frames that allocate (log off / on) | $stepAlloc / $stepAllocLog % of steps, $frameAlloc / $frameAllocLog % of frames; in the second half $lateAlloc / $lateAllocLog allocations | 0 % |
TABLES
if [ -n "$against" ]; then
  echo
  "$(dirname "$0")/paired.sh" "$build" "$against" "$rounds"
fi
