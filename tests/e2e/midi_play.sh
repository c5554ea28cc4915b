#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# velmora-midi play keeps its self-rewriting progress line for a terminal: into a file or a
# pipe it writes only plain lines.
source "$(dirname "$0")/lib.sh"
scratch
MIDI="$VELMORA_BUILD/tools/midi/velmora-midi"
export VELMORA_MIDI_OUT=record VELMORA_MIDI_RECORD="$SCRATCH/midi.log"
# One note of a second at 120 beats per minute (96 ticks a beat), then the end of the track.
python3 - <<'PY'
events = bytes([0x00, 0x90, 60, 100, 0x81, 0x40, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00])
with open("short.mid", "wb") as f:
    f.write(b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big") + (1).to_bytes(2, "big") + (96).to_bytes(2, "big"))
    f.write(b"MTrk" + len(events).to_bytes(4, "big") + events)
PY

# Standard error to a file, and through a pipe.
rc=0
timeout 30 "$MIDI" play short.mid 2>file.txt || rc=$?
expect_eq "$rc" "0" "exit status of play into a file ($(cat file.txt))"
rc=0
piped=$(timeout 30 "$MIDI" play short.mid 2>&1 >/dev/null | cat) || rc=$?
expect_eq "$rc" "0" "exit status of play into a pipe ($piped)"
for out in "$(cat file.txt)" "$piped"; do
  [[ $out != *$'\r'* && $out != *$'\e'* ]] || fail "terminal control characters outside a terminal: $(cat -A <<<"$out")"
  [[ $(tail -1 <<<"$out") == "end of song" ]] || fail "no plain last line: $(cat -A <<<"$out")"
done

# On a terminal the line rewrites itself.
tty=$(timeout 30 script -qec "'$MIDI' play short.mid" /dev/null) || fail "play on a terminal failed: $tty"
[[ $tty == *$'\r'*" s of "*"end of song"* ]] || fail "no progress line on a terminal: $(cat -A <<<"$tty")"
echo "midi_play: ok"
