#!/usr/bin/env bash
# The monkey: random taps, strokes, swipes, back keys and pauses over the splash, the menus and
# matches, from fixed seeds, on the sanitizer build. Seeds 1, 2, 3, ... run (several at once)
# until the time budget is spent; each run fails the test on a crash, a sanitizer report, an exit
# other than 0, or a hang (no end within its wall-clock limit).
#   monkey.sh RUNCHASE WORKDIR [BUDGET_SECONDS=60] [ACTIONS_PER_RUN=300] [JOBS=nproc/2]
# Where it fails, WORKDIR/seed-N/ holds the flow, the event log and what the game said.
set -u
bin=$(realpath "$1") work=$2 budget=${3:-60} actions=${4:-300}
jobs=${5:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
rm -rf "$work" && mkdir -p "$work"
work=$(realpath "$work")
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The window is 540 x 960; points land a little outside it too.
x() { echo $((RANDOM % 580 - 20)); }
y() { echo $((RANDOM % 1000 - 20)); }
secs() { printf '%d.%02d' $(($1 / 100)) $(($1 % 100)); }  # hundredths -> seconds

# Writes the flow of SEED to stdout; its total of waited game seconds goes to the file $2.
generate() {
  local seed=$1 total=0 i r n k
  RANDOM=$seed
  for ((i = 0; i < actions; i++)); do
    r=$((RANDOM % 100))
    if ((r < 40)); then
      echo "tap $(x) $(y)"
    elif ((r < 65)); then
      k=$((RANDOM % 40)); total=$((total + k))
      echo "swipe $(x) $(y) $(x) $(y) $(secs "$k")"
    elif ((r < 75)); then
      echo "touch down $(x) $(y)"
      for ((n = RANDOM % 6; n > 0; n--)); do echo "touch move $(x) $(y)"; echo "wait 0.02"; total=$((total + 2)); done
      echo "touch up $(x) $(y)"
    elif ((r < 78)); then
      # Rare: the back key pauses a match, and a pause holds until a tap finds its button.
      echo "key back"
    elif ((r < 95)); then
      k=$((RANDOM % 30)); total=$((total + k))
      echo "wait $(secs "$k")"
    else
      # A longer pause, so a ball is bowled, the splash ends, a pop-up times out.
      k=$((100 + RANDOM % 300)); total=$((total + k))
      echo "wait $(secs "$k")"
    fi
  done
  echo $((total / 100 + 30)) >"$2"
}

# One seed's run; prints "ok SEED ACTIONS" or "FAIL SEED why".
run_seed() {
  local seed=$1 dir=$work/seed-$1 mode args rc=0 limit
  mkdir -p "$dir"
  generate "$seed" "$dir/limit" >"$dir/monkey.flow"
  limit=$(cat "$dir/limit")
  # Every third seed starts at the splash (and reaches the menus); the others go straight into
  # a match, some of them with the bot playing alongside, some with interstitials that fill.
  case $((seed % 6)) in
    0 | 3) mode=start; args=() ;;
    1 | 4) mode=match; args=(--match KKR MI --set ads-fill=missing) ;;
    2) mode=autoplay; args=(--match MI KKR --autoplay --set ads-fill=missing) ;;
    5) mode=match-ads; args=(--match CSK RCB) ;;
  esac
  timeout -k 5 $((limit * 2 + 60)) "$bin" --headless --seed "$seed" --data-dir "$dir/data" \
    --legacy-root "$dir/none/" --script "$dir/monkey.flow" --log "$dir/log.jsonl" \
    --max-game-seconds "$limit" "${args[@]}" >"$dir/stdout" 2>"$dir/stderr" || rc=$?
  if ((rc == 124 || rc == 137)); then echo "FAIL $seed hang ($mode)"; return; fi
  if ((rc != 0)); then echo "FAIL $seed exit $rc ($mode)"; return; fi
  if grep -qE "AddressSanitizer|LeakSanitizer|runtime error:" "$dir/stderr"; then
    echo "FAIL $seed sanitizer report ($mode)"; return
  fi
  grep -q '"event":"run_ended"' "$dir/log.jsonl" || { echo "FAIL $seed no run_ended ($mode)"; return; }
  echo "ok $seed $(grep -cvE '^(wait|touch move)' "$dir/monkey.flow") $mode"
  rm -rf "$dir"  # keep only what failed
}

start=$SECONDS seed=0
results=$work/results
: >"$results"
while ((SECONDS - start < budget)); do
  for ((j = 0; j < jobs; j++)); do
    seed=$((seed + 1))
    run_seed "$seed" >>"$results" &
  done
  wait
done
runs=$(grep -c '^ok' "$results" || true)
acts=$(awk '/^ok/ {n += $3} END {print n + 0}' "$results")
echo "monkey: $runs runs, $acts actions (taps, swipes, strokes, back keys; waits not counted) in $((SECONDS - start)) s"
awk '/^ok/ {m[$4]++} END {for (k in m) printf "  %s: %d runs\n", k, m[k]}' "$results"
if grep -q '^FAIL' "$results"; then
  grep '^FAIL' "$results" >&2
  echo "monkey: failing runs are kept in $work" >&2
  exit 1
fi
exit 0
