#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real window on a bare X server (no window manager), as a kiosk or a plain `startx` has it:
# F11 fills the screen with the frame centred between black bars, and gives the window back.
# Then `--scale 4` on a screen too small for it: the window opens at the largest scale that fits,
# with a warning, and the scale asked for is not kept.
source "$(dirname "$0")/lib.sh"
scratch
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record VELMORA_MIDI_RECORD="$SCRATCH/midi.log"
private_display 1920x1080x24

ini="$XDG_CONFIG_HOME/velmora/settings.ini"
"$VELMORA_BUILD/game/velmora" --scale 2 2>"$SCRATCH/stderr.txt" &
GAME=$!
at_exit "stop_process $GAME"
WID=$(find_window '^Velmora$') || fail "no window titled Velmora appeared ($(cat "$SCRATCH/stderr.txt"))"
xdotool windowfocus --sync "$WID" || fail "the window took no focus"

wait_window_size "1200 x 720" "opening at scale 2"

xdotool key F11
wait_window_size "1920 x 1080" "F11 without a window manager"
sleep 1
shot "$SCRATCH/full.png"
# The whole screen: black bars of 60 pixels on either side, the picture between them at scale 3.
expect_full_hd_frame "$SCRATCH/full.png"
# The frame's bottom rows are drawn too (a cropped frame would leave them black or cut).
bottom=$(convert "$SCRATCH/full.png" -crop 1800x40+60+1040 +repage -format '%k' info:)
((bottom > 20)) || fail "the frame's bottom is not on the screen ($bottom colours)"
origin=$(xwininfo -id "$WID" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x "," y}')
expect_eq "$origin" "0,0" "the full-screen window's corner"

xdotool key F11
wait_window_size "1200 x 720" "F11 again"
kill -0 "$GAME" || fail "the game ended: $(cat "$SCRATCH/stderr.txt")"
stop_process "$GAME"

# A screen of 1280 x 800: scale 4 (2400 x 1440) cannot fit; scale 2 is the largest that does.
stop_xvfb
private_display 1280x800x24
"$VELMORA_BUILD/game/velmora" --scale 4 2>"$SCRATCH/stderr4.txt" &
GAME=$!
at_exit "stop_process $GAME"
WID=$(find_window '^Velmora$') || fail "no window at --scale 4 ($(cat "$SCRATCH/stderr4.txt"))"
wait_window_size "1200 x 720" "--scale 4 on 1280 x 800"
grep -q "warning: --scale 4 does not fit on this screen; the window opens at scale 2" "$SCRATCH/stderr4.txt" \
  || fail "no warning that scale 4 did not fit: $(cat "$SCRATCH/stderr4.txt")"
grep -q "^scale = 4$" "$ini" && fail "the scale that did not fit was kept: $(cat "$ini")"
grep -q "^scale = 2$" "$ini" || fail "the scale chosen before was lost: $(cat "$ini")"
kill -0 "$GAME" || fail "the game ended: $(cat "$SCRATCH/stderr4.txt")"
echo "window_bare_x: ok (full screen $FRAME_COLOURS colours between the bars; --scale 4 fits as 2)"
