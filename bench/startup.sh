#!/usr/bin/env bash
# Exec to first present: the game (window, fresh data folder) against a bare SDL program that opens
# the same window and renderer and presents once, in alternating rounds; prints the medians. The
# game's first present is its launch colour; its second, the splash's first frame, is timed too.
#   bench/startup.sh [BUILD_DIR] [ROUNDS]
set -eu
build=${1:-build} rounds=${2:-7}
here=$(dirname "$(realpath "$0")")
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
work=$(mktemp -d "${TMPDIR:-/tmp}/runchase-startup-XXXXXX")
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC "$here/startup/FirstPresent.c" -o "$work/first.so" -ldl
cc -O2 "$here/startup/BareStart.c" -o "$work/bare" $(pkg-config --cflags --libs sdl2)
first() {  # PROGRAM ARGS...: ms from exec to its first present (to its PRESENTS-th, if set)
  START_NS=$(date +%s%N) LD_PRELOAD="$work/first.so" "$@" 2>&1 | grep -m1 -o 'FIRST_PRESENT [0-9.]*' | cut -d' ' -f2
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
: >"$work/bare.ms"
: >"$work/game.ms"
: >"$work/splash.ms"
for r in $(seq "$rounds"); do
  first "$work/bare" >>"$work/bare.ms"
  rm -rf "$work/data"
  first "$build/runchase" --data-dir "$work/data" --legacy-root "$work/none/" >>"$work/game.ms"
  rm -rf "$work/data"
  PRESENTS=2 first "$build/runchase" --data-dir "$work/data" --legacy-root "$work/none/" >>"$work/splash.ms"
done
bare=$(median <"$work/bare.ms") game=$(median <"$work/game.ms") splash=$(median <"$work/splash.ms")
echo "exec to first present, median of $rounds rounds: game $game ms, bare SDL start $bare ms, ratio $(awk "BEGIN { printf \"%.2f\", $game / $bare }")"
echo "exec to the splash's first frame (the second present): $splash ms, $(awk "BEGIN { printf \"%.2f\", $splash / $bare }")x the bare start"
