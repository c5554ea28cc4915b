#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# velmora-midi render: WAV, FLAC and Ogg Vorbis by the name or --format, read back by sox; the
# sample rate and standard output; an output that cannot be written is refused before anything
# is rendered, with the system's reason, and leaves no file.
source "$(dirname "$0")/lib.sh"
scratch
MIDI="$VELMORA_BUILD/tools/midi/velmora-midi"
command -v soxi >/dev/null || { echo "midi_render: sox is not installed"; exit 77; }
# Two seconds of one note at 120 beats per minute.
python3 - <<'PY'
events = bytes([0x00, 0x90, 60, 100, 0x83, 0x00, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00])
head = b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big") + (1).to_bytes(2, "big") + (96).to_bytes(2, "big")
open("note.mid", "wb").write(head + b"MTrk" + len(events).to_bytes(4, "big") + events)
PY

# out | options | what soxi says the file is (type, rate)
while IFS='|' read -r out opts type rate; do
  # shellcheck disable=SC2086  # the options are words
  "$MIDI" render $opts note.mid "$out" >said.txt 2>err.txt || fail "render to $out $opts: $(cat err.txt)"
  expect_eq "$(soxi -t "$out")" "$type" "the type of $out $opts"
  expect_eq "$(soxi -r "$out")" "$rate" "the rate of $out $opts"
  # The note and the release after it: about four seconds.
  d=$(soxi -D "$out")
  awk -v d="$d" 'BEGIN { exit !(d > 3 && d < 5) }' || fail "$out lasts $d s"
  # Not silent.
  peak=$(sox "$out" -n stat 2>&1 | awk '/Maximum amplitude/ { print $3 }')
  awk -v p="$peak" 'BEGIN { exit !(p > 0.01) }' || fail "$out is silent (peak $peak)"
done <<'EOF_CASES'
a.wav||wav|44100
a.flac||flac|44100
a.ogg||vorbis|44100
b.WAV|--rate 22050|wav|22050
a.sound|--format flac|flac|44100
EOF_CASES

# Standard output: a WAV stream, and what was written said on standard error.
"$MIDI" render note.mid - >stream.wav 2>err.txt || fail "render to standard output: $(cat err.txt)"
expect_eq "$(soxi -t stream.wav)" "wav" "the type of the standard output's stream"
grep -q '^standard output: ' err.txt || fail "render - said: $(cat err.txt)"

# Outputs that cannot be written: at once (no sound font needed), the reason, no file left.
mkdir folder.wav
while IFS='|' read -r out opts said; do
  rc=0
  # shellcheck disable=SC2086
  VELMORA_SOUNDFONT=/nonexistent.sf2 "$MIDI" render $opts note.mid "$out" 2>err.txt || rc=$?
  expect_eq "$rc" "1" "exit status of render to $out"
  expect_eq "$(cat err.txt)" "velmora-midi: $said" "render to $out"
done <<'EOF_CASES'
/nonexistent/a.wav||/nonexistent/a.wav: No such file or directory
folder.wav||folder.wav: Is a directory
a.mp3||a.mp3: cannot write this format
EOF_CASES
[[ ! -e a.mp3 ]] || fail "a refused output was left behind"
rc=0
"$MIDI" render --format mp3 note.mid x.wav 2>err.txt || rc=$?
expect_eq "$rc" "2" "exit status of --format mp3 ($(cat err.txt))"
echo "midi_render: ok"
