#!/usr/bin/env bash
# Synthesises the game's sound clips and the menu music with sox into data/AudioClip/.
# Deterministic (sox -R): running it again gives the same files. Looped clips are made seamless by
# rendering past the loop end and cross-fading that tail into the head (music: the middle of three
# passes, so the reverb of one pass rings into the next).
# Usage: tools/sound/make_sounds.sh [OUT_DIR]   (default: data/AudioClip beside this script's repo)
set -euo pipefail

repo="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$repo/data/AudioClip}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

RATE=44100
SOX=(sox -R -q)
# Every intermediate is a 32-bit float mono WAV at one rate, so that sox never resamples or clips.
FMT=(-r $RATE -c 1 -e floating-point -b 32)

# tone FILE SECONDS SYNTH-ARGS... [-- EFFECTS...]: one synthesised note.
tone() {
  local file="$1" seconds="$2"
  shift 2
  local synth=() effects=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do synth+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  effects=("$@")
  "${SOX[@]}" -n "${FMT[@]}" "$work/$file" synth "$seconds" "${synth[@]}" "${effects[@]}"
}

silence() { "${SOX[@]}" -n "${FMT[@]}" "$work/$1" trim 0 "$2"; }
mix() {  # mix OUT IN... : plain sum, no scaling
  local dest="$1"
  shift
  local inputs=()
  for f in "$@"; do inputs+=(-v 1 "$work/$f"); done
  if [ $# -eq 1 ]; then cp "$work/$1" "$work/$dest"; else "${SOX[@]}" -m "${inputs[@]}" "$work/$dest"; fi
}
concat() {
  local dest="$1"
  shift
  local inputs=()
  for f in "$@"; do inputs+=("$work/$f"); done
  "${SOX[@]}" "${inputs[@]}" "$work/$dest"
}
# Loudness by kind: the RMS level of the whole clip in dBFS, so that eight channels and the music
# sum to a clean mix (the back end limits what is left). No clip peaks above -1 dBFS.
declare -A TARGET=([ui]=-19 [pickup]=-16 [impact]=-14 [jingle]=-16 [loop]=-22 [music]=-18)
# level_gain FILE KIND: the gain in dB that brings FILE to its kind's target, held down by the peak.
level_gain() {
  [ -n "${TARGET[$2]:-}" ] || { echo "make_sounds: unknown loudness kind '$2'" >&2; exit 1; }
  sox "$1" -n stats 2>&1 | awk -v t="${TARGET[$2]}" '
    /^Pk lev dB/ {pk = $4} /^RMS lev dB/ {rms = $4}
    END {g = t - rms; if (g > -1 - pk) g = -1 - pk; printf "%.2f", g}'
}
# Final clip: 16-bit PCM WAV at its kind's level, with short fades so no clip starts or ends with a click.
finish() {  # finish SRC NAME FADE_IN FADE_OUT KIND
  "${SOX[@]}" "$work/$1" "$work/_faded.wav" fade q "$3" -0 "$4"
  "${SOX[@]}" "$work/_faded.wav" -r $RATE -c 1 -b 16 -e signed-integer "$out/$2.wav" \
    gain "$(level_gain "$work/_faded.wav" "$5")"
}
# A looped clip at its kind's level (no fades: the loop is seamless).
finish_loop() {  # finish_loop SRC NAME KIND
  "${SOX[@]}" "$work/$1" -r $RATE -c 1 -b 16 -e signed-integer "$out/$2.wav" \
    gain "$(level_gain "$work/$1" "$3")"
}
# A seamless loop of LOOP seconds from SRC, which must be at least LOOP + XF seconds long.
seamless() {  # seamless SRC DEST LOOP XF
  local src="$1" dest="$2" loop="$3" xf="$4"
  "${SOX[@]}" "$work/$src" "$work/_body.wav" trim "$xf" "=$loop"
  "${SOX[@]}" "$work/$src" "$work/_tail.wav" trim "$loop" "$xf" fade q 0 "$xf" "$xf"
  "${SOX[@]}" "$work/$src" "$work/_head.wav" trim 0 "$xf" fade q "$xf"
  mix _xf.wav _tail.wav _head.wav
  concat "$dest" _body.wav _xf.wav
}

# ---- interface and pick-ups ----------------------------------------------------------------------
# UI - click 08: a soft, short wooden tick.
tone c8a.wav 0.05 sine 1900 -- fade q 0.001 0.05 0.045 gain -6
tone c8b.wav 0.05 pinknoise -- highpass 2500 fade q 0.001 0.05 0.048 gain -16
mix c8.wav c8a.wav c8b.wav
finish c8.wav "UI - click 08" 0.001 0.01 ui

# UI - click 06: the bright tick of one coin landing in the counter.
tone c6a.wav 0.03 square 1568 -- fade q 0.001 0.03 0.02 gain -14
tone c6b.wav 0.09 sine 2093 -- fade q 0.001 0.09 0.08 gain -8
concat c6.wav c6a.wav c6b.wav
finish c6.wav "UI - click 06" 0.001 0.02 ui

# Pickup Coin Fane: the two-note coin chime (B5 then E6).
tone pc1.wav 0.07 square 988 sine 988 -- fade q 0.002 0.07 0.01 gain -12
tone pc2.wav 0.32 square 1319 sine 1319 -- fade q 0.002 0.32 0.3 gain -12
concat pc.wav pc1.wav pc2.wav
finish pc.wav "Pickup Coin Fane" 0.002 0.05 pickup

# Pickup Key: a quick bell arpeggio up an E major triad with a shimmer on top.
tone k1.wav 0.09 sine E6 -- fade q 0.002 0.09 0.05 gain -8
tone k2.wav 0.09 sine G#6 -- fade q 0.002 0.09 0.05 gain -8
tone k3.wav 0.55 sine B6 sine E7 -- fade q 0.002 0.55 0.5 tremolo 14 30 gain -10
concat k.wav k1.wav k2.wav k3.wav
"${SOX[@]}" "$work/k.wav" "$work/k_r.wav" reverb 30 50 60 pad 0 0.3
finish k_r.wav "Pickup Key" 0.002 0.2 pickup

# SpawnPoint: a bubbly upward chirp for a spare ball.
tone sp1.wav 0.12 sine 500-900 -- fade q 0.005 0.12 0.04 gain -6
tone sp2.wav 0.22 sine 700-1400 -- fade q 0.005 0.22 0.15 tremolo 24 40 gain -6
concat sp.wav sp1.wav sp2.wav
finish sp.wav "SpawnPoint" 0.005 0.08 pickup

# Gift_small: a little sparkle of three bell notes rising (chest item, wheel prize).
tone g1.wav 0.12 sine C6 sine C7 -- fade q 0.002 0.12 0.08 gain -10
tone g2.wav 0.12 sine E6 sine E7 -- fade q 0.002 0.12 0.08 gain -10
tone g3.wav 0.6 sine G6 sine G7 -- fade q 0.002 0.6 0.55 gain -9
concat g.wav g1.wav g2.wav g3.wav
"${SOX[@]}" "$work/g.wav" "$work/g_r.wav" reverb 40 50 70 pad 0 0.4
finish g_r.wav "Gift_small" 0.002 0.3 pickup

# Gate_2.1: the level-won fanfare, a plucked C major arpeggio landing on a held chord.
i=0
for n in C5 E5 G5 C6; do
  tone "w$i.wav" 0.14 pluck "$n" -- fade q 0.002 0.14 0.04 gain -8
  i=$((i + 1))
done
tone wc1.wav 1.1 pluck C5 -- fade q 0.002 1.1 1.0 gain -14
tone wc2.wav 1.1 pluck E5 -- fade q 0.002 1.1 1.0 gain -14
tone wc3.wav 1.1 pluck G5 -- fade q 0.002 1.1 1.0 gain -14
tone wc4.wav 1.1 sine C6 -- fade q 0.05 1.1 0.9 gain -22
mix wchord.wav wc1.wav wc2.wav wc3.wav wc4.wav
concat win.wav w0.wav w1.wav w2.wav w3.wav wchord.wav
"${SOX[@]}" "$work/win.wav" "$work/win_r.wav" reverb 40 50 80 pad 0 0.5
finish win_r.wav "Gate_2.1" 0.002 0.4 jingle

# ---- the ball -----------------------------------------------------------------------------------
# Respawn: a rising, wobbling whoosh as the ball comes back.
tone rs1.wav 0.6 sine 250-1000 -- gain -8 fade q 0.05 0.6 0.25 tremolo 9 60
tone rs2.wav 0.6 pinknoise -- bandpass 1200 1.5q fade q 0.2 0.6 0.3 gain -20
mix rs.wav rs1.wav rs2.wav
finish rs.wav "Respawn" 0.02 0.1 jingle

# Collision Floor: a heavy, low thud.
tone cf1.wav 0.22 sine 95-45 -- fade q 0.002 0.22 0.2 gain -8
tone cf2.wav 0.12 brownnoise -- lowpass 600 fade q 0.001 0.12 0.11 gain -12
mix cf.wav cf1.wav cf2.wav
finish cf.wav "Collision Floor" 0.001 0.05 impact

# Collision Objects Lower: a duller knock against an obstacle.
tone co1.wav 0.16 triangle 210-120 -- fade q 0.001 0.16 0.15 gain -8
tone co2.wav 0.08 pinknoise -- lowpass 1500 fade q 0.001 0.08 0.075 gain -14
mix co.wav co1.wav co2.wav
finish co.wav "Collision Objects Lower" 0.001 0.04 impact

# Trampoline: a springy boing.
tone tr.wav 0.45 sine 180-520 -- gain -8 fade q 0.005 0.45 0.35 tremolo 18 50
"${SOX[@]}" "$work/tr.wav" "$work/tr_r.wav" reverb 20 50 40 pad 0 0.15
finish tr_r.wav "Trampoline" 0.005 0.12 jingle

# Rolling Floor (looped): the low rumble of a heavy ball on a rail or floor.
tone rf_src.wav 2.5 brownnoise -- gain -12 lowpass 320 lowpass 320
tone rf_hum.wav 2.5 sine 55 -- gain -30
mix rf_mix.wav rf_src.wav rf_hum.wav
seamless rf_mix.wav rf_loop.wav 2 0.4
finish_loop rf_loop.wav "Rolling Floor" loop

# Rolling Pipe (looped): the hollow, resonant roll inside a pipe.
tone rp_src.wav 2.5 brownnoise -- gain -12 bandpass 700 3q bandpass 700 3q
tone rp_res.wav 2.5 sine 140 -- gain -32 tremolo 3 40
mix rp_mix.wav rp_src.wav rp_res.wav
"${SOX[@]}" "$work/rp_mix.wav" "$work/rp_fx.wav" reverb 50 50 60
seamless rp_fx.wav rp_loop.wav 2 0.4
finish_loop rp_loop.wav "Rolling Pipe" loop

# ---- the wheel ----------------------------------------------------------------------------------
# zhuanpan: the ratchet of the lucky wheel starting to spin, ticks coming faster then settling.
tone tick.wav 0.025 square 2400 sine 1200 -- fade q 0.001 0.025 0.02 gain -10
parts=()
for gap in 0.20 0.16 0.13 0.11 0.09 0.08 0.07 0.06 0.06 0.06 0.06 0.06 0.06 0.06 0.06 0.06 0.07 0.08; do
  silence "gap_$gap.wav" "$gap"
  parts+=(tick.wav "gap_$gap.wav")
done
concat zp.wav "${parts[@]}"
finish zp.wav "zhuanpan" 0.001 0.1 jingle

# ---- menu music ---------------------------------------------------------------------------------
# "music velvet comet run": 16 s at 120 beats a minute, C - Am - F - G, two bars each: a warm pad,
# a plucked eighth-note arpeggio, a soft bass on the beats and a light hat on the off-beats.
BEAT=0.5
chords=("C4 E4 G4 C5" "A3 C4 E4 A4" "F3 A3 C4 F4" "G3 B3 D4 G4")
roots=(C2 A1 F1 G1)
pad=() arp=() bass=() hats=()
for c in 0 1 2 3; do
  read -r n1 n2 n3 n4 <<<"${chords[$c]}"
  tone "pad$c.wav" 4 sine "$n1" sine "$n2" sine "$n3" -- fade q 0.4 4 0.6 gain -16
  pad+=("pad$c.wav")
  pattern=("$n1" "$n2" "$n3" "$n4" "$n3" "$n2" "$n3" "$n4")
  for rep in 0 1; do
    for k in 0 1 2 3 4 5 6 7; do
      f="arp${c}_${rep}_$k.wav"
      tone "$f" 0.25 pluck "${pattern[$k]}" -- fade q 0.003 0.25 0.08 gain -12
      arp+=("$f")
    done
  done
  for b in 0 1 2 3 4 5 6 7; do
    f="bass${c}_$b.wav"
    tone "$f" $BEAT sine "${roots[$c]}" triangle "${roots[$c]}" -- fade q 0.01 $BEAT 0.2 gain -10
    bass+=("$f")
    silence "hat${c}_${b}a.wav" 0.25
    tone "hat${c}_${b}b.wav" 0.25 whitenoise -- gain -30 highpass 8000 fade q 0.001 0.25 0.22
    hats+=("hat${c}_${b}a.wav" "hat${c}_${b}b.wav")
  done
done
concat m_pad.wav "${pad[@]}"
concat m_arp.wav "${arp[@]}"
concat m_bass.wav "${bass[@]}"
concat m_hat.wav "${hats[@]}"
mix m_pass.wav m_pad.wav m_arp.wav m_bass.wav m_hat.wav
concat m_three.wav m_pass.wav m_pass.wav m_pass.wav
"${SOX[@]}" "$work/m_three.wav" -c 2 "$work/m_wide.wav" remix 1 1 reverb 40 50 90 50 10
LOOP_SAMPLES=$((16 * RATE))
"${SOX[@]}" "$work/m_wide.wav" "$work/m_loop.wav" trim "${LOOP_SAMPLES}s" "${LOOP_SAMPLES}s"
"${SOX[@]}" "$work/m_loop.wav" -C 5 "$out/music velvet comet run.ogg" gain "$(level_gain "$work/m_loop.wav" music)"

ls -l "$out"
