#!/usr/bin/env bash
# Checks an event log of a run that began on a fresh data folder: every "powerup_granted" raises
# the stored count of its power-up by exactly its amount, counting from the starting counts and
# through the match's "powerup_spent" lines, which are the only other changes.
#   check_grants.sh LOG [MIN_GRANTS]
set -eu
log=$1 min=${2:-1}
jq -s -r --argjson min "$min" '
  reduce (.[] | select(.event == "powerup_granted" or .event == "powerup_spent")) as $e
    ({counts: [1, 1, 1, 2, 2, 2, 3, 3, 3, 6, 6], grants: 0, faults: []};
     if $e.event == "powerup_spent" then .counts[$e.id] = $e.count
     else (if $e.count != .counts[$e.pwid] + $e.amount
           then .faults += ["t=\($e.t) pwid \($e.pwid): \(.counts[$e.pwid]) + \($e.amount) is not \($e.count)"]
           else . end)
          | .counts[$e.pwid] = $e.count | .grants += 1 end)
  | if (.faults | length) > 0 then "grant faults: " + (.faults | join("; "))
    elif .grants < $min then "only \(.grants) power-up grant(s), expected at least \($min)"
    else "ok: \(.grants) grant(s)" end' "$log" | tee /dev/stderr | grep -q '^ok:'
