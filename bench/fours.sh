#!/usr/bin/env bash
# Where the fours go: reads event logs (e.g. bench/balance.sh's, kept with BALANCE_LOGS=DIR) and
# tells, for the balls that reached the rope along the ground, where the ball first came down
# (direction from the striker's stumps, 0 straight down the ground, + towards the off side; metres
# out) and how many times it bounced inside the rope. Fielders go only to the points where the
# ball comes down, so a four that bounced once inside the rope could only have been a catch.
#   bench/fours.sh LOG...
# STUMPS_Y (default -280) is the striker's stumps on the ground, in ground units (25 a metre).
set -eu
[ $# -gt 0 ] || { echo "usage: bench/fours.sh LOG..." >&2; exit 2; }
awk -v sy="${STUMPS_Y:--280}" '
  FNR == 1 { path = "" }
  /"event":"face_bowler"/ { path = "" }
  /"event":"hit_path"/ { match($0, /"points":\[.*\]\]/); path = substr($0, RSTART + 9, RLENGTH - 9) }
  /"event":"outcome_reported"/ {
    balls++
    if (index($0, "\"score\":4,") && path != "") {
      s = path; gsub(/\[|\]/, "", s); n = split(s, v, ",")
      x = v[1] / 25; y = (v[2] - sy) / 25
      a = atan2(x, y) * 180 / 3.14159265; d = sqrt(x * x + y * y)
      sector = int((a + 195) / 30) * 30 - 180; if (sector > 150) sector -= 360
      depth = d < 20 ? 0 : d < 40 ? 20 : d < 60 ? 40 : 60
      cell[sector, depth]++; seen[sector] = 1; fours++
      if (n / 3 <= 2) once++
    }
    path = ""
  }
  END {
    if (!balls) { print "no balls in the logs"; exit }
    printf "%d fours in %d balls (%.1f %%); %.1f %% of them bounced only once inside the rope\n\n", fours, balls, 100 * fours / balls, fours ? 100 * once / fours : 0
    printf "first bounce    0-20 m  20-40 m  40-60 m   60+ m   (%% of all fours)\n"
    for (s = -180; s <= 150; s += 30) if (s in seen)
      printf "  %+4d deg    %7.1f  %7.1f  %7.1f  %7.1f\n", s, 100 * cell[s, 0] / fours, 100 * cell[s, 20] / fours, 100 * cell[s, 40] / fours, 100 * cell[s, 60] / fours
  }' "$@"
