#!/usr/bin/env bash
# Builds the game's 15 sound effects into resources/sounds (or the folder given):
# PCM mono 11025 Hz 8-bit unsigned, each cut to the exact sample count of its
# slot. Effects are synthesised with sox, announcements spoken by espeak-ng and
# put through a radio voice. sox runs in repeatable mode (-R), so the noise is
# the same on every run; the WAVs are committed all the same.
#
#   tools/make-sounds.sh [OUTPUT_DIR]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../resources/sounds"}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=11025
sx() { sox -R -V1 "$@"; }

# Sample count of a slot, rounded to the nearest sample.
samples() { echo $(( ($1 * rate + 500) / 1000 )); }

# finish NAME MS INPUT [PEAK_DB]: high-pass away any offset, normalise to the
# peak (-1.5 dB unless told), cut or pad to the exact length, write 8-bit.
# The first and last few milliseconds fade so neither end ever clicks.
finish() {
    local name=$1 ms=$2 in=$3 peak=${4:--1.5} n
    n=$(samples "$ms")
    sx "$in" -r $rate -c 1 -b 32 -e floating-point "$work/$name.norm.wav" \
        highpass 40 rate -v $rate norm "$peak" pad 0 1 trim 0 "${n}s" fade t 0.0015 "${n}s" 0.004
    sx "$work/$name.norm.wav" -r $rate -c 1 -b 8 -e unsigned-integer "$out/$name.wav"
}

# A float mono working file at 44.1 kHz: keeps the synthesis clean before the
# final downsampling.
tmp() { echo "$work/$1.wav"; }
F="-r 44100 -c 1 -b 32 -e floating-point"

# --- Explosions ------------------------------------------------------------

# The ship: the deepest of the effects, yet heard on small speakers, so its
# weight sits in the low mids rather than the sub-bass: a crunchy burst of
# clipped brown noise, a driven thump falling from 360 to 140 Hz whose
# harmonics carry it, a bright crack of noise over the first 120 ms (the
# most important event of the game must cut through the mix) and a
# fluttering crackle of debris in the tail.
sx -n $F "$(tmp pex_noise)" synth 0.42 brownnoise tremolo 11 45 highpass 260 highpass 260 \
    lowpass 900 overdrive 20 lowpass 1800 gain -6 fade q 0 0.42 0.40
sx -n $F "$(tmp pex_thump)" synth 0.42 sine 360-140 overdrive 25 highpass 200 lowpass 1200 fade t 0 0.42 0.38
sx -n $F "$(tmp pex_crack)" synth 0.42 pinknoise bandpass 1800 1q tremolo 29 100 overdrive 12 \
    lowpass 4000 gain 4 fade l 0.002 0.42 0.34
sx -n $F "$(tmp pex_flash)" synth 0.12 whitenoise highpass 1200 lowpass 4500 gain 10 overdrive 6 fade l 0.001 0.12 0.118
sx -m -v 0.8 "$(tmp pex_noise)" -v 0.6 "$(tmp pex_thump)" -v 0.8 "$(tmp pex_crack)" -v 1 "$(tmp pex_flash)" \
    $F "$(tmp pex)" highpass 120 fade t 0.003 0.42 0.3 reverb 30 50 60 \
    compand 0.001,0.08 6:-50,-50,-30,-14,-8,-6,0,-4 -2 -50 0.003
finish PEXPLODE 418 "$(tmp pex)"

# Enemies: shorter and brighter, a crackling burst over a driven pop that
# gives it body, so a boss's chain of them lands.
sx -n $F "$(tmp eex_noise)" synth 0.3 pinknoise tremolo 23 60 \
    highpass 250 lowpass 4500 overdrive 8 gain -6
sx -n $F "$(tmp eex_pop)" synth 0.3 square 420-90 lowpass 1800 fade l 0 0.3 0.25 gain -8
sx -n $F "$(tmp eex_body)" synth 0.3 sine 380-160 overdrive 18 highpass 200 lowpass 1600 fade t 0 0.3 0.26 gain -10
sx -m "$(tmp eex_noise)" "$(tmp eex_pop)" "$(tmp eex_body)" $F "$(tmp eex)" fade q 0.002 0.3 0.24 reverb 20 40 30 \
    compand 0.001,0.1 6:-40,-40,-24,-10,-6,-5,0,-3 -1 -40 0.002
finish EEXPLODE 264 "$(tmp eex)"

# --- Bomb launches: three distinct characters ------------------------------

# Flash bomb: a bright rising zap with a sparkling hiss.
sx -n $F "$(tmp fb_zap)" synth 0.17 square 500-3200 lowpass 6000 gain -10
sx -n $F "$(tmp fb_hiss)" synth 0.17 whitenoise highpass 3000 gain -16
sx -m "$(tmp fb_zap)" "$(tmp fb_hiss)" $F "$(tmp fb)" tremolo 45 60 fade q 0.003 0.17 0.07
finish FLASHBOM 162 "$(tmp fb)"

# Power bomb: the strongest weapon must sound strongest on a small speaker
# too, so its weight is in a driven sawtooth falling from 620 to 150 Hz
# (its harmonics carry the fall), over a bright crack in the first 50 ms
# and a rushing whoosh.
sx -n $F "$(tmp pb_saw)" synth 0.34 sawtooth 620-150 overdrive 10 highpass 180 lowpass 2600 fade t 0 0.34 0.3 gain -6
sx -n $F "$(tmp pb_crack)" synth 0.05 whitenoise highpass 1500 gain 8 overdrive 8 lowpass 5000 fade l 0.001 0.05 0.049 pad 0.002
sx -n $F "$(tmp pb_air)" synth 0.34 pinknoise bandpass 1200 1.5q fade q 0.05 0.34 0.22 gain -4
sx -m -v 1 "$(tmp pb_saw)" -v 0.8 "$(tmp pb_crack)" -v 0.7 "$(tmp pb_air)" $F "$(tmp pb)" \
    highpass 150 fade q 0.002 0.34 0.14 compand 0.001,0.12 6:-40,-40,-24,-9,-6,-4,0,-3 -1 -40 0.002
finish POWERBOM 333 "$(tmp pb)"

# Side bombs: a pair of warbling chirps, one after the other.
sx -n $F "$(tmp sb_a)" synth 0.09 triangle 1400-500 tremolo 70 80 fade q 0.002 0.09 0.04 gain -3
sx -n $F "$(tmp sb_b)" synth 0.09 triangle 1100-380 tremolo 70 80 fade q 0.002 0.09 0.04 gain -3
sx "$(tmp sb_b)" $F "$(tmp sb_b2)" pad 0.075
sx -m "$(tmp sb_a)" "$(tmp sb_b2)" $F "$(tmp sb)" echo 0.8 0.6 18 0.3
finish SIDEBOM 179 "$(tmp sb)"

# --- Hits and items --------------------------------------------------------

# A hit on an enemy comes in runs of a hundred during a boss fight: a soft,
# short tap of band-passed noise over a faint falling blip, quiet and over
# in 40 ms, so a run of them is a texture rather than a drill.
sx -n $F "$(tmp ed_click)" synth 0.045 pinknoise bandpass 1800 1q fade q 0.002 0.045 0.04
sx -n $F "$(tmp ed_blip)" synth 0.045 triangle 900-500 fade q 0.002 0.045 0.04 gain -8
sx -m "$(tmp ed_click)" "$(tmp ed_blip)" $F "$(tmp ed)" lowpass 3500 pad 0 0.05
finish EDAMAGE 90 "$(tmp ed)" -9

# Shooting a panel is the most frequent sound of the game: a short, quiet
# metallic tick of inharmonic partials that dies in 30 ms, leaving the
# sparkle to collecting one.
sx -n $F "$(tmp hi_ring)" synth 0.035 sine 2310 synth 0.035 sine mix 3403 synth 0.035 sine mix 4577 \
    fade q 0.001 0.035 0.032
sx -n $F "$(tmp hi_tap)" synth 0.006 whitenoise highpass 2500 fade q 0.0005 0.006 0.005 gain -6
sx -m "$(tmp hi_ring)" "$(tmp hi_tap)" $F "$(tmp hi)" pad 0 0.12
finish HITITEM 145 "$(tmp hi)" -8

# Collecting a panel: brighter, a quick rising three-note sparkle.
sx -n $F "$(tmp gi_1)" synth 0.21 sine 1568 synth 0.21 sine mix 3136 fade t 0.002 0.21 0.2
sx -n $F "$(tmp gi_2)" synth 0.15 sine 2093 synth 0.15 sine mix 4186 fade t 0.002 0.15 0.14
sx -n $F "$(tmp gi_3)" synth 0.09 sine 2637 synth 0.09 sine mix 5274 fade t 0.002 0.09 0.085
sx "$(tmp gi_2)" $F "$(tmp gi_2d)" pad 0.055
sx "$(tmp gi_3)" $F "$(tmp gi_3d)" pad 0.11
sx -m "$(tmp gi_1)" "$(tmp gi_2d)" "$(tmp gi_3d)" $F "$(tmp gi)" echo 0.8 0.5 25 0.25
finish GETITEM 217 "$(tmp gi)"

# --- Announcements ---------------------------------------------------------

# speak NAME MS WPM TEXT: the words are spoken, their silence trimmed, then
# sped up (pitch kept) until they fit their slot with room for the echo tail,
# and put through a radio voice: band-passed, compressed, lightly overdriven.
speak() {
    local name=$1 ms=$2 wpm=$3 text=$4 raw len room factor
    raw="$work/$name.raw.wav"
    espeak-ng -v en-us+m3 -p 38 -s "$wpm" -w "$raw" "$text"
    sx "$raw" $F "$(tmp "$name.trim")" rate -v 44100 \
        silence 1 0.005 0.5% reverse silence 1 0.005 0.5% reverse
    len=$(soxi -D "$(tmp "$name.trim")")
    room=$(awk -v ms="$ms" 'BEGIN { printf "%.4f", ms / 1000 - 0.045 }')
    factor=$(awk -v l="$len" -v r="$room" 'BEGIN { f = l / r; if (f < 1) f = 1; printf "%.4f", f }')
    sx "$(tmp "$name.trim")" $F "$(tmp "$name.fx")" \
        tempo -s "$factor" pad 0.004 0.1 \
        highpass 320 highpass 320 lowpass 3200 lowpass 3200 \
        compand 0.005,0.08 6:-60,-60,-30,-12,-10,-6,0,-4 -3 -60 0.01 \
        overdrive 6 10 echo 0.85 0.7 28 0.22 norm -1
    finish "$name" "$ms" "$(tmp "$name.fx")"
}

speak STAGE 299 240 "stage"
speak ONE 306 200 "one"
speak TWO 363 190 "two"
speak THREE 335 200 "three"
speak FOUR 357 200 "four"
speak LASTSTG 927 190 "last stage"
speak CONG 1104 210 "congratulations"
