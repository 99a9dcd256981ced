#!/usr/bin/env bash
# The monkey: random taps, strokes, swipes, back keys and pauses over the splash, the menus and
# matches, from fixed seeds, on the sanitizer build. Seeds 1, 2, 3, ... run (several at once)
# until the actions that ran add up to ACTIONS, so a slow machine covers as much play as a fast
# one (the same seeds, the same actions), only later; each run fails the test on a crash, a
# sanitizer report, a hang (no end within its wall-clock limit) or any other exit than the flow's
# deliberate last failure (the whole flow ran) or 0 (the game's own exit button ended it sooner).
# CAP_SECONDS bounds the whole: a monkey that reaches it short of ACTIONS fails, saying how far
# it got.
#   monkey.sh RUNCHASE WORKDIR [ACTIONS=100000] [COMMANDS_PER_RUN=300] [JOBS=nproc/2] [CAP_SECONDS=1200]
#   monkey.sh --flow SEED [COMMANDS_PER_RUN=300]   prints the flow of SEED (the same every time)
# Where it fails, WORKDIR/seed-N/ holds the flow, the event log and what the game said.
set -u

# The window is 540 x 960; points land a little outside it too. A point is drawn into P, never
# in $(...): bash seeds each subshell's RANDOM afresh, and a seed must give the same flow each time.
point() { P="$((RANDOM % 580 - 20)) $((RANDOM % 1000 - 20))"; }
secs() { printf '%d.%02d' $(($1 / 100)) $(($1 % 100)); }  # hundredths -> seconds

# Writes the flow of SEED to stdout, the game seconds it lasts at most to the file $2, and the
# game millisecond at which each action (all but waits and the moves inside a stroke) is due to
# the file $3, so that a run the game itself ends early (its exit button) counts only what ran.
generate() {
  local seed=$1 ms=0 i r n k
  local frame=17  # a command that is not a wait takes about one 60 Hz frame
  RANDOM=$seed
  : >"$3"
  for ((i = 0; i < actions; i++)); do
    r=$((RANDOM % 100))
    if ((r < 40)); then
      point
      echo "tap $P"
      echo $ms >>"$3"; ms=$((ms + 2 * frame))
    elif ((r < 65)); then
      k=$((RANDOM % 40))
      point
      local from=$P
      point
      echo "swipe $from $P $(secs "$k")"
      echo $ms >>"$3"; ms=$((ms + k * 10 + 2 * frame))
    elif ((r < 75)); then
      point
      echo "touch down $P"
      echo $ms >>"$3"; ms=$((ms + frame))
      for ((n = RANDOM % 6; n > 0; n--)); do
        point
        echo "touch move $P"
        echo "wait 0.02"
        ms=$((ms + 20 + frame))
      done
      point
      echo "touch up $P"
      ms=$((ms + frame))
    elif ((r < 78)); then
      # Rare: the back key pauses a match, and a pause holds until a tap finds its button.
      echo "key back"
      echo $ms >>"$3"; ms=$((ms + frame))
    elif ((r < 95)); then
      k=$((RANDOM % 30)); ms=$((ms + k * 10))
      echo "wait $(secs "$k")"
    else
      # A longer pause, so a ball is bowled, the splash ends, a pop-up times out.
      k=$((100 + RANDOM % 300)); ms=$((ms + k * 10))
      echo "wait $(secs "$k")"
    fi
  done
  # Reaching this line proves the whole flow ran: it fails on purpose (exit 1, naming it).
  echo "expect shown MonkeyReachedTheEnd"
  echo $((ms / 1000 + 30)) >"$2"
}

if [ "${1:-}" = "--flow" ]; then
  actions=${3:-300}
  scratch=$(mktemp -d)
  generate "${2:?monkey.sh --flow SEED}" "$scratch/limit" "$scratch/due"
  rm -rf "$scratch"
  exit 0
fi
bin=$(realpath "$1") work=$2 target=${3:-100000} actions=${4:-300}
jobs=${5:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))} cap=${6:-1200}
rm -rf "$work" && mkdir -p "$work"
work=$(realpath "$work")
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# One seed's run; prints "ok SEED ACTIONS" or "FAIL SEED why".
run_seed() {
  local seed=$1 dir=$work/seed-$1 mode args rc=0 limit
  mkdir -p "$dir"
  generate "$seed" "$dir/limit" "$dir/due" >"$dir/monkey.flow"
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
  # Exit 1 at the last line: every action ran. Exit 0: the game's own exit ended it sooner.
  local whole=0
  if ((rc == 1)) && grep -q "no object MonkeyReachedTheEnd" "$dir/stderr"; then whole=1
  elif ((rc != 0)); then echo "FAIL $seed exit $rc ($mode)"; return; fi
  if grep -qE "AddressSanitizer|LeakSanitizer|runtime error:" "$dir/stderr"; then
    echo "FAIL $seed sanitizer report ($mode)"; return
  fi
  local ended
  ended=$(grep '"event":"run_ended"' "$dir/log.jsonl" | grep -oE '"t":[0-9]+' | cut -d: -f2)
  [ -n "$ended" ] || { echo "FAIL $seed no run_ended ($mode)"; return; }
  # A run cut short counts the actions due before its end, on generous estimates of each
  # command's game time, so the count is if anything too low.
  local done
  if ((whole)); then done=$(wc -l <"$dir/due"); else done=$(awk -v end="$ended" '$1 <= end {n++} END {print n + 0}' "$dir/due"); fi
  echo "ok $seed $done $mode $ended $whole"
  rm -rf "$dir"  # keep only what failed
}

start=$SECONDS seed=0
results=$work/results
: >"$results"
actions_run() { awk '/^ok/ {n += $3} END {print n + 0}' "$results"; }
# The cap is looked at between batches (a batch begun runs to its end); the first failing batch
# ends the monkey.
acts=0
while ((acts < target && SECONDS - start < cap)); do
  for ((j = 0; j < jobs; j++)); do
    seed=$((seed + 1))
    run_seed "$seed" >>"$results" &
  done
  wait
  acts=$(actions_run)
  if grep -q '^FAIL' "$results"; then break; fi
done
runs=$(grep -c '^ok' "$results" || true)
early=$(awk '/^ok/ && $6 == 0 {n++} END {print n + 0}' "$results")
echo "monkey: $runs runs (seeds 1 to $seed, $jobs at a time), $acts actions (taps, swipes, strokes, back keys; waits not counted; $target asked for) in $((SECONDS - start)) s; $early runs ended sooner by the game's own exit"
awk '/^ok/ {m[$4]++} END {for (k in m) printf "  %s: %d runs\n", k, m[k]}' "$results"
failed=0
if grep -q '^FAIL' "$results"; then
  grep '^FAIL' "$results" >&2
  echo "monkey: failing runs are kept in $work" >&2
  failed=1
fi
if ((!failed && acts < target)); then
  echo "monkey: the cap of $cap s came after $acts of the $target actions asked for (give more seconds, more jobs or fewer actions)" >&2
  failed=1
fi
exit $failed
