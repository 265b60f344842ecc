#!/usr/bin/env bash
# Synthesises every sound of the game with sox and encodes it as MP3 with lame.
#
# Usage: tools/gen_sounds.sh [ASSET_ROOT]   (default: the repository's assets/)
# Needs the Debian packages sox (sox, soxi) and lame.
#
# Repeatable: every sox call runs with -R, which seeds sox's noise generators and dither
# with a fixed number, so the intermediate WAV files are the same bytes on every run.
# The MP3 step is constant bit rate without ReplayGain analysis; with the same lame
# version the MP3s are identical too. Another lame version may choose different frames,
# so compare by ear (or the WAVs), not by checksum, across machines.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="${1:-$here/../assets}"
out="$root/sounds"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

RATE=44100
SOX=(sox -R -V1)
NEW=(-r "$RATE" -c 1 -n -b 16)   # a mono 16-bit buffer made from nothing (rate set on the input, so no resampling)

# ----------------------------------------------------------------------------------------
# helpers
# ----------------------------------------------------------------------------------------

# Encodes a WAV as a mono 44.1 kHz constant-bit-rate MP3. Effects use 64 kbit/s, music 96.
encode() { # wav name kbps
    lame --quiet --noreplaygain --cbr -b "$3" -m m -q 2 --resample 44.1 "$1" "$out/$2"
}

# Mixes WAVs at their given volumes (pairs: volume file ...) into $1, longest input wins.
mix() { # out vol file [vol file ...]
    local dst="$1"; shift
    local args=()
    while [ $# -gt 0 ]; do args+=(-v "$1" "$2"); shift 2; done
    "${SOX[@]}" -m "${args[@]}" "$dst"
}

# Loudness targets (docs/audio.md): the music sits at -18 dBFS RMS with its peaks under
# -3 dBFS; each effect at -21 dBFS RMS over its length with its peaks under -6 dBFS, so
# an effect over the music adds to it without either being normalised to full scale.
MUSIC_RMS_DB=-18; MUSIC_PEAK_DB=-3
EFFECT_RMS_DB=-21; EFFECT_PEAK_DB=-6

# Brings a sound to an RMS level, or lower where its peak would pass the cap.
level() { # in out rms_db peak_cap_db
    local stats rms peak gain
    stats=$("${SOX[@]}" "$1" -n stats 2>&1)
    rms=$(awk '/^RMS lev dB/ {print $4}' <<<"$stats")
    peak=$(awk '/^Pk lev dB/ {print $4}' <<<"$stats")
    gain=$(awk -v r="$rms" -v p="$peak" -v tr="$3" -v tp="$4" \
        'BEGIN { g = tr - r; if (p + g > tp) g = tp - p; printf "%.2f", g }')
    "${SOX[@]}" "$1" "$2" gain "$gain"
}

# Levels an effect to its target, with a short fade so nothing clicks at its end.
finish() { # in out
    "${SOX[@]}" "$1" "$work/faded.wav" fade t 0.004 -0 0.02
    level "$work/faded.wav" "$2" "$EFFECT_RMS_DB" "$EFFECT_PEAK_DB"
}

# A sword whoosh: band-passed noise whose band is pitch-bent upward as the blade passes.
whoosh() { # out seconds centre_hz q bend_cents
    local len="$2"
    "${SOX[@]}" "${NEW[@]}" "$1" synth "$len" pinknoise \
        highpass 250 bandpass "$3" "$4"q \
        bend 0.01,"$5",$(awk "BEGIN{print $len*0.6}") \
        fade q $(awk "BEGIN{print $len*0.35}") "$len" $(awk "BEGIN{print $len*0.55}")
}

# A body thump: a sine whose pitch falls fast, with an exponential decay.
thump() { # out seconds from_hz to_hz
    "${SOX[@]}" "${NEW[@]}" "$1" synth "$2" sine "$3"-"$4" fade p 0.002 "$2" "$2"
}

# A short noise burst: the crack of a blow landing.
crack() { # out seconds lowpass_hz
    "${SOX[@]}" "${NEW[@]}" "$1" synth "$2" whitenoise lowpass "$3" fade p 0 "$2" "$2"
}

# A metallic ring: two inharmonic partials decaying together.
ring() { # out seconds hz1 hz2
    "${SOX[@]}" "${NEW[@]}" "$work/r1.wav" synth "$2" sine "$3" fade p 0.001 "$2" "$2"
    "${SOX[@]}" "${NEW[@]}" "$work/r2.wav" synth "$2" sine "$4" fade p 0.001 "$2" "$2"
    mix "$1" 0.6 "$work/r1.wav" 0.4 "$work/r2.wav"
}

# Silence of a given length, for padding a layer so it starts later in a mix.
silence() { # out seconds
    "${SOX[@]}" "${NEW[@]}" "$1" trim 0 "$2"
}

delayed() { # in out seconds
    "${SOX[@]}" "$1" "$2" pad "$3" 0
}

# ----------------------------------------------------------------------------------------
# hero sword combo: four whooshes, lighter to heavier
# ----------------------------------------------------------------------------------------
attack() { # n seconds centre q bend ring?
    whoosh "$work/w.wav" "$2" "$3" "$4" "$5"
    if [ "$6" = ring ]; then
        ring "$work/rg.wav" 0.25 2650 3910
        mix "$work/a.wav" 0.9 "$work/w.wav" 0.06 "$work/rg.wav"
    else
        cp "$work/w.wav" "$work/a.wav"
    fi
    finish "$work/a.wav" "$work/kaelun_attack$1.wav"
    encode "$work/kaelun_attack$1.wav" "kaelun_attack$1.mp3" 64
}
attack 1 0.22 1400 1.6 900  none
attack 2 0.26 1700 1.4 1100 none
attack 3 0.30 1100 1.2 1300 ring
whoosh "$work/w4a.wav" 0.24 900 1.0 700
whoosh "$work/w4b.wav" 0.30 1300 1.2 1200
delayed "$work/w4b.wav" "$work/w4c.wav" 0.10
ring "$work/rg4.wav" 0.3 2200 3300
mix "$work/a4.wav" 0.8 "$work/w4a.wav" 0.9 "$work/w4c.wav" 0.06 "$work/rg4.wav"
finish "$work/a4.wav" "$work/kaelun_attack4.wav"
encode "$work/kaelun_attack4.wav" kaelun_attack4.mp3 64

# ----------------------------------------------------------------------------------------
# impacts
# ----------------------------------------------------------------------------------------
# A critical blow: deep thump, sharp crack and a bright clang, with a little room.
thump "$work/ct.wav" 0.35 140 38
crack "$work/cc.wav" 0.09 4500
ring "$work/cr.wav" 0.5 1870 2790
mix "$work/crit.wav" 1.0 "$work/ct.wav" 0.7 "$work/cc.wav" 0.35 "$work/cr.wav"
"${SOX[@]}" "$work/crit.wav" "$work/crit2.wav" reverb 30 50 40 pad 0 0.1
finish "$work/crit2.wav" "$work/kaelun_crit.wav"
encode "$work/kaelun_crit.wav" kaelun_crit.mp3 64

# An enemy struck: a dull thud.
thump "$work/et.wav" 0.16 110 50
crack "$work/ec.wav" 0.06 1500
mix "$work/eb.wav" 1.0 "$work/et.wav" 0.6 "$work/ec.wav"
finish "$work/eb.wav" "$work/enemy_beaten.wav"
encode "$work/enemy_beaten.wav" enemy_beaten.mp3 64

# An enemy falls: a falling groan, then the body hits the ground.
"${SOX[@]}" "${NEW[@]}" "$work/eg.wav" synth 0.55 sawtooth 210-70 lowpass 900 \
    tremolo 9 40 fade q 0.03 0.55 0.3
thump "$work/ef.wav" 0.25 90 35
delayed "$work/ef.wav" "$work/ef2.wav" 0.45
crack "$work/ed.wav" 0.08 900
delayed "$work/ed.wav" "$work/ed2.wav" 0.45
mix "$work/edead.wav" 0.5 "$work/eg.wav" 1.0 "$work/ef2.wav" 0.5 "$work/ed2.wav"
finish "$work/edead.wav" "$work/enemy_dead.wav"
encode "$work/enemy_dead.wav" enemy_dead.mp3 64

# The hero is hit: a short grunt over a thud.
"${SOX[@]}" "${NEW[@]}" "$work/hg.wav" synth 0.18 square 190-130 lowpass 700 lowpass 700 \
    fade q 0.01 0.18 0.12
thump "$work/ht.wav" 0.15 120 55
mix "$work/hb.wav" 0.5 "$work/hg.wav" 1.0 "$work/ht.wav"
finish "$work/hb.wav" "$work/kaelun_beaten.wav"
encode "$work/kaelun_beaten.wav" kaelun_beaten.mp3 64

# The hero falls: a long fading cry, then the fall.
"${SOX[@]}" "${NEW[@]}" "$work/kg.wav" synth 0.8 sawtooth 240-80 lowpass 800 lowpass 1200 \
    tremolo 6 30 fade q 0.04 0.8 0.5
thump "$work/kf.wav" 0.3 80 30
delayed "$work/kf.wav" "$work/kf2.wav" 0.7
crack "$work/kd.wav" 0.1 700
delayed "$work/kd.wav" "$work/kd2.wav" 0.7
mix "$work/kdead.wav" 0.5 "$work/kg.wav" 1.0 "$work/kf2.wav" 0.5 "$work/kd2.wav"
finish "$work/kdead.wav" "$work/kaelun_dead.wav"
encode "$work/kaelun_dead.wav" kaelun_dead.mp3 64

# ----------------------------------------------------------------------------------------
# skills
# ----------------------------------------------------------------------------------------
# Fireball: a whoosh launching a flickering flame roar.
"${SOX[@]}" "${NEW[@]}" "$work/f1.wav" synth 0.9 brownnoise lowpass 1800 \
    tremolo 17 45 overdrive 8 fade q 0.06 0.9 0.5
whoosh "$work/f2.wav" 0.4 800 0.9 1500
mix "$work/fire.wav" 1.0 "$work/f1.wav" 0.7 "$work/f2.wav"
finish "$work/fire.wav" "$work/kaelun_skill1.wav"
encode "$work/kaelun_skill1.wav" kaelun_skill1.mp3 64

# Black flame: a crack of dark thunder rolling into a deep roar.
crack "$work/b1.wav" 0.15 5000
"${SOX[@]}" "${NEW[@]}" "$work/b2.wav" synth 1.3 brownnoise lowpass 500 \
    tremolo 11 50 overdrive 12 fade q 0.02 1.3 0.8
thump "$work/b3.wav" 0.6 90 30
mix "$work/bf.wav" 0.6 "$work/b1.wav" 1.0 "$work/b2.wav" 0.9 "$work/b3.wav"
"${SOX[@]}" "$work/bf.wav" "$work/bf2.wav" reverb 50 50 70 pad 0 0.2
finish "$work/bf2.wav" "$work/kaelun_skill2.wav"
encode "$work/kaelun_skill2.wav" kaelun_skill2.mp3 64

# Guardian form: a rising shimmer that ends in a deep transforming boom.
"${SOX[@]}" "${NEW[@]}" "$work/g1.wav" synth 0.7 sine 300-1500 tremolo 24 60 \
    fade q 0.3 0.7 0.05
thump "$work/g2.wav" 1.0 75 28
delayed "$work/g2.wav" "$work/g3.wav" 0.6
"${SOX[@]}" "${NEW[@]}" "$work/g4.wav" synth 0.9 brownnoise lowpass 250 fade p 0.01 0.9 0.8
delayed "$work/g4.wav" "$work/g5.wav" 0.6
mix "$work/gd.wav" 0.35 "$work/g1.wav" 1.0 "$work/g3.wav" 0.7 "$work/g5.wav"
"${SOX[@]}" "$work/gd.wav" "$work/gd2.wav" reverb 40 50 60
finish "$work/gd2.wav" "$work/kaelun_skill3.wav"
encode "$work/kaelun_skill3.wav" kaelun_skill3.mp3 64

# The guardian's swing (also the throw of every projectile): a low, heavy whoosh.
whoosh "$work/aw.wav" 0.42 500 0.9 900
thump "$work/at.wav" 0.3 70 40
mix "$work/aa.wav" 1.0 "$work/aw.wav" 0.35 "$work/at.wav"
finish "$work/aa.wav" "$work/aegor_attack1.wav"
encode "$work/aegor_attack1.wav" aegor_attack1.mp3 64

# ----------------------------------------------------------------------------------------
# music: note sequences on a sample grid, so every loop is an exact number of samples
# ----------------------------------------------------------------------------------------

# Semitones from A4 of a note name such as C5, Bb3 or F#2.
semitones() {
    local name="${1%[0-9]}" oct="${1: -1}" idx
    case "${name:0:1}" in
        C) idx=0 ;; D) idx=2 ;; E) idx=4 ;; F) idx=5 ;; G) idx=7 ;; A) idx=9 ;; B) idx=11 ;;
    esac
    case "${name:1}" in b) idx=$((idx - 1)) ;; "#") idx=$((idx + 1)) ;; esac
    echo $(((oct - 4) * 12 + idx - 9))
}

# One note of an instrument filling exactly the given number of samples.
note() { # out instrument note samples
    local n="$1" len="$4s" semi
    if [ "$3" = r ]; then "${SOX[@]}" "${NEW[@]}" "$n" trim 0 "$len"; return; fi
    semi="%$(semitones "$3")"
    case "$2" in
        pluck) "${SOX[@]}" "${NEW[@]}" "$n" synth "$len" pluck "$semi" fade t 0 "$len" 0.03 ;;
        bass)  "${SOX[@]}" "${NEW[@]}" "$n" synth "$len" pluck "$semi" lowpass 600 fade t 0 "$len" 0.04 ;;
        flute) "${SOX[@]}" "${NEW[@]}" "$n" synth "$len" triangle "$semi" tremolo 5.5 18 \
                   lowpass 2500 fade t 0.03 "$len" 0.06 ;;
        pad)   "${SOX[@]}" "${NEW[@]}" "$n" synth "$len" sine "$semi" sine "$semi" \
                   remix 1 fade t 0.4 "$len" 0.4 ;;
    esac
}

# A track from tokens "NOTE:eighths" ("r" rests), concatenated on a grid of `eighth` samples.
track() { # out instrument eighth_samples tokens...
    local dst="$1" inst="$2" eighth="$3" i=0 files=() tok
    shift 3
    for tok in "$@"; do
        note "$work/n_$i.wav" "$inst" "${tok%%:*}" $((eighth * ${tok##*:}))
        files+=("$work/n_$i.wav")
        i=$((i + 1))
    done
    "${SOX[@]}" "${files[@]}" "$dst"
    rm -f "${files[@]}"
}

# A drum hit padded to fill one slot of the grid.
drum_slot() { # out hit.wav samples
    "${SOX[@]}" "$2" "$1" pad 0 "$3s" trim 0 "$3s"
}

# Makes a loop seamless: the reverb tail of the end is carried into the start by rendering
# the loop twice and keeping the second pass.
loop_reverb() { # in out reverberance
    local len
    len=$(soxi -s "$1")
    "${SOX[@]}" "$1" "$1" "$work/twice.wav"
    "${SOX[@]}" "$work/twice.wav" "$work/wet.wav" reverb "$3" 50 80
    "${SOX[@]}" "$work/wet.wav" "$work/loop.wav" trim "${len}s" "${len}s"
    level "$work/loop.wav" "$2" "$MUSIC_RMS_DB" "$MUSIC_PEAK_DB"
}

# Background (menu) music: a calm koto-like tune in D minor pentatonic, 84 beats a minute.
E8=15750   # samples per eighth note
track "$work/bg_mel.wav" pluck $E8 \
    A4:2 D5:2 F5:2 G5:1 A5:1   G5:3 F5:1 D5:4   C5:2 D5:2 F5:2 A5:2   G5:6 r:2 \
    A5:2 C6:2 A5:1 G5:1 F5:2   G5:2 A5:2 D5:4   F5:2 G5:1 F5:1 D5:2 C5:2   D5:6 r:2
bass_bar() { echo "$1:4 $2:2 $1:2"; }
# shellcheck disable=SC2046
track "$work/bg_bass.wav" bass $E8 $(bass_bar D2 A2) $(bass_bar D2 A2) $(bass_bar F2 C3) \
    $(bass_bar C2 G2) $(bass_bar F2 C3) $(bass_bar D2 A2) $(bass_bar C2 G2) $(bass_bar D2 A2)
track "$work/bg_pad1.wav" pad $E8 D3:8 D3:8 F3:8 C3:8 F3:8 D3:8 C3:8 D3:8
track "$work/bg_pad2.wav" pad $E8 A3:8 A3:8 C4:8 G3:8 C4:8 A3:8 G3:8 A3:8
mix "$work/bg_mix.wav" 0.8 "$work/bg_mel.wav" 0.6 "$work/bg_bass.wav" \
    0.12 "$work/bg_pad1.wav" 0.10 "$work/bg_pad2.wav"
loop_reverb "$work/bg_mix.wav" "$work/background.wav" 60
encode "$work/background.wav" background.mp3 96

# Battle music: taiko drums, a driving bass and a flute line in A minor pentatonic, 120 bpm.
B8=11025   # samples per eighth note
thump "$work/taiko_raw.wav" 0.24 105 48
crack "$work/taiko_skin.wav" 0.04 1200
mix "$work/taiko.wav" 1.0 "$work/taiko_raw.wav" 0.4 "$work/taiko_skin.wav"
"${SOX[@]}" "${NEW[@]}" "$work/rim.wav" synth 0.07 whitenoise bandpass 2500 2q fade p 0 0.07 0.07
drum_slot "$work/T.wav" "$work/taiko.wav" $B8
drum_slot "$work/k.wav" "$work/rim.wav" $B8
"${SOX[@]}" "${NEW[@]}" "$work/_.wav" trim 0 "${B8}s"
bar=(T _ k T T _ k k)   # one bar of eighths: T big drum, k rim, _ nothing
drums=()
for _b in $(seq 12); do for h in "${bar[@]}"; do drums+=("$work/$h.wav"); done; done
"${SOX[@]}" "${drums[@]}" "$work/bt_drums.wav"

ostinato() { # root fifth octave-up-third fourth
    echo "$1:1 $1:1 $2:1 $1:1 $3:1 $1:1 $4:1 $2:1"
}
# shellcheck disable=SC2046
track "$work/bt_bass.wav" bass $B8 \
    $(ostinato A2 E3 G2 C3) $(ostinato A2 E3 G2 C3) $(ostinato A2 E3 G2 C3) $(ostinato A2 E3 G2 C3) \
    $(ostinato G2 D3 A2 C3) $(ostinato G2 D3 A2 C3) $(ostinato C3 G3 A2 D3) $(ostinato C3 G3 A2 D3) \
    $(ostinato A2 E3 G2 C3) $(ostinato A2 E3 G2 C3) $(ostinato D3 A3 C3 E3) $(ostinato E2 A2 D3 G2)
track "$work/bt_mel.wav" flute $B8 r:16 \
    A4:1 C5:1 D5:1 E5:1 G5:2 E5:2   D5:2 C5:1 A4:1 C5:4 \
    E5:1 G5:1 A5:2 G5:1 E5:1 D5:2   E5:6 r:2 \
    A5:1 G5:1 E5:1 D5:1 C5:2 D5:2   E5:2 G5:2 E5:2 D5:2 \
    C5:1 D5:1 E5:2 D5:1 C5:1 A4:2   A4:6 r:2 \
    r:16
mix "$work/bt_mix.wav" 0.9 "$work/bt_drums.wav" 0.7 "$work/bt_bass.wav" 0.45 "$work/bt_mel.wav"
loop_reverb "$work/bt_mix.wav" "$work/battle.wav" 25
encode "$work/battle.wav" battle.mp3 96

echo "wrote $(ls "$out"/*.mp3 | wc -l) sounds to $(cd "$out" && pwd)"
