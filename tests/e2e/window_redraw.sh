#!/usr/bin/env bash
# The real window draws only what changes, yet shows itself whole again when the window
# system has lost its picture: on a settled chapter caption (nothing moves, no frame is drawn)
# the window is unmapped and mapped again, and must look as it did before.
source "$(dirname "$0")/lib.sh"
scratch
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record VELMORA_MIDI_RECORD="$SCRATCH/midi.log"

# Xvfb picks a free display itself and writes its number when it is ready.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$SCRATCH/display" 2>/dev/null &
XVFB=$!
GAME=""
trap 'kill $GAME 2>/dev/null || true; kill $XVFB 2>/dev/null || true; rm -rf "$SCRATCH"' EXIT
for _ in $(seq 100); do (($(wc -l <"$SCRATCH/display") > 0)) && break; sleep 0.1; done
(($(wc -l <"$SCRATCH/display") > 0)) || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$SCRATCH/display")"

"$VELMORA_BUILD/game/velmora" 2>"$SCRATCH/stderr.txt" &
GAME=$!
# No window manager: the window gets the keyboard by hand (SDL may make its window again while
# it sets up drawing, so the first one found can be gone by then).
WID=""
for _ in $(seq 100); do
  WID=$(xdotool search --name '^Velmora$' 2>/dev/null | head -1 || true)
  [[ -n $WID ]] && xdotool windowfocus --sync "$WID" 2>/dev/null && break
  WID=""
  sleep 0.1
done
[[ -n $WID ]] || fail "no window titled Velmora appeared ($(cat "$SCRATCH/stderr.txt"))"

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
