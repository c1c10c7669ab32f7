#!/usr/bin/env bash
# Synthesises every clip of the audio catalogue with sox and encodes it as Ogg Vorbis, mono
# 22.05 kHz, so a designer can change a sound here and remake the set:
#     tools/make_sounds.sh            # writes content/audio/sfx/*.ogg and content/audio/music/*.ogg
# Needs sox with Ogg Vorbis support (Debian: sox libsox-fmt-all). The clips are committed; the
# build and the tests do not run this script.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
sfx="$root/content/audio/sfx"
music="$root/content/audio/music"
fixtures="$root/tests/platform/audio/data"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$sfx" "$music" "$fixtures"

rate=22050
# Vorbis quality: effects are short and bright, music is long and soft.
sfx_quality=3
music_quality=0

raw() { sox -q -n -r "$rate" -c 1 -b 16 "$@"; }

# effect NAME SOX-SYNTH-AND-EFFECTS...: one clip from one sox synthesis.
effect() {
  local name=$1; shift
  raw "$work/$name.wav" "$@"
  sox -q "$work/$name.wav" -C "$sfx_quality" "$sfx/$name.ogg" gain -n -3
}

# notes OUT VOICE SECONDS NOTE...: the notes one after another, each SECONDS long ("-" rests).
notes() {
  local out=$1 voice=$2 seconds=$3; shift 3
  local parts=() i=0
  for note in "$@"; do
    if [[ $note == - ]]; then
      raw "$work/n$i.wav" trim 0 "$seconds"
    else
      raw "$work/n$i.wav" synth "$seconds" "$voice" "$note" fade q 0.005 "$seconds" 0.04
    fi
    parts+=("$work/n$i.wav")
    i=$((i + 1))
  done
  sox -q "${parts[@]}" "$out"
}

# jingle NAME VOICE SECONDS NOTE...: a short tune as an effect.
jingle() {
  local name=$1; shift
  notes "$work/$name.wav" "$@"
  sox -q "$work/$name.wav" -C "$sfx_quality" "$sfx/$name.ogg" gain -n -3
}

# loop NAME BEAT MELODY-NOTES -- BASS-NOTES: melody (pluck, one note a beat) over a bass line
# (sine, four beats a note), both as long as each other so the clip loops without a seam.
loop() {
  local name=$1 beat=$2; shift 2
  local melody=() bass=()
  while [[ $1 != -- ]]; do melody+=("$1"); shift; done
  shift
  bass=("$@")
  notes "$work/$name-melody.wav" pluck "$beat" "${melody[@]}"
  notes "$work/$name-bass.wav" sine "$(echo "$beat * 4" | bc -l)" "${bass[@]}"
  sox -q -m -v 0.8 "$work/$name-melody.wav" -v 0.5 "$work/$name-bass.wav" "$work/$name.wav"
  sox -q "$work/$name.wav" -C "$music_quality" "$music/$name.ogg" gain -n -6
}

# --- controls
effect button_click_a synth 0.045 sine 1800 fade q 0.002 0.045 0.03
effect button_click_b synth 0.045 sine 1500 fade q 0.002 0.045 0.03
effect list_open synth 0.14 sine 500:950 fade q 0.005 0.14 0.05
effect list_close synth 0.14 sine 950:500 fade q 0.005 0.14 0.05
# --- the stroke
effect stroke_start synth 0.09 sine 660 fade q 0.005 0.09 0.06
jingle point_reached pluck 0.11 A5
# A stroke that did not pass: low and soft, a sigh rather than a buzzer.
effect stroke_miss synth 0.3 sine 300:200 fade q 0.01 0.3 0.2 lowpass 1200 gain -6
# --- results
jingle victory_jingle pluck 0.13 C5 E5 G5 C6 - C6
effect victory_cheer synth 0.7 pinknoise sinc 800-3000 fade q 0.05 0.7 0.4 tremolo 9 40
effect lose synth 0.5 sine 420:160 fade q 0.01 0.5 0.2
effect next_character synth 0.16 sine 600:1200 fade q 0.005 0.16 0.05
# --- rewards and hints
jingle reward_coins square 0.07 B5 E6
effect reward_chime synth 0.5 sine 1320 fade q 0.005 0.5 0.45
jingle hint_appear sine 0.12 E5 B5
effect revival synth 0.4 sine 300:900 fade q 0.01 0.4 0.1
# One tick a second, to loop.
effect countdown_tick synth 0.03 square 1000 fade q 0.002 0.03 0.02 pad 0 0.97

# --- music: eight-second loops
loop home_theme 0.25 \
  C5 E5 G5 E5 A4 C5 E5 C5 F4 A4 C5 A4 G4 B4 D5 B4 C5 E5 G5 E5 A4 C5 E5 C5 F4 A4 C5 A4 G4 B4 D5 G4 \
  -- C3 A2 F2 G2 C3 A2 F2 G2
loop home_theme_calm 0.5 \
  E5 - D5 C5 - A4 - G4 C5 - E5 D5 - C5 - - \
  -- C3 A2 F2 G2
loop game_theme_1 0.25 \
  A4 C5 E5 A5 G5 E5 C5 E5 F4 A4 C5 F5 E5 C5 A4 C5 D4 F4 A4 D5 C5 A4 F4 A4 E4 G#4 B4 E5 D5 B4 G#4 B4 \
  -- A2 F2 D2 E2 A2 F2 D2 E2
loop game_theme_2 0.25 \
  D5 F5 A5 F5 C5 E5 G5 E5 A4 C5 E5 C5 G4 B4 D5 B4 D5 F5 A5 F5 C5 E5 G5 E5 A4 C5 E5 C5 A4 C#5 E5 A5 \
  -- D3 C3 A2 G2 D3 C3 A2 A2
# A soft wash under the game music: filtered noise, faded at both ends so it loops quietly.
raw "$work/game_ambience.wav" synth 8 brownnoise lowpass 400 fade h 1 8 1
sox -q "$work/game_ambience.wav" -C "$music_quality" "$music/game_ambience.ogg" gain -n -18

# --- test fixture: a quarter second of a plain tone, edges unfaded, for the output tests
raw "$work/tone.wav" synth 0.25 sine 440 gain -6
sox -q "$work/tone.wav" -C 5 "$fixtures/tone_250ms.ogg"

du -ch "$sfx"/*.ogg "$music"/*.ogg | tail -1
