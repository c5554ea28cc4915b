#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `cmake --install` into a scratch prefix gives a game that starts: the game, the desktop entry
# and the menu icon are in place, the installed driver reaches the title in the installed data
# folder, and the game (from a moved prefix, started elsewhere) opens the window there.
source "$(dirname "$0")/lib.sh"
WORK=$(mktemp -d)
P="$WORK/prefix"
at_exit 'rm -rf "$WORK"'
export XDG_CONFIG_HOME="$WORK/config"  # the settings stay in the scratch folder

cmake --install "$VELMORA_BUILD" --prefix "$P" >"$WORK/install.log" || fail "install failed: $(cat "$WORK/install.log")"

for f in bin/velmora bin/velmora-drive bin/velmora-midi bin/velmora-check bin/velmora-assetgen; do
  [[ -x $P/$f ]] || fail "$f is not installed as a program"
done
for f in 1.mid se_sand.wav se_memory.wav se_book.wav se_walk.wav se_move.wav; do
  cmp -s "$VELMORA_SOURCE/data/files/$f" "$P/share/velmora/files/$f" || fail "share/velmora/files/$f differs or is missing"
done

entry="$P/share/applications/org.example.velmora.desktop"
[[ -f $entry ]] || fail "no desktop entry"
if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop entry is not valid: $out"
fi
grep -qx 'Categories=Game;AdventureGame;' "$entry" || fail "desktop entry categories: $(grep Categories "$entry")"
grep -qx 'Icon=velmora' "$entry" || fail "desktop entry icon: $(grep Icon= "$entry")"
# The menu and the software centre call the game by one Japanese name.
metainfo="$P/share/metainfo/org.example.velmora.metainfo.xml"
expect_eq "$(sed -n 's/^Name\[ja\]=//p' "$entry")" \
  "$(sed -n 's|.*<name xml:lang="ja">\(.*\)</name>.*|\1|p' "$metainfo")" "the Japanese name of the menu entry"
expect_eq "$(sed -n 's/^Exec=//p' "$entry")" "$P/bin/velmora" "desktop entry Exec"

# The menu icon: PNGs of their folder's size, see-through in the corners and solid in the
# middle, and an SVG that draws the same picture.
icons="$P/share/icons/hicolor"
for size in 128 256; do
  icon="$icons/${size}x$size/apps/velmora.png"
  [[ -f $icon ]] || fail "no ${size}px menu icon"
  expect_eq "$(identify -format '%m %wx%h %[channels]' "$icon")" "PNG ${size}x$size srgba" "the ${size}px icon"
  expect_eq "$(convert "$icon" -format '%[fx:p{0,0}.a] %[fx:p{w-1,h-1}.a] %[fx:p{w/2,h/2}.a]' info:)" "0 0 1" \
    "the ${size}px icon's alpha at a corner, the opposite corner and the middle"
done
svg="$icons/scalable/apps/velmora.svg"
rsvg-convert -w 256 -h 256 "$svg" -o "$WORK/svg.png" || fail "the scalable icon does not render"
# (compare's status says only whether the pictures differ at all.)
difference=$({ compare -metric RMSE "$WORK/svg.png" "$icons/256x256/apps/velmora.png" null: 2>&1 || true; } |
  sed 's/.*(\(.*\))/\1/')
python3 -c "import sys; sys.exit(float(sys.argv[1]) > 0.02)" "$difference" ||
  fail "the scalable icon and the 256px one differ (RMSE $difference of full scale)"

# The installed driver, started elsewhere, in the installed data folder: the title comes up with
# its music.
state=$(cd / && printf 'wait 3000\nstate\n' | "$P/bin/velmora-drive" 2>"$WORK/drive.txt")
expect_title "$state" "the installed game"

# The game finds its data folder from its own place: move the tree, start it from /.
mv "$P" "$WORK/moved"
P="$WORK/moved"
private_display
at_exit '[[ -z ${GAME:-} ]] || stop_process "$GAME"'
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record VELMORA_MIDI_RECORD="$WORK/midi.log"
(cd / && exec "$P/bin/velmora") 2>"$WORK/stderr.txt" &
GAME=$!
# Up to 60 s: the sanitizer build starts slowly.
WID=$(find_window '^Velmora$' 60) || fail "the game opened no window ($(cat "$WORK/stderr.txt"))"
expect_eq "$(readlink "/proc/$GAME/cwd")" "$P/share/velmora" "working folder of the launched game"
expect_eq "$(readlink "/proc/$GAME/exe")" "$P/bin/velmora" "program started"
# The menu entry's StartupWMClass names the window's class.
xprop -id "$WID" WM_CLASS | grep -q '"velmora"' || fail "window class: $(xprop -id "$WID" WM_CLASS)"
sleep 2
kill -0 "$GAME" || fail "the installed game ended on its own: $(cat "$WORK/stderr.txt")"
kill -TERM "$GAME"
wait "$GAME" || fail "the installed game exited with an error: $(cat "$WORK/stderr.txt")"
GAME=""
echo "install: ok"
