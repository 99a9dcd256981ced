#!/usr/bin/env bash
# Plays whole challenges under --autoplay for seeds 1..N and checks their logs with logcheck.
#   autoplay_seeds.sh RUNCHASE LOGCHECK WORKDIR FLOW N NEED [MAX_DIVE_PERCENT]
# With MAX_DIVE_PERCENT the keeper may dive for at most that share of his takes, over all seeds.
set -eu
bin=$1 check=$2 work=$3 flow=$4 n=$5 need=$6 maxDive=${7:-}
rm -rf "$work" && mkdir -p "$work"
logs=()
for seed in $(seq 1 "$n"); do
  "$bin" --headless --seed "$seed" --data-dir "$work/d$seed" --legacy-root "$work/none/" --match KKR MI \
    --autoplay --set ads-fill=missing --script "$flow" --log "$work/$seed.log" >/dev/null 2>"$work/$seed.err" \
    || { echo "seed $seed: exit $?" >&2; cat "$work/$seed.err" >&2; exit 1; }
  logs+=("$work/$seed.log")
done
"$check" --need "$need" "${logs[@]}"
if [ -n "$maxDive" ]; then
  cat "${logs[@]}" | grep -F '"event":"keeper_take"' | grep -o '"take":"[a-z]*"' |
    awk -v max="$maxDive" '{ n++; if ($0 ~ /dive/) d++ }
      END { printf "keeper takes: %d, dives %.1f %%\n", n, n ? 100 * d / n : 0
            if (n < 100 || 100 * d > max * n) { print "the keeper dives too often (or too few takes to tell)" > "/dev/stderr"; exit 1 } }'
fi
