#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real game in a real window under Xvfb: the window opens titled "Velmora" at 600 x 360,
# cannot be resized, shows a picture, and reacts to a click.
source "$(dirname "$0")/lib.sh"
scratch
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record VELMORA_MIDI_RECORD="$SCRATCH/midi.log"

private_display
"$VELMORA_BUILD/game/velmora" 2>"$SCRATCH/stderr.txt" &
GAME=$!
at_exit 'stop_process $GAME'

WID=$(find_window '^Velmora$') || fail "no window titled Velmora appeared ($(cat "$SCRATCH/stderr.txt"))"

geom=$(xwininfo -id "$WID")
w=$(awk '/Width:/ {print $2}' <<<"$geom"); h=$(awk '/Height:/ {print $2}' <<<"$geom")
expect_eq "$w x $h" "600 x 360" "client size"
hints=$(xprop -id "$WID" WM_NORMAL_HINTS)
grep -q "minimum size: 600 by 360" <<<"$hints" || fail "no fixed minimum size: $hints"
grep -q "maximum size: 600 by 360" <<<"$hints" || fail "no fixed maximum size: $hints"

sleep 1
import -display "$DISPLAY" -window "$WID" "$SCRATCH/title.png"
colours=$(convert "$SCRATCH/title.png" -format %k info:)
(( colours > 50 )) || fail "the title screen has only $colours colours"

xdotool mousemove --window "$WID" 300 200 click 1
sleep 1.5
import -display "$DISPLAY" -window "$WID" "$SCRATCH/story.png"
diff=$(compare -metric AE "$SCRATCH/title.png" "$SCRATCH/story.png" null: 2>&1 || true)
(( ${diff%%.*} > 10000 )) || fail "the window did not change after a click ($diff pixels differ)"
kill -0 $GAME || fail "the game ended after a click"
# SDL turns SIGTERM into a quit request, as closing the window would.
kill -TERM $GAME
for _ in $(seq 50); do kill -0 $GAME 2>/dev/null || break; sleep 0.1; done
kill -0 $GAME 2>/dev/null && fail "the game did not end when asked to quit"
wait $GAME || fail "the game exited with an error: $(cat "$SCRATCH/stderr.txt")"
echo "window: ok ($colours colours on the title, $diff pixels changed by the click)"
