#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures how closely the title music keeps the song's own times while it fades in: runs the
# real game in a real window under Xvfb with the recording MIDI device, then sets every note it
# started beside the note's time from `velmora-midi dump` (counted from the player's start,
# the device reset that comes with it) and prints how late each note was, every second or so,
# the extremes, and how far the notes stray from each other (the tempo kept or not). Then the
# same song played as long by `velmora-midi play`, without a fade, the same way: the sequencer's
# own lateness, which the title's is set beside note by note.
#   bench/title_music_timing.sh [SECONDS]    how long the title is listened to (default 12)
# VELMORA_GAME names another build of the game (to measure before and after side by side).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECS=${1:-12}
GAME_BIN=$(realpath -- "${VELMORA_GAME:-$ROOT/build/game/velmora}")
MIDI_BIN=$(realpath -- "${VELMORA_MIDI:-$ROOT/build/tools/midi/velmora-midi}")
for b in "$GAME_BIN" "$MIDI_BIN"; do
  [[ -x $b ]] || { echo "title_music_timing: no program at $b (build it first)" >&2; exit 2; }
done

source "$ROOT/scripts/real_window.sh"
game_display title_music_timing
export VELMORA_MIDI_OUT=record VELMORA_MIDI_RECORD="$TMP/midi.log"
cd "$ROOT/data"
"$MIDI_BIN" dump files/1.mid >"$TMP/dump.tsv" 2>/dev/null
"$GAME_BIN" 2>"$TMP/stderr" &
GAME=$!
sleep "$SECS"
kill -0 "$GAME" 2>/dev/null || { echo "title_music_timing: the game ended: $(cat "$TMP/stderr")" >&2; exit 1; }
kill -TERM "$GAME"
wait "$GAME" 2>/dev/null || true
GAME=""
VELMORA_MIDI_RECORD="$TMP/play.log" timeout -s INT "$SECS" "$MIDI_BIN" play files/1.mid \
  >/dev/null 2>&1 || true

python3 - "$TMP/dump.tsv" "$TMP/midi.log" "$TMP/play.log" <<'PY'
import sys
dump, log, play = sys.argv[1:4]
song = []  # (time, text) of every note-on, in playing order
for line in open(dump):
    f = line.rstrip("\n").split("\t")
    if len(f) >= 8 and f[7].startswith("9") and not f[7].endswith(" 00"):
        song.append((int(f[2]), f[7]))

def lateness(path, who):
    """(song time, ms late) of every note-on in a recording, counted from its first reset."""
    start, played = None, []
    for line in open(path):
        f = line.split(None, 2)
        if len(f) < 2:
            continue
        if f[1] == "reset" and start is None:
            start = int(f[0])
        elif f[1] == "short" and start is not None and f[2].startswith("9"):
            if not f[2].strip().endswith(" 00"):  # a note-on of velocity 0 ends a note
                played.append((int(f[0]) - start, f[2].strip()))
    if start is None or not played:
        sys.exit(f"title_music_timing: {who} recorded no notes")
    late = []
    for (t, text), (want, expect) in zip(played, song):
        if text != expect:
            sys.exit(f"title_music_timing: {who}'s note {len(late) + 1} is {text}, the song says {expect}")
        late.append((want, t - want))
    return late

def summary(who, late):
    ds = [d for _, d in late]
    print(f"{who}: {len(ds)} notes over {late[-1][0] / 1000:.1f} s: lateness from {min(ds)} to {max(ds)} ms; "
          f"spread {max(ds) - min(ds)} ms; against the first note, each within {max(abs(d - ds[0]) for d in ds)} ms")

title = lateness(log, "the title")
shown = -1000
for want, d in title:
    if want - shown >= 1000:
        print(f"song {want / 1000:6.2f} s   played {d:5d} ms late")
        shown = want
# Every note is late by the sequencer's start (its clock begins with its first tick) and by up to
# one tick: the spread is how far the music strays from its own tempo.
summary("title (fading in)", title)
reference = lateness(play, "velmora-midi play")
summary("velmora-midi play (no fade)", reference)
diff = [a - b for (_, a), (_, b) in zip(title, reference)]
print(f"title against play, note by note ({len(diff)} notes): from {min(diff)} to {max(diff)} ms")
PY
