#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real window at `--scale 2` under Xvfb: it measures 1200 x 720, its text is drawn at that
# size (edges finer than the 2 x 2 blocks of a 600 x 360 frame blown up), a click lands on the
# same control as at scale 1, and Escape opens the menu, over which nothing of the game moves.
source "$(dirname "$0")/lib.sh"
scratch
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record VELMORA_MIDI_RECORD="$SCRATCH/midi.log"
private_display 1920x1080x24
window_manager

"$VELMORA_BUILD/game/velmora" --scale 2 2>"$SCRATCH/stderr.txt" &
GAME=$!
at_exit "stop_process $GAME"
WID=$(find_window '^Velmora$') || fail "no window titled Velmora appeared ($(cat "$SCRATCH/stderr.txt"))"
xdotool windowfocus --sync "$WID" || fail "the window took no focus"

geom=$(xwininfo -id "$WID")
w=$(awk '/Width:/ {print $2}' <<<"$geom"); h=$(awk '/Height:/ {print $2}' <<<"$geom")
expect_eq "$w x $h" "1200 x 720" "client size at scale 2"
grep -q "^scale = 2$" "$XDG_CONFIG_HOME/velmora/settings.ini" || fail "the scale was not kept"

# The title caption "Velmora" stands at top 88, centred: its text has edges of its own.
sleep 1
shot "$SCRATCH/title.png" "$WID"
text=$(mixed_blocks "$SCRATCH/title.png" 500 170 200 40)
((text > 40)) || fail "the caption's text is not drawn at scale 2 ($text mixed 2 x 2 blocks)"
# The title picture itself is enlarged by whole pixels (sharp, the default).
sky=$(mixed_blocks "$SCRATCH/title.png" 0 0 400 140)
expect_eq "$sky" "0" "mixed 2 x 2 blocks in the sharp picture"

# Into action mode; the person at place 1 stands at 380,212 (41 x 58) in the layout. A click on
# her middle at twice the coordinates starts the conversation: the black message panel
# (88,271, 425 x 78) comes up.
xdotool key q
for _ in $(seq 59); do xdotool key q; sleep 0.03; done
sleep 1.5
xdotool mousemove --window "$WID" $((2 * 400)) $((2 * 241)) click 1
sleep 2
shot "$SCRATCH/talk.png" "$WID"
black=$(convert "$SCRATCH/talk.png" -crop 800x120+200+560 +repage -fx 'intensity<0.05?1:0' -format '%[fx:mean]' info:)
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) > 0.6 else 1)" "$black" \
  || fail "a click on the person at scale 2 did not open the message panel (black share $black)"

# Escape: the menu, and the game stands still under it (the command button's flash, the typing,
# every timer). Two shots a second apart are the same.
xdotool key Escape
sleep 0.5
shot "$SCRATCH/menu1.png" "$WID"
sleep 1
shot "$SCRATCH/menu2.png" "$WID"
diff=$(compare -metric AE "$SCRATCH/menu1.png" "$SCRATCH/menu2.png" null: 2>&1 || true)
expect_eq "${diff%%.*}" "0" "pixels that changed while the menu was open"
menu=$(mixed_blocks "$SCRATCH/menu1.png" 440 250 320 300)
((menu > 100)) || fail "the menu's text is not drawn at scale 2 ($menu mixed blocks)"
xdotool key Escape
sleep 0.5
shot "$SCRATCH/after.png" "$WID"
diff=$(compare -metric AE "$SCRATCH/menu2.png" "$SCRATCH/after.png" null: 2>&1 || true)
((${diff%%.*} > 10000)) || fail "the menu did not close ($diff pixels changed)"
kill -0 "$GAME" || fail "the game ended: $(cat "$SCRATCH/stderr.txt")"
echo "window_scale: ok (1200 x 720, $text mixed blocks in the caption, $menu in the menu)"
