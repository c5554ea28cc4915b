#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real window draws only what changes, yet shows itself whole again when the window
# system has lost its picture: on a settled chapter caption (nothing moves, no frame is drawn)
# the window is unmapped and mapped again, and must look as it did before.
source "$(dirname "$0")/lib.sh"
source "$VELMORA_SOURCE/scripts/real_window.sh"
scratch
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record VELMORA_MIDI_RECORD="$SCRATCH/midi.log"

private_display

"$VELMORA_BUILD/game/velmora" 2>"$SCRATCH/stderr.txt" &
GAME=$!
at_exit "stop_process $GAME"
focus_window || fail "no window titled Velmora appeared ($(cat "$SCRATCH/stderr.txt"))"

# The game starts, and eight steps of chapter 2 bring its first caption, which settles.
for _ in $(seq 9); do xdotool key q; sleep 0.05; done
sleep 2
import -display "$DISPLAY" -window "$WID" "$SCRATCH/before.png"
colours=$(convert "$SCRATCH/before.png" -format %k info:)
((colours > 50)) || fail "the settled caption shows only $colours colours"

xdotool windowunmap --sync "$WID"
xdotool windowmap --sync "$WID"
sleep 1
import -display "$DISPLAY" -window "$WID" "$SCRATCH/after.png"
diff=$(compare -metric AE "$SCRATCH/before.png" "$SCRATCH/after.png" null: 2>&1 || true)
((${diff%%.*} < 100)) || fail "the window was not drawn again after it was mapped again ($diff pixels differ)"
kill -0 $GAME || fail "the game ended"
echo "window_redraw: ok ($colours colours before, $diff pixels differ after mapping again)"
