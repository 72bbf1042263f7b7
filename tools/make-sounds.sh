#!/usr/bin/env bash
# Makes every default sound of the talking clock into assets/oto/: the spoken words, the two
# opening chimes and the two bird calls. The WAV files are committed, so only whoever changes a
# sound needs the speech synthesiser; the build never runs this script.
#
# Needs sox, perl, open-jtalk, open-jtalk-mecab-naist-jdic, htsengine and the voice
# hts-voice-nitech-jp-atr503-m001 (Debian contrib). Every step is fixed (sox -R, no dates, no
# randomness), so a rerun writes the same bytes and leaves the work tree clean.
set -euo pipefail
cd "$(dirname "$0")/.."

out=assets/oto
dictionary=/var/lib/mecab/dic/open-jtalk/naist-jdic
voice=/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice

# A touch slower and higher than the voice's own delivery: friendlier, and clearer over small
# desktop speakers.
speech_speed=0.95
speech_halftones=2
# Stricter than the voice's default about what is voiced: otherwise the closure of "っ" in the
# minute words hums briefly at a pitch of its own.
speech_voicing=0.8

for tool in sox perl awk open_jtalk hts_engine; do
    if ! command -v "$tool" >/dev/null; then
        echo "make-sounds: $tool is missing" >&2
        exit 1
    fi
done
for file in "$dictionary/sys.dic" "$voice"; do
    if [ ! -e "$file" ]; then
        echo "make-sounds: $file is missing" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The folder holds exactly what this script makes: the build ships every file in it.
mkdir -p "$out"
rm -f "$out"/*.wav

# Work files stay 32-bit float at 44.1 kHz; only the last step rounds to the shipped format.
sox_fixed=(sox -R -D)
float=(-r 44100 -c 1 -e floating-point -b 32)
shipped=(-r 22050 -c 1 -e signed-integer -b 16)

calc() { awk "BEGIN { print $* }"; }

# Writes the finished file at a given loudness: speech by its RMS level, so that the words of one
# announcement sound equally loud, tones by their peak. The peak never goes above -1 dBFS. A
# breath of quiet on either side keeps sounds played back to back apart.
ship() {
    local source=$1 name=$2 measure=$3 level=$4
    local rms peak gain
    read -r rms peak < <("${sox_fixed[@]}" "$source" -n stats 2>&1 |
        awk '/^RMS lev dB/ { r = $4 } /^Pk lev dB/ { p = $4 } END { print r, p }')
    if [ "$measure" = rms ]; then
        gain=$(calc "$level - ($rms)")
    else
        gain=$(calc "$level - ($peak)")
    fi
    gain=$(calc "(($peak) + $gain > -1) ? -1 - ($peak) : $gain")
    "${sox_fixed[@]}" "$source" "${shipped[@]}" "$out/$name.wav" gain "$gain" pad 0.02 0.04
}

# --- spoken words -------------------------------------------------------------------------------

# Open JTalk guesses the pitch accent from its dictionary, and for counted hours and minutes it
# often guesses wrong or splits one word into two accent phrases ("じゅう / にじ"). So each word
# is read from a spelling that gives the right sounds as one accent phrase, and its accent is then
# set in the full-context labels before hts_engine voices them. The accent is the number of the
# mora after which the pitch falls (Tokyo accent; "っ", "ん" and long vowels count as morae).
# The last column raises or lowers a word against the others: "です" always follows an accented
# word, so it is spoken lower, as it would be within the sentence.
#   file  spelling      accent  halftones
words=(
    "AM    午前          1       0"
    "PM    午後          1       0"
    "00時  れいじ        1       0"
    "01時  一時          2       0"
    "02時  二時          1       0"
    "03時  さんじ        1       0"
    "04時  四時          1       0"
    "05時  五時          1       0"
    "06時  六時          2       0"
    "07時  七時          2       0"
    "08時  八時          2       0"
    "09時  九時          1       0"
    "10時  じゅうじ      1       0"
    "11時  ジュウイチジ  4       0"
    "12時  ジュウニじ    3       0"
    "10分  10分          1       0"
    "20分  20分          2       0"
    "30分  30分          3       0"
    "40分  40分          3       0"
    "50分  50分          2       0"
    "DESU  です          1       -3"
)

# Moves the accent of a one-phrase utterance: each mora's distance from the accent nucleus
# (A:a1), the phrase's accent type (F:f2) and how the silences on either side see it (E:e2, G:g2).
reaccent='
    s{/A:-?\d+\+(\d+)\+(\d+)/}{"/A:" . ($1 - $accent) . "+$1+$2/"}e;
    s{/F:(\d+)_\d+#}{/F:$1_$accent#};
    s{/E:(\d+)_\d+!}{/E:$1_$accent!};
    s{/G:(\d+)_\d+%}{/G:$1_$accent%};
'

speak() {
    local name=$1 spelling=$2 accent=$3 halftones=$4
    local labels=$work/$name.lab
    echo "$spelling" | open_jtalk -x "$dictionary" -m "$voice" -ow /dev/null -ot "$work/trace"
    sed -n '/\[Output label\]/,/\[Global parameter\]/p' "$work/trace" |
        awk 'NF == 3 { print $3 }' >"$labels"
    if ! grep -q '/K:1+1-' "$labels"; then
        echo "make-sounds: \"$spelling\" is not read as one accent phrase" >&2
        exit 1
    fi
    perl -i -pe "BEGIN { \$accent = $accent } $reaccent" "$labels"
    hts_engine -m "$voice" -r "$speech_speed" -u "$speech_voicing" \
        -fm "$(calc "$speech_halftones + $halftones")" -ow "$work/voiced.wav" "$labels"
    # Cut the synthesiser's long silences and soften the word's edges, so that words played one
    # after another neither click nor drag.
    "${sox_fixed[@]}" "$work/voiced.wav" "${float[@]}" "$work/trimmed.wav" \
        highpass 70 silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse
    "${sox_fixed[@]}" "$work/trimmed.wav" "$work/word.wav" fade h 0.01 -0 0.04
    ship "$work/word.wav" "$name" rms -19
}

for word in "${words[@]}"; do
    # shellcheck disable=SC2086 # the table's columns are split on purpose
    speak $word
done

# --- chimes and birds ---------------------------------------------------------------------------

# One sine partial: a pitch or a sweep ("1200:1400" linear, "5000/3200" exponential) at a level,
# swelling in over the attack on a quarter sine, then dying away over the rest of its length: "l"
# loses the same decibels every moment and rings out like a bell, "h" holds and then rounds off
# like a whistle.
partial() {
    local target=$1 length=$2 pitch=$3 level=$4 attack=$5 release=$6
    "${sox_fixed[@]}" -n "${float[@]}" "$target" synth "$length" sine "$pitch" vol "$level" \
        fade q "$attack" fade "$release" 0 "$length" "$(calc "$length - $attack")"
}

# Mixes parts into one file; each part is "offset file" and starts that many seconds in.
arrange() {
    local target=$1 offset part index=0
    shift
    local placed=()
    for part in "$@"; do
        read -r offset part <<<"$part"
        index=$((index + 1))
        "${sox_fixed[@]}" "$part" "$work/placed.$index.wav" pad "$offset"
        placed+=(-v 1 "$work/placed.$index.wav")
    done
    "${sox_fixed[@]}" -m "${placed[@]}" "$target"
}

# A soft bell: the fundamental with a faint octave and twelfth that die away sooner, as on a
# struck bar, so the note sounds round rather than bare and never harsh.
bell() {
    local target=$1 frequency=$2 length=$3
    partial "$work/bell.1.wav" "$length" "$frequency" 1 0.01 l
    partial "$work/bell.2.wav" "$(calc "$length * 0.5")" "$(calc "$frequency * 2")" 0.2 0.01 l
    partial "$work/bell.3.wav" "$(calc "$length * 0.25")" "$(calc "$frequency * 3")" 0.05 0.01 l
    arrange "$target" "0 $work/bell.1.wav" "0 $work/bell.2.wav" "0 $work/bell.3.wav"
}

# On the hour: the rising "pin-pon-pan-pon" of a public announcement, C E G C.
bell "$work/c5.wav" 523.25 1.0
bell "$work/e5.wav" 659.26 1.0
bell "$work/g5.wav" 783.99 1.0
bell "$work/c6.wav" 1046.50 1.3
arrange "$work/op.wav" "0 $work/c5.wav" "0.22 $work/e5.wav" "0.44 $work/g5.wav" "0.66 $work/c6.wav"
ship "$work/op.wav" op peak -6

# At the tenth minutes: the two falling notes of a door chime, "pin-pon".
bell "$work/e5.wav" 659.26 1.0
bell "$work/c5.wav" 523.25 1.1
arrange "$work/pp1.wav" "0 $work/e5.wav" "0.36 $work/c5.wav"
ship "$work/pp1.wav" pp1 peak -6

# A bird's note: a sweep with a faint octave above it.
whistle() {
    local target=$1 length=$2 from=$3 to=$4 sweep=$5 attack=$6
    partial "$work/whistle.1.wav" "$length" "$from$sweep$to" 1 "$attack" h
    partial "$work/whistle.2.wav" "$length" "$(calc "$from * 2")$sweep$(calc "$to * 2")" 0.12 \
        "$attack" h
    arrange "$target" "0 $work/whistle.1.wav" "0 $work/whistle.2.wav"
}

# Bird one, a sparrow: two quick falling chirps, "chi-chun". It is also the chirp of every save:
# the player finds "Tori1.wav" by this file's name when no file has that exact case, and a second
# file named apart only by case would collide with this one on a case-insensitive file system.
# So it stays short and quiet.
whistle "$work/chi.wav" 0.07 4400 3000 / 0.006
whistle "$work/chun.wav" 0.09 4000 2700 / 0.006
arrange "$work/tori1.wav" "0 $work/chi.wav" "0.13 $work/chun.wav"
ship "$work/tori1.wav" tori1 peak -18

# Bird two, a bush warbler: a long swelling "hoo", then the quick rising "ho-ke" and the falling
# "kyo".
whistle "$work/hoo.wav" 0.6 1250 1350 : 0.12
whistle "$work/ho.wav" 0.06 1700 2100 : 0.01
whistle "$work/ke.wav" 0.06 2300 2700 : 0.01
whistle "$work/kyo.wav" 0.25 3000 2000 / 0.01
arrange "$work/tori2.wav" "0 $work/hoo.wav" "0.72 $work/ho.wav" "0.8 $work/ke.wav" \
    "0.88 $work/kyo.wav"
ship "$work/tori2.wav" tori2 peak -16
