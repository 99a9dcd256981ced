#!/usr/bin/env bash
# Makes every sound clip of the game into OUTDIR (the "Sounds" folder of the resources):
# effects and music synthesized with sox, commentary lines spoken by espeak-ng.
# Usage: make-sounds.sh OUTDIR
set -euo pipefail

if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 OUTDIR" >&2
  exit 2
fi
OUT=$1

for tool in sox espeak-ng; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "make-sounds: $tool is missing; no clips made" >&2
    exit 1
  fi
done

mkdir -p "$OUT/sfx/commentry"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# Small files: mono, 16 bit, 22.05 kHz. -R keeps the noise the same on every run.
RATE=22050
SOX=(sox -R -V1)
FMT=(-r "$RATE" -c 1 -b 16)

# ---- effects ---------------------------------------------------------------------------------

# Bat on ball: a bright crack of filtered noise over a short woody knock.
"${SOX[@]}" -n "${FMT[@]}" "$TMP/crack.wav" synth 0.16 whitenoise bandpass 2200 900h fade q 0.001 0.16 0.15
"${SOX[@]}" -n "${FMT[@]}" "$TMP/knock.wav" synth 0.16 pluck 392 fade q 0.001 0.16 0.14
"${SOX[@]}" -m "$TMP/crack.wav" "$TMP/knock.wav" "${FMT[@]}" "$OUT/sfx/ball_hit.wav" gain -n -1

# Stumps broken: three wooden knocks tumbling over each other, with a rattle of noise.
"${SOX[@]}" -n "${FMT[@]}" "$TMP/k1.wav" synth 0.7 pluck 330 fade q 0.001 0.7 0.6
"${SOX[@]}" -n "${FMT[@]}" "$TMP/k2.wav" synth 0.7 pluck 494 fade q 0.001 0.7 0.6 pad 0.07
"${SOX[@]}" -n "${FMT[@]}" "$TMP/k3.wav" synth 0.7 pluck 262 fade q 0.001 0.7 0.6 pad 0.16
"${SOX[@]}" -n "${FMT[@]}" "$TMP/rattle.wav" synth 0.4 whitenoise bandpass 1500 1200h tremolo 28 90 \
  fade q 0.002 0.4 0.35 gain -8
"${SOX[@]}" -m "$TMP/k1.wav" "$TMP/k2.wav" "$TMP/k3.wav" "$TMP/rattle.wav" "${FMT[@]}" "$OUT/sfx/bowled.wav" \
  trim 0 0.85 gain -n -1

# Crowd cheer: a swelling roar of voices (pink noise shaped like a crowd) that dies away.
"${SOX[@]}" -n "${FMT[@]}" "$TMP/roar.wav" synth 2.6 pinknoise bandpass 900 1400h tremolo 5.5 35 \
  fade t 0.25 2.6 1.3
"${SOX[@]}" -n "${FMT[@]}" "$TMP/whoop.wav" synth 2.6 sine 700-1100 tremolo 7 70 fade t 0.3 2.6 1.6 gain -20
"${SOX[@]}" -m "$TMP/roar.wav" "$TMP/whoop.wav" "${FMT[@]}" "$OUT/sfx/crowd_cheer.wav" gain -n -2

# Crowd murmur of a match, made to loop: no fades, a slow breathing of the level.
"${SOX[@]}" -n "${FMT[@]}" "$OUT/sfx/crowd_cheer_bg.wav" synth 4 brownnoise bandpass 600 900h \
  tremolo 0.5 25 gain -n -9

# Clicks of the menus.
"${SOX[@]}" -n "${FMT[@]}" "$OUT/button_click.wav" synth 0.05 sine 1800 fade q 0.001 0.05 0.045 gain -n -3
"${SOX[@]}" -n "${FMT[@]}" "$OUT/tab_click.wav" synth 0.06 square 1100 lowpass 3000 fade q 0.001 0.06 0.055 \
  gain -n -6

# ---- menu music ------------------------------------------------------------------------------

# Eight seconds that loop: a plucked tune over a soft bass, two bars of 4/4 at 120 beats a minute.
# Notes are semitones from A440; "r" is a rest.
beat=0.25
tune=(3 7 10 7  12 10 7 5  3 7 10 15  14 12 10 r
      5 8 12 8  15 12 8 7  5 8 12 17  15 14 12 r)
bass=(-21 -21 -16 -16  -21 -21 -14 -14  -19 -19 -14 -14  -19 -19 -12 -12)
i=0
for n in "${tune[@]}"; do
  f=$(printf '%s/t%02d.wav' "$TMP" "$i")
  if [ "$n" = r ]; then
    "${SOX[@]}" -n "${FMT[@]}" "$f" trim 0 "$beat"
  else
    "${SOX[@]}" -n "${FMT[@]}" "$f" synth "$beat" pluck "%$n" fade q 0.005 "$beat" 0.12
  fi
  i=$((i + 1))
done
i=0
for n in "${bass[@]}"; do
  f=$(printf '%s/b%02d.wav' "$TMP" "$i")
  "${SOX[@]}" -n "${FMT[@]}" "$f" synth 0.5 triangle "%$n" fade h 0.02 0.5 0.05 gain -9
  i=$((i + 1))
done
"${SOX[@]}" "$TMP"/t??.wav "$TMP/tune.wav"
"${SOX[@]}" "$TMP"/b??.wav "$TMP/bass.wav"
"${SOX[@]}" -m "$TMP/tune.wav" "$TMP/bass.wav" "${FMT[@]}" "$OUT/BG_Final.wav" gain -n -3

# ---- commentary ------------------------------------------------------------------------------

# Each line is spoken, then put through a touch of stadium loudspeaker: band-limited, a short echo.
say() {
  local name=$1 text=$2
  espeak-ng -v en-gb -s 160 -p 40 -a 180 -w "$TMP/say.wav" "$text"
  "${SOX[@]}" "$TMP/say.wav" "${FMT[@]}" "$OUT/sfx/commentry/$name.wav" \
    highpass 250 lowpass 5000 echo 0.8 0.6 60 0.25 gain -n -2
}
say "That's a magnificent" "That's a magnificent shot! Four runs!"
say "O what a shot" "Oh, what a shot!"
say "And it is gone" "And it is gone, all the way to the fence!"
say "A brilliant catch" "A brilliant catch!"
say "A difficult catch" "A difficult catch, but he holds on!"
say "Caught" "Caught! He has to go."
say "That was a huge" "That was a huge hit!"
say "And that's a SIX" "And that's a six!"
say "That one's over" "That one's over the ropes!"
say "That is hit in the air" "That is hit in the air, and it is a six!"
say "A massive one" "A massive one! Right out of the ground!"

echo "make-sounds: clips written to $OUT"
