#!/usr/bin/env bash
# This tree's headless speed against another commit's, paired on the same machine in one run:
# the commit's files are exported beside (git archive, under $TMPDIR, kept for the next call)
# and built there in Release, then the two run in turn, this tree first, ROUNDS times, and each
# figure's ratio is taken round by round (pairing keeps the ratio meaningful while the machine's
# load drifts). Prints a table in the form of docs/performance.md, with the load before and after.
#   bench/paired.sh BUILD_DIR COMMIT [ROUNDS=5]
# With valgrind installed it also counts the instructions of the idle menu's frames in both
# (callgrind, one run each: the count repeats to a few parts in a million, where timings move
# with the machine's load).
set -eu
build=$(realpath "$1") commit=$2 rounds=${3:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
for b in runchase bench/runchase_shellbench bench/runchase_matchbench; do
  [ -x "$build/$b" ] || { echo "bench/paired.sh: no $build/$b (build first)" >&2; exit 2; }
done
sha=$(git -C "$here" rev-parse --verify --quiet "$commit^{commit}") || {
  echo "bench/paired.sh: no commit $commit" >&2; exit 2; }
short=$(git -C "$here" rev-parse --short "$sha")
tree=${TMPDIR:-/tmp}/runchase-paired-$short
if [ ! -f "$tree/CMakeLists.txt" ]; then
  mkdir -p "$tree"
  git -C "$here" archive "$sha" | tar -x -C "$tree" || {
    echo "bench/paired.sh: cannot export $short to $tree" >&2; exit 2; }
fi
other=$tree/build
if [ ! -x "$other/bench/runchase_matchbench" ] || [ ! -x "$other/runchase" ]; then
  echo "bench/paired.sh: building $short in $other (once; kept for later calls)" >&2
  { cmake -S "$tree" -B "$other" -DCMAKE_BUILD_TYPE=Release -DRUNCHASE_TESTS=OFF &&
    cmake --build "$other" -j"${JOBS:-8}"; } >"$tree/build.log" 2>&1 || {
    tail -30 "$tree/build.log" >&2; echo "bench/paired.sh: $short does not build (see $tree/build.log)" >&2; exit 2; }
fi

# Challenge after challenge: "match-repeat" is a count now; in older trees it was a switch, "1".
repeat_of() { if grep -qs 'Setting("match-repeat") != "1"' "$1/scenes/DevMatchEntry.cpp"; then echo 1; else echo 1000000; fi; }
repeat_a=$(repeat_of "$here") repeat_b=$(repeat_of "$tree")

out=$(mktemp -d "${TMPDIR:-/tmp}/runchase-paired-XXXXXX")
trap 'rm -rf "$out"' EXIT
load() { cut -d' ' -f1-3 /proc/loadavg; }
load0=$(load)

# whole BUILD GAME_SECONDS [ARGS...]: game seconds per wall second of the real binary, headless,
# from a fresh data folder, with no event log (as the figures of docs/performance.md). With LOG set, the log is
# written there instead and nothing is timed.
whole() {
  local bin=$1/runchase secs=$2 data rc=0 log=()
  shift 2
  data=$(mktemp -d "$out/data-XXXXXX")
  [ -z "${LOG:-}" ] || log=(--log "$LOG")
  local TIMEFORMAT='%R %U %S' took
  # bash's own clock on the child: wall, user and system seconds.
  took=$({ time "$bin" --headless --data-dir "$data" --legacy-root "$data/legacy/" --seed 7 --set ads-fill=missing \
    --max-game-seconds "$secs" "${log[@]}" "$@" >"$data/out" 2>&1 || echo "rc $?" >"$data/rc"; } 2>&1)
  if [ -f "$data/rc" ]; then
    echo "bench/paired.sh: $bin $* ended with $(cat "$data/rc"):" >&2; tail -5 "$data/out" >&2; exit 1
  fi
  rm -rf "$data"
  # Per wall second, and per second of CPU (which the machine's other work moves less).
  [ -n "${LOG:-}" ] || echo "$took" | awk -v s="$secs" '{ printf "%.0f %.0f\n", s / $1, s / ($2 + $3) }'
}
# figure NAME BUILD REPEAT: one round of one figure, a number on stdout.
figure() {
  case $1 in
    menu) "$2/bench/runchase_shellbench" 40000 1 2>/dev/null | grep -m1 'headless, splash' | grep -oE '[0-9]+' | head -1 ;;
    menu-process) whole "$2" 30000 ;;
    match) "$2/bench/runchase_matchbench" 3000 2>/dev/null | grep -m1 'headless matches' | grep -oE '[0-9]+' | head -1 ;;
    match-process) whole "$2" 6000 --match KKR MI --autoplay --set match-repeat="$3" ;;
  esac
}
# The challenges a run finishes in those 6 000 game s (the same in every round: the seed is
# fixed), from one run with its log, so that a tree that stopped playing is seen.
played() {
  LOG=$out/played-$2.jsonl figure match-process "$1" "$3"
  grep -c '"event":"challenge_finished"' "$out/played-$2.jsonl" || true
}
played_a=$(played "$build" a "$repeat_a") played_b=$(played "$other" b "$repeat_b")
names="menu menu-process match match-process"
for ((r = 1; r <= rounds; r++)); do
  for n in $names; do
    figure "$n" "$build" "$repeat_a" >>"$out/$n.a"
    figure "$n" "$other" "$repeat_b" >>"$out/$n.b"
  done
done

# Instructions a frame of the idle menu (3 000 game s: 180 000 frames), the frames' own work only.
instr() {
  local f=$out/cg-$2
  valgrind --tool=callgrind --callgrind-out-file="$f" --toggle-collect='GameLoop::RunFrame*' \
    "$1/bench/runchase_shellbench" 3000 1 >/dev/null 2>"$f.log" || return 1
  grep -oE 'Collected : [0-9]+' "$f.log" | grep -oE '[0-9]+$' | awk '{ printf "%.0f\n", $1 / 180000 }'
}
ia="" ib=""
if command -v valgrind >/dev/null; then
  ia=$(instr "$build" a || true)
  ib=$(instr "$other" b || true)
fi
load1=$(load)

# row NAME: "min-max | min-max | median ratio (range)" from the paired rounds.
row() {
  local col=${2:-1}
  paste <(cut -d' ' -f"$col" "$out/$1.a") <(cut -d' ' -f"$col" "$out/$1.b") | awk '
    { a[NR] = $1; b[NR] = $2; q[NR] = $1 / $2 }
    function sortv(v, n,   i, j, t) { for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t } }
    function th(x,   s, r) { s = sprintf("%.0f", x); r = ""; while (length(s) > 3) { r = " " substr(s, length(s) - 2) r; s = substr(s, 1, length(s) - 3) } return s r }
    END {
      n = NR; sortv(a, n); sortv(b, n); sortv(q, n)
      med = n % 2 ? q[(n + 1) / 2] : (q[n / 2] + q[n / 2 + 1]) / 2
      printf "%s to %s | %s to %s | %.2fx (%.2f to %.2f)", th(a[1]), th(a[n]), th(b[1]), th(b[n]), med, q[1], q[n]
    }'
}
cat <<TABLE
Paired by \`bench/paired.sh $1 $short $rounds\` on $(date -u +%Y-%m-%d) (Release, SDL_VIDEODRIVER=$SDL_VIDEODRIVER): this tree against $short, in turn, $rounds rounds; $(nproc) cores, load average $load0 at the start and $load1 at the end. Game seconds per wall second; the ratio is this tree's over $short's, its median over the rounds (and their range).

| figure | this tree | $short | ratio |
|---|---|---|---|
| headless idle menu, in-process (\`runchase_shellbench 40000\`) | $(row menu) |
| headless idle menu, whole process (\`runchase --headless\`, 30 000 game s) | $(row menu-process) |
| same, game seconds per CPU second | $(row menu-process 2) |
| headless matches under autoplay, in-process (\`runchase_matchbench 3000\`) | $(row match) |
| headless autoplayed challenges, whole process (\`--match KKR MI --autoplay\`, 6 000 game s; $played_a / $played_b challenges finished a run) | $(row match-process) |
| same, game seconds per CPU second | $(row match-process 2) |
TABLE
if [ -n "$ia" ] && [ -n "$ib" ]; then
  awk -v a="$ia" -v b="$ib" -v s="$short" 'BEGIN { printf "| idle menu, instructions a frame (callgrind, the frames only, one run each; fewer is better) | %d | %d | %.2fx |\n", a, b, a / b }'
fi
