#!/usr/bin/env bash
# A friend's code bowls the same chase whatever else happens. For sender seeds 1..N the bot plays
# a quick challenge and shares its code; the code is then played by the bot on two other seeds.
# All three chases must release the same deliveries ball for ball (as far as each of them got),
# and each receiver must be shown the sender's own result.
#   code_deliveries.sh RUNCHASE WORKDIR N
set -eu
bin=$1 work=$2 n=$3
rm -rf "$work" && mkdir -p "$work"
run() {
  local name=$1
  shift
  "$bin" --headless --data-dir "$work/$name.d" --legacy-root "$work/none/" --autoplay --set ads-fill=missing \
    --max-game-seconds 2500 --log "$work/$name.log" "$@" >/dev/null 2>"$work/$name.err" \
    || { echo "$name: exit $?" >&2; cat "$work/$name.err" >&2; exit 1; }
}
# The deliveries of the first chase in a log, one line per ball.
deliveries() {
  jq -c -s '[.[] | select(.event == "delivery_released" or .event == "challenge_finished")]
            | (map(.event) | index("challenge_finished")) as $last | .[:$last][] | del(.t, .event)' "$1"
}
for s in $(seq 1 "$n"); do
  run "send$s" --seed "$s" --set autoplay-share=1
  code=$(jq -r -s 'map(select(.event == "code_shared"))[0].code // empty' "$work/send$s.log")
  [ -n "$code" ] || { echo "seed $s: no code shared" >&2; exit 1; }
  sent=$(jq -c -s 'map(select(.event == "challenge_end"))[0] | [.runs, .balls, .wickets] | map(tonumber)' "$work/send$s.log")
  deliveries "$work/send$s.log" >"$work/send$s.balls"
  for r in 1 2; do
    run "recv$s.$r" --seed $((s * 100 + r)) --code "$code"
    played=$(jq -c -s 'map(select(.event == "code_played"))[0] | select(.code == "'"$code"'") | .theirs
                      | [.runs, .balls, .wickets]' "$work/recv$s.$r.log")
    [ "$played" = "$sent" ] || { echo "code $code: receiver $r was shown ${played:-nothing}, the sender made $sent" >&2; exit 1; }
    deliveries "$work/recv$s.$r.log" >"$work/recv$s.$r.balls"
    common=$(( $(wc -l <"$work/send$s.balls") < $(wc -l <"$work/recv$s.$r.balls") ? $(wc -l <"$work/send$s.balls") : $(wc -l <"$work/recv$s.$r.balls") ))
    [ "$common" -ge 1 ] || { echo "code $code: no ball bowled" >&2; exit 1; }
    if ! cmp -s <(head -n "$common" "$work/send$s.balls") <(head -n "$common" "$work/recv$s.$r.balls"); then
      echo "code $code: receiver $r faced other deliveries" >&2
      diff <(head -n "$common" "$work/send$s.balls") <(head -n "$common" "$work/recv$s.$r.balls") | head -5 >&2
      exit 1
    fi
    echo "code $code: $common balls alike (receiver $r)"
  done
done
# Different chases bowl differently.
firsts=$(for s in $(seq 1 "$n"); do head -n 1 "$work/send$s.balls"; done | sort -u | wc -l)
[ "$n" -lt 2 ] || [ "$firsts" -gt 1 ] || { echo "every chase opened with the same delivery" >&2; exit 1; }
