#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# velmora-midi fails as its peers do: a device or sound card that is not there ends play with
# status 1 and says so; files come from standard input with "-"; a file that cannot be read
# gives the system's reason, one cut short a warning; every line on standard error starts with
# the program's name. dump shows a text meta event with its type and length.
source "$(dirname "$0")/lib.sh"
scratch
MIDI="$VELMORA_BUILD/tools/midi/velmora-midi"
# A second-long note after a text meta event ("hello": FF 01 05 ...), then the end of the track.
python3 - <<'PY'
events = bytes([0x00, 0xFF, 0x01, 5]) + b"hello" + bytes([0x00, 0x90, 60, 100, 0x81, 0x40, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00])
track = b"MTrk" + len(events).to_bytes(4, "big") + events
head = b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big") + (1).to_bytes(2, "big") + (96).to_bytes(2, "big")
open("short.mid", "wb").write(head + track)
open("cut.mid", "wb").write((head + track)[:-6])
PY

# Every line of standard error is the program's own.
own_lines() { ! grep -v '^velmora-midi: ' "$1" >/dev/null || fail "a line of $2 is not velmora-midi's: $(cat "$1")"; }

# play: an ALSA port that is not there; the synthesizer with no sound device behind it.
rc=0
timeout 30 "$MIDI" play --out 128:0 short.mid 2>err.txt || rc=$?
expect_eq "$rc" "1" "exit status of play --out 128:0 ($(cat err.txt))"
grep -q '128:0' err.txt || fail "play --out 128:0 does not name the port: $(cat err.txt)"
own_lines err.txt "play --out 128:0"
rc=0
SDL_AUDIODRIVER=no-such-driver timeout 30 "$MIDI" play --out synth short.mid 2>err.txt || rc=$?
expect_eq "$rc" "1" "exit status of play without a sound device ($(cat err.txt))"
grep -q 'cannot open a sound device' err.txt || fail "play without a sound device: $(cat err.txt)"
own_lines err.txt "play without a sound device"

# dump: "-" reads standard input; the text event shows its type and length.
"$MIDI" dump short.mid >file.txt 2>err.txt
"$MIDI" dump - <short.mid >stdin.txt 2>>err.txt
cmp -s file.txt stdin.txt || fail "dump - differs from dump FILE: $(diff file.txt stdin.txt)"
grep -q $'\tFF 01 05 68 65 6C 6C 6F$' file.txt || fail "the text event is not shown whole: $(head -3 file.txt)"
rc=0
VELMORA_MIDI_OUT=record VELMORA_MIDI_RECORD=midi.log timeout 30 "$MIDI" play - <short.mid 2>play.txt || rc=$?
expect_eq "$rc" "0" "exit status of play - ($(cat play.txt))"
grep -q '90 3C 64' midi.log || fail "play - did not play the note: $(cat midi.log)"

# A file cut short: a warning, and what was read is shown.
"$MIDI" dump cut.mid >cut.txt 2>>err.txt || fail "a file cut short is refused: $(cat err.txt)"
grep -q '^velmora-midi: cut.mid: warning: ' err.txt || fail "no warning for a file cut short: $(cat err.txt)"
grep -q $'\t90 3C 64$' cut.txt || fail "the note before the cut is not shown: $(cat cut.txt)"
own_lines err.txt "dump"

# Files that cannot be read: the system's reason.
rc=0
"$MIDI" dump missing.mid 2>err.txt || rc=$?
expect_eq "$rc" "1" "exit status of dump of a missing file"
expect_eq "$(cat err.txt)" "velmora-midi: missing.mid: No such file or directory" "dump of a missing file"
rc=0
"$MIDI" dump . 2>err.txt || rc=$?
expect_eq "$rc" "1" "exit status of dump of a folder"
expect_eq "$(cat err.txt)" "velmora-midi: .: Is a directory" "dump of a folder"
echo "midi_failures: ok"
